#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;

namespace tavirel::db {

struct Blob {
    std::vector<unsigned char> bytes;
    bool operator==(const Blob&) const = default;
};

// One SQLite value: NULL, INTEGER, REAL, TEXT (UTF-8) or BLOB.
class Value {
public:
    using Storage = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

    Value() = default;
    Value(std::nullopt_t) {}
    Value(std::monostate) {}
    Value(bool b) : v_(std::int64_t(b ? 1 : 0)) {}
    Value(int i) : v_(std::int64_t(i)) {}
    Value(long i) : v_(std::int64_t(i)) {}
    Value(long long i) : v_(std::int64_t(i)) {}
    Value(unsigned i) : v_(std::int64_t(i)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(Blob b) : v_(std::move(b)) {}
    template <typename T>
    Value(const std::optional<T>& o) {
        if (o) *this = Value(*o);
    }

    bool is_null() const { return std::holds_alternative<std::monostate>(v_); }
    bool is_integer() const { return std::holds_alternative<std::int64_t>(v_); }
    bool is_real() const { return std::holds_alternative<double>(v_); }
    bool is_text() const { return std::holds_alternative<std::string>(v_); }
    bool is_blob() const { return std::holds_alternative<Blob>(v_); }
    const Storage& storage() const { return v_; }

    // Readers that follow the stored value: an integer column read as text
    // gives its decimal form, a text that holds a whole number reads as an
    // integer; anything else is the absent value.
    std::optional<std::int64_t> as_int64() const;
    std::optional<int> as_int() const;
    std::optional<double> as_double() const;
    std::optional<std::string> as_text() const;
    std::optional<bool> as_bool() const;

    bool operator==(const Value&) const = default;

private:
    Storage v_;
};

using Params = std::vector<Value>;

// A database failure, carrying SQLite's own message.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const std::string& message, int code)
        : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

class Row {
public:
    Row() = default;
    explicit Row(std::vector<Value> values) : values_(std::move(values)) {}
    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    // Throws std::out_of_range for a position past the row's end.
    const Value& at(std::size_t i) const { return values_.at(i); }
    const Value& operator[](std::size_t i) const { return values_.at(i); }
    std::optional<int> int_at(std::size_t i) const { return at(i).as_int(); }
    std::optional<std::int64_t> int64_at(std::size_t i) const { return at(i).as_int64(); }
    std::optional<double> double_at(std::size_t i) const { return at(i).as_double(); }
    std::optional<std::string> text_at(std::size_t i) const { return at(i).as_text(); }
    std::optional<bool> bool_at(std::size_t i) const { return at(i).as_bool(); }
    const std::vector<Value>& values() const { return values_; }
    bool operator==(const Row&) const = default;

private:
    std::vector<Value> values_;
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
