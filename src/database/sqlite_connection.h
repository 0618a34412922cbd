#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "models/support/sql_row.h"

struct sqlite3;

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

// One open SQLite connection. A statement that changes rows opens a
// transaction when none is open; it lasts until commit(). Closing without
// commit discards it. Belongs to the thread that opened it.
class Connection {
public:
    explicit Connection(const std::string& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ExecResult execute(const std::string& sql, const Params& params = {});
    std::vector<Row> query(const std::string& sql, const Params& params = {});
    std::optional<Row> query_one(const std::string& sql, const Params& params = {});
    // Runs the same statement once per parameter set.
    void execute_many(const std::string& sql, const std::vector<Params>& param_sets);
    // Runs several statements separated by semicolons, without parameters.
    void execute_script(const std::string& sql);

    void commit();
    void rollback();
    void close() noexcept;
    bool is_open() const { return db_ != nullptr; }
    bool in_transaction() const;
    std::int64_t last_insert_rowid() const;
    int total_changes() const;
    const std::string& path() const { return path_; }
    std::thread::id owner() const { return owner_; }
    sqlite3* handle() const { return db_; }

private:
    void require_open() const;
    [[noreturn]] void fail(int rc) const;

    sqlite3* db_ = nullptr;
    std::string path_;
    std::thread::id owner_;
};

using ConnectionPtr = std::shared_ptr<Connection>;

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
