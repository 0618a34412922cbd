/*
 * Checks what get_connection() hands out alone, inside an OperationScope and inside a WriteBatch,
 * and which writes last in each case. Within a scope the calls of one thread share a handle
 * through leases, and a lease that ends without a commit undoes its own write. Within a batch the
 * commits of single calls stay unseen by other connections until the batch itself commits. The
 * fixture makes the table t and counts its rows through a separate connection, so it sees only
 * what has reached the file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "database/db.h"
#include "support/temp_data_dir.h"

namespace tavirel::db {
namespace {

using tavirel::testing::DataDirTest;

// What a repository's one-statement call does: a connection, the statement,
// the commit.
void write(const std::string& sql, const Params& params = {}) {
    // The same code serves all three settings: inside a scope c is a lease on the shared handle,
    // and inside a batch this commit only hands the write to the batch.
    auto c = get_connection();
    c->execute(sql, params);
    c->commit();
}

class OperationScopeTest : public DataDirTest {
protected:
    void SetUp() override {
        auto c = get_connection();
        // The NOT NULL on name gives the tests a statement that fails on demand: inserting NULL.
        c->execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT NOT NULL)");
        c->commit();
    }
    static int count_rows() {
        // A connection of its own, outside any scope's handle.
        Connection other(current_db_path());
        // COUNT(*) returns one row even for an empty table, so the result can be dereferenced
        // without a check.
        return static_cast<int>(*other.query_one("SELECT COUNT(*) FROM t")->int_at(0));
    }
    // Counts the statements still prepared on the handle. sqlite3_next_stmt starts from the first
    // when given nullptr and returns null after the last.
    static int statements_on(sqlite3* handle) {
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s)) ++n;
        return n;
    }
};

TEST_F(OperationScopeTest, RepeatedCallsShareOneHandleAndOnePreparedStatement) {
    sqlite3* first = nullptr;
    {
        OperationScope scope;
        for (int i = 0; i < 50; ++i) {
            auto c = get_connection();
            if (!first) first = c->handle();
            EXPECT_EQ(c->handle(), first);
            EXPECT_TRUE(c->is_lease());
            write("INSERT INTO t (name) VALUES (?)", {"n" + std::to_string(i)});
            // The table starts empty and its ids begin at 1, so round i finds its own row under id
            // i + 1.
            EXPECT_EQ(get_connection()->query("SELECT * FROM t WHERE id = ?", {i + 1}).size(), 1u);
        }
        // The foreign-key pragma, BEGIN, the insert, COMMIT and the select:
        // each prepared once for the fifty rounds.
        EXPECT_EQ(statements_on(get_connection()->handle()), 5);
        EXPECT_TRUE(get_main_connection()->is_lease());
    }
    EXPECT_EQ(count_rows(), 50);
    EXPECT_FALSE(get_connection()->is_lease());
}

TEST_F(OperationScopeTest, LeaseClosedWithoutCommitDiscardsOnlyItsOwnWrite) {
    OperationScope scope;
    write("INSERT INTO t (name) VALUES ('kept')");
    {
        // The lease goes out of scope without a commit, so 'lost' is undone, while 'kept' was
        // committed by an earlier lease on the same handle. No open transaction may be left for
        // the next caller.
        auto c = get_connection();
        c->execute("INSERT INTO t (name) VALUES ('lost')");
    }
    EXPECT_FALSE(get_connection()->in_transaction());
    EXPECT_EQ(count_rows(), 1);
    // A failed statement leaves the handle usable for the next caller.
    EXPECT_THROW(write("INSERT INTO t (name) VALUES (NULL)"), DatabaseError);
    EXPECT_NO_THROW(write("INSERT INTO t (name) VALUES ('next')"));
    EXPECT_EQ(count_rows(), 2);
}

TEST_F(OperationScopeTest, BatchCommitsTogetherOrNotAtAll) {
    struct Case {
        bool commit;
        bool inner_fails;
        int rows;
    };
    // With a commit and no failure, a, b and c make 3 rows. Without the batch's commit all three
    // go, although each write committed its own. When the inner call fails, only c is undone,
    // which leaves 2.
    const Case cases[] = {{true, false, 3}, {false, false, 0}, {true, true, 2}};
    for (const auto& c : cases) {
        get_connection()->execute("DELETE FROM t");
        write("DELETE FROM t");
        {
            WriteBatch batch;
            write("INSERT INTO t (name) VALUES ('a')");
            write("INSERT INTO t (name) VALUES ('b')");
            // Committed writes of the batch stay unseen by others until the end.
            EXPECT_EQ(count_rows(), 0);
            if (c.inner_fails) {
                // A repository call that fails halfway undoes its own part only.
                auto lease = get_connection();
                // tx ends without a commit, so it takes back 'c' as well as the failed insert; a
                // and b already belong to the batch and stay.
                Transaction tx(*lease);
                lease->execute("INSERT INTO t (name) VALUES ('c')");
                EXPECT_THROW(lease->execute("INSERT INTO t (name) VALUES (NULL)"), DatabaseError);
            } else {
                write("INSERT INTO t (name) VALUES ('c')");
            }
            if (c.commit) batch.commit();
        }
        EXPECT_EQ(count_rows(), c.rows) << c.commit << c.inner_fails;
    }
}

TEST_F(OperationScopeTest, KnownColumnsFollowASchemaChangeOnTheHandle) {
    OperationScope scope;
    using Names = std::vector<std::string>;
    // This first call lets the handle learn the columns of t. Without it the check after ALTER
    // TABLE could not show an outdated list.
    EXPECT_EQ(get_connection()->table_columns("t"), (Names{"id", "name"}));
    get_connection()->execute("ALTER TABLE t ADD COLUMN grade INTEGER");
    EXPECT_EQ(get_connection()->table_columns("t"), (Names{"id", "name", "grade"}));
    get_connection()->execute_script("CREATE TABLE u (a INTEGER); ALTER TABLE u ADD COLUMN b TEXT;");
    EXPECT_EQ(get_connection()->table_columns("u"), (Names{"a", "b"}));
    EXPECT_TRUE(get_connection()->table_columns("missing").empty());
}

TEST_F(OperationScopeTest, SweepAndResetCloseTheScopesHandle) {
    OperationScope scope;
    auto lease = get_connection();
    close_all_connections();
    EXPECT_FALSE(lease->is_open());
    // The scope outlives its handle: the next call inside it gets an open one again, while the old
    // lease stays closed.
    auto again = get_connection();
    EXPECT_NO_THROW(again->query("SELECT * FROM t"));
    again.reset();
    reset_database();
    // A fresh file: the table made before the reset is gone.
    EXPECT_THROW(get_connection()->query("SELECT * FROM t"), DatabaseError);
    // Other threads keep their own connections, scope or not.
    std::thread worker([] { EXPECT_FALSE(get_connection()->is_lease()); });
    worker.join();
}

TEST_F(OperationScopeTest, AnInsertPastTheHighestIdIsUndoneAloneAndTheWritesBeforeItStay) {
    // Works through a plain Connection, to which the id limit does not apply, as the last check of
    // this test shows.
    const auto tool_sets_up = [](const std::vector<std::string>& statements) {
        Connection tool(current_db_path());
        for (const auto& sql : statements) tool.execute(sql);
        tool.commit();
        tool.close();
    };
    tool_sets_up({"CREATE TABLE numbered (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT)",
                  "CREATE TABLE notes (id INTEGER PRIMARY KEY AUTOINCREMENT, text TEXT)"});
    const auto names = [] {
        std::vector<std::string> out;
        for (const auto& row : get_connection()->query("SELECT name FROM numbered ORDER BY id"))
            out.push_back(row.text_at(0).value_or(""));
        return out;
    };
    // One row with the id before the highest.
    std::vector<std::string> first_row = {"DELETE FROM numbered", "DELETE FROM notes",
                                          "DELETE FROM sqlite_sequence"};
    // Emptying sqlite_sequence makes the numbering start afresh from this row. After kHighestId -
    // 1 the next insert gets kHighestId exactly, and the one after that would need kHighestId + 1
    // and is refused.
    first_row.push_back("INSERT INTO numbered (id, name) VALUES (" + std::to_string(kHighestId - 1) +
                        ", 'first')");
    struct Case {
        const char* name;
        bool scope;
        bool batch;
    };
    for (const Case& c : {Case{"alone", false, false}, Case{"in a scope", true, false},
                          Case{"in a write batch", true, true}}) {
        SCOPED_TRACE(c.name);
        tool_sets_up(first_row);
        // Optionals let each case create only what it needs and let the end come in a set order:
        // the batch is committed and destroyed before the scope around it.
        std::optional<OperationScope> scope;
        std::optional<WriteBatch> batch;
        if (c.scope) scope.emplace();
        if (c.batch) batch.emplace();
        auto conn = get_connection();
        conn->execute("INSERT INTO notes (text) VALUES ('before')");
        EXPECT_EQ(conn->execute("INSERT INTO numbered (name) VALUES ('last')").last_insert_rowid, kHighestId);
        try {
            // Neither of the two rows may stay, but the uncommitted writes before them must, so
            // the undoing covers this one statement and not the transaction.
            conn->execute("INSERT INTO numbered (name) VALUES ('past'), ('further')");
            ADD_FAILURE() << "inserted";
        } catch (const NoRoomForIds& e) {
            EXPECT_NE(std::string(e.what()).find("ردیف تازه ثبت نشد"), std::string::npos);
        }
        EXPECT_THROW(conn->execute("REPLACE INTO numbered (name) VALUES ('past')"), NoRoomForIds);
        conn->commit();
        conn->close();
        if (batch) batch->commit();
        batch.reset();
        scope.reset();
        EXPECT_EQ(names(), (std::vector<std::string>{"first", "last"}));
        EXPECT_EQ(get_connection()->query("SELECT text FROM notes").size(), 1u);
    }
    // Another tool's connection writes what it is told.
    Connection tool(current_db_path());
    EXPECT_EQ(tool.execute("INSERT INTO numbered (name) VALUES ('past')").last_insert_rowid, kHighestId + 1);
    tool.close();
}

TEST_F(OperationScopeTest, BatchInsideABatchCommitsOrUndoesAlone) {
    struct Case {
        bool inner_commit;
        bool outer_commit;
        std::vector<std::string> names;
    };
    // An inner commit only hands 'b' to the outer batch, so with no outer commit nothing is left.
    // An inner batch that is not committed loses 'b' alone, and the outer one still stores a and
    // c.
    const Case cases[] = {
        {true, true, {"a", "b", "c"}}, {false, true, {"a", "c"}}, {true, false, {}}, {false, false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "inner " << c.inner_commit << ", outer " << c.outer_commit);
        write("DELETE FROM t");
        {
            WriteBatch outer;
            write("INSERT INTO t (name) VALUES ('a')");
            {
                WriteBatch inner;
                write("INSERT INTO t (name) VALUES ('b')");
                if (c.inner_commit) inner.commit();
            }
            write("INSERT INTO t (name) VALUES ('c')");
            if (c.outer_commit) outer.commit();
        }
        std::vector<std::string> names;
        for (const auto& row : get_connection()->query("SELECT name FROM t ORDER BY id"))
            names.push_back(row.text_at(0).value_or(""));
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(OperationScopeTest, TwoThreadsWritingAtOnceBothStoreTheirRows) {
    write("CREATE TABLE counted (id INTEGER PRIMARY KEY AUTOINCREMENT, n INTEGER)");
    struct Case {
        const char* name;
        bool batch;
        bool read_first;
        int rows_each;
    };
    // A batch's first read takes a read lock that its first insert must then
    // raise; an insert first reads the file's sequences.
    const Case cases[] = {{"plain save", false, false, 1},
                          {"batch reading first", true, true, 2},
                          {"batch inserting first", true, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("DELETE FROM counted");
        std::atomic<int> failures{0};
        for (int round = 0; round < 100; ++round) {
            std::atomic<int> ready{0};
            // Each thread reports in and then spins until both are there, so that the writes
            // overlap as closely as possible.
            const auto start_together = [&] {
                ++ready;
                while (ready < 2) std::this_thread::yield();
            };
            const auto save = [&] {
                auto conn = get_connection();
                start_together();
                // An exception that left a thread's function would end the whole program, so it is
                // counted here and checked after the rounds.
                try {
                    conn->execute("INSERT INTO counted (n) VALUES (?)", {round});
                    conn->commit();
                } catch (const DatabaseError&) {
                    ++failures;
                }
            };
            const auto batch = [&] {
                // The handle is open before both start, so that they meet
                // at their writes.
                OperationScope scope;
                get_connection();
                start_together();
                try {
                    WriteBatch batch;
                    if (c.read_first) get_connection()->query("SELECT COUNT(*) FROM counted");
                    write("INSERT INTO counted (n) VALUES (?)", {round});
                    write("INSERT INTO counted (n) VALUES (?)", {round});
                    batch.commit();
                } catch (const DatabaseError&) {
                    ++failures;
                }
            };
            // The two lambdas have different types, so one is wrapped in std::function to give the
            // conditional a common type.
            std::thread a(c.batch ? std::function<void()>(batch) : save);
            std::thread b(c.batch ? std::function<void()>(batch) : save);
            // Both threads use this round's locals by reference and must end before those go out
            // of scope.
            a.join();
            b.join();
        }
        EXPECT_EQ(failures, 0);
        // 100 rounds of two threads give 200 saves: 200 rows for the plain case and 400 for the
        // batches of two.
        EXPECT_EQ(*get_connection()->query_one("SELECT COUNT(*) FROM counted")->int_at(0), 200 * c.rows_each);
    }
}

}  // namespace
}  // namespace tavirel::db
