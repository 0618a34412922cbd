#include <gtest/gtest.h>

#include <QFile>
#include <thread>

#include "database/db.h"
#include "support/temp_data_dir.h"

namespace tavirel::db {
namespace {

using tavirel::testing::DataDirTest;

class ConnectionTest : public DataDirTest {};

TEST_F(ConnectionTest, ValueReadersFollowTheStoredValue) {
    struct Case {
        Value v;
        std::optional<std::int64_t> i;
        std::optional<std::string> t;
    };
    const Case cases[] = {
        {Value(), std::nullopt, std::nullopt},
        {Value(7), 7, "7"},
        {Value(" 12 "), 12, " 12 "},
        {Value("12a"), std::nullopt, "12a"},
        {Value(2.0), 2, "2.0"},
        {Value(std::optional<int>()), std::nullopt, std::nullopt},
        {Value(std::optional<std::string>("x")), std::nullopt, "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.as_int64(), c.i);
        EXPECT_EQ(c.v.as_text(), c.t);
    }
}

TEST_F(ConnectionTest, WritesNeedCommitAndErrorsCarrySqliteMessage) {
    {
        auto c = get_connection();
        c->execute("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL)");
        auto r = c->execute("INSERT INTO t (name) VALUES (?)", {"شنبه"});
        EXPECT_EQ(r.last_insert_rowid, 1);
        EXPECT_TRUE(c->in_transaction());
        c->execute("INSERT INTO t (name) VALUES (?)", {"lost"});
        c->close();
    }
    auto c = get_connection();
    EXPECT_TRUE(c->query("SELECT * FROM t").empty());
    c->execute("INSERT INTO t (name) VALUES (?)", {"شنبه"});
    c->commit();
    auto row = get_connection()->query_one("SELECT name FROM t");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text_at(0), "شنبه");
    try {
        c->execute("INSERT INTO t (name) VALUES (?)", {Value()});
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("NOT NULL"), std::string::npos);
    }
    EXPECT_THROW(c->execute("SELECT ?", {}), DatabaseError);
    EXPECT_THROW(row->at(5), std::out_of_range);
}

TEST_F(ConnectionTest, ForeignKeysAreEnforcedWithCascade) {
    auto c = get_connection();
    c->execute_script(
        "CREATE TABLE p (id INTEGER PRIMARY KEY);"
        "CREATE TABLE k (id INTEGER PRIMARY KEY, p INTEGER REFERENCES p(id) ON DELETE CASCADE);");
    c->execute("INSERT INTO p (id) VALUES (1)");
    c->execute("INSERT INTO k (id, p) VALUES (1, 1)");
    c->commit();
    EXPECT_THROW(c->execute("INSERT INTO k (id, p) VALUES (2, 99)"), DatabaseError);
    c->rollback();
    auto other = get_connection();
    other->execute("DELETE FROM p WHERE id = 1");
    other->commit();
    EXPECT_TRUE(c->query("SELECT * FROM k").empty());
}

TEST_F(ConnectionTest, SwitchKeepsOpenConnectionsOnTheirFile) {
    auto main_conn = get_connection();
    switch_db(true);
    switch_db(true);
    EXPECT_TRUE(is_aux_current());
    auto aux_conn = get_connection();
    EXPECT_NE(main_conn->path(), aux_conn->path());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(aux_conn->path())));
    switch_db();
    EXPECT_FALSE(is_aux_current());
}

TEST_F(ConnectionTest, SweepClosesOnlyTheCallingThreadsConnections) {
    auto gui = get_connection();
    std::thread worker([] {
        auto mine = get_connection();
        close_all_connections();
        EXPECT_FALSE(mine->is_open());
        close_all_connections();  // empty registry: nothing happens
    });
    worker.join();
    EXPECT_TRUE(gui->is_open());
    EXPECT_NO_THROW(gui->query("SELECT 1"));
    EXPECT_EQ(registered_connection_count(), 0u);
}

TEST_F(ConnectionTest, ResetDeletesOnlyAnExistingFile) {
    EXPECT_NO_THROW(reset_database());
    get_connection()->close();
    ASSERT_TRUE(QFile::exists(QString::fromStdString(current_db_path())));
    reset_database();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(current_db_path())));
}

}  // namespace
}  // namespace tavirel::db
