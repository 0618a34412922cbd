#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "models/support/sql_row.h"
#include "models/support/user_error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tavirel::db {

// A database failure, carrying SQLite's own message.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

struct ExecResult {
    std::vector<std::string> columns;
    std::vector<Row> rows;
    std::int64_t last_insert_rowid = 0;
    int changes = 0;
};

// The highest id a school file holds: the program keeps ids in 32-bit
// numbers. A restore takes no file whose ids or sequences pass it, and the
// program's own connections give no id past it, so that whatever a restore
// takes the program can save and restore again.
inline constexpr std::int64_t kHighestId = 2'147'483'647;

// An insert that would have given an id past kHighestId; nothing of it was
// written.
class NoRoomForIds : public DatabaseError, public UserMessage {
public:
    NoRoomForIds();
};

// One open SQLite connection. A statement that changes rows opens a
// transaction when none is open; it lasts until commit(). Closing without
// commit discards it. Belongs to the thread that opened it. Prepared
// statements and table columns are kept for the life of the underlying
// handle, so a statement run again is not prepared again.
//
// A connection may be a lease of a handle that an OperationScope keeps open
// (db.h): it behaves the same, except that closing it leaves the handle open
// for the next lease, and that inside a write batch its writes and commit()
// become part of the batch (a savepoint of its own), rolled back alone when
// the lease closes without commit.
class Connection {
public:
    // The handle with its caches; shared by the leases of one scope.
    struct Shared;

    explicit Connection(const std::string& path);
    explicit Connection(std::shared_ptr<Shared> shared);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens a handle for leases (foreign keys on, waiting up to 5 s on a lock,
    // ids kept in range).
    static std::shared_ptr<Shared> open_shared(const std::string& path);
    // False once close_every_handle() closed it.
    static bool handle_open(const Shared& shared);

    ExecResult execute(const std::string& sql, const Params& params = {});
    std::vector<Row> query(const std::string& sql, const Params& params = {});
    std::optional<Row> query_one(const std::string& sql, const Params& params = {});
    // Runs the same statement once per parameter set.
    void execute_many(const std::string& sql, const std::vector<Params>& param_sets);
    // Runs several statements separated by semicolons, without parameters.
    void execute_script(const std::string& sql);

    // The table's column names in stored order (empty for a missing table),
    // read once per handle; a schema change through this handle forgets them.
    const std::vector<std::string>& table_columns(const std::string& table);

    // From now on an insert through this handle that would give an id past
    // kHighestId is undone and throws NoRoomForIds. The program's own
    // connections do this; a tool's that writes any file does not.
    void keep_ids_in_range();

    void commit();
    void rollback();
    void close() noexcept;
    // False once closed, by close() or by close_every_handle().
    bool is_open() const;
    bool is_lease() const { return lease_; }
    bool in_transaction() const;
    std::int64_t last_insert_rowid() const;
    int total_changes() const;
    const std::string& path() const { return path_; }
    std::thread::id owner() const { return owner_; }
    sqlite3* handle() const { return db_; }

    // Write batches of the handle (db::WriteBatch), which every lease's write
    // joins: the outermost begins the handle's transaction and takes the
    // file's write lock at once, one inside it opens a savepoint; end commits
    // or undoes the batch.
    void begin_batch();
    void end_batch(bool commit);

private:
    std::unique_lock<std::recursive_mutex> use() const;
    void require_open() const;
    [[noreturn]] void fail(int rc) const;
    sqlite3_stmt* prepared(const std::string& sql);
    void run_plain(const std::string& sql);
    bool near_highest_id();
    std::int64_t highest_sequence();

    std::shared_ptr<Shared> shared_;
    sqlite3* db_ = nullptr;
    std::string path_;
    std::thread::id owner_;
    bool lease_ = false;
    // The savepoint this lease opened inside a batch, or empty.
    std::string savepoint_;
    // This lease began the open transaction (outside a batch).
    bool began_ = false;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// Closes every handle open in the process, whichever thread opened it and
// whatever holds it; a statement under way on one ends first. Their
// connections report closed from then on, and a thread's scope opens a new
// handle when next asked. An open transaction is discarded.
void close_every_handle() noexcept;
// True when a thread other than the caller has a transaction open.
bool other_thread_writing();

// Statements of the calling thread that changed rows or may have (writes,
// scripts, rollbacks), counted since the thread began: a reader that keeps
// rows in memory sees by it whether anything of the thread wrote since.
std::uint64_t thread_write_count();

// Commits on commit(); rolls back whatever is open when it goes out of scope
// otherwise, so an exception never leaves half a write behind.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) {}
    ~Transaction() {
        if (!done_ && c_.is_open()) {
            try {
                c_.rollback();
            } catch (...) {
            }
        }
    }
    void commit() {
        c_.commit();
        done_ = true;
    }

private:
    Connection& c_;
    bool done_ = false;
};

}  // namespace tavirel::db
