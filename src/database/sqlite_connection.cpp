#include "database/sqlite_connection.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tavirel::db {

namespace {

// True for statements that change rows: they open the implicit transaction.
bool is_dml(const std::string& sql) {
    std::size_t i = 0;
    while (i < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[i]))) {
            ++i;
        } else if (sql.compare(i, 2, "--") == 0) {
            while (i < sql.size() && sql[i] != '\n') ++i;
        } else if (sql.compare(i, 2, "/*") == 0) {
            auto end = sql.find("*/", i + 2);
            i = end == std::string::npos ? sql.size() : end + 2;
        } else {
            break;
        }
    }
    std::string word;
    while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])))
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
    return word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "REPLACE";
}

struct StmtGuard {
    sqlite3_stmt* s = nullptr;
    ~StmtGuard() { sqlite3_finalize(s); }
};

}  // namespace

Connection::Connection(const std::string& path) : path_(path), owner_(std::this_thread::get_id()) {
    int rc = sqlite3_open_v2(path.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(msg, rc);
    }
    sqlite3_extended_result_codes(db_, 0);
}

Connection::~Connection() { close(); }

void Connection::close() noexcept {
    if (db_) {
        // Closing without commit discards the open transaction.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Connection::require_open() const {
    if (!db_) throw DatabaseError("Cannot operate on a closed database.", SQLITE_MISUSE);
}

void Connection::fail(int rc) const { throw DatabaseError(sqlite3_errmsg(db_), rc); }

bool Connection::in_transaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

std::int64_t Connection::last_insert_rowid() const {
    require_open();
    return sqlite3_last_insert_rowid(db_);
}

int Connection::total_changes() const {
    require_open();
    return sqlite3_total_changes(db_);
}

ExecResult Connection::execute(const std::string& sql, const Params& params) {
    require_open();
    if (is_dml(sql) && sqlite3_get_autocommit(db_)) {
        int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) fail(rc);
    }
    StmtGuard st;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st.s, &tail);
    if (rc != SQLITE_OK) fail(rc);
    ExecResult out;
    if (!st.s) return out;  // empty statement
    int expected = sqlite3_bind_parameter_count(st.s);
    if (expected != static_cast<int>(params.size())) {
        throw DatabaseError("Incorrect number of bindings supplied. The current statement uses " +
                                std::to_string(expected) + ", and there are " +
                                std::to_string(params.size()) + " supplied.",
                            SQLITE_RANGE);
    }
    for (int i = 0; i < expected; ++i) {
        const auto& v = params[static_cast<std::size_t>(i)].storage();
        int b = SQLITE_OK;
        if (std::holds_alternative<std::monostate>(v)) {
            b = sqlite3_bind_null(st.s, i + 1);
        } else if (auto p = std::get_if<std::int64_t>(&v)) {
            b = sqlite3_bind_int64(st.s, i + 1, *p);
        } else if (auto p = std::get_if<double>(&v)) {
            b = sqlite3_bind_double(st.s, i + 1, *p);
        } else if (auto p = std::get_if<std::string>(&v)) {
            b = sqlite3_bind_text(st.s, i + 1, p->data(), static_cast<int>(p->size()), SQLITE_TRANSIENT);
        } else if (auto p = std::get_if<Blob>(&v)) {
            b = sqlite3_bind_blob(st.s, i + 1, p->bytes.data(), static_cast<int>(p->bytes.size()),
                                  SQLITE_TRANSIENT);
        }
        if (b != SQLITE_OK) fail(b);
    }
    int ncol = sqlite3_column_count(st.s);
    for (int c = 0; c < ncol; ++c) {
        const char* name = sqlite3_column_name(st.s, c);
        out.columns.emplace_back(name ? name : "");
    }
    while (true) {
        rc = sqlite3_step(st.s);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) fail(rc);
        std::vector<Value> values;
        values.reserve(static_cast<std::size_t>(ncol));
        for (int c = 0; c < ncol; ++c) {
            switch (sqlite3_column_type(st.s, c)) {
                case SQLITE_INTEGER:
                    values.emplace_back(static_cast<long long>(sqlite3_column_int64(st.s, c)));
                    break;
                case SQLITE_FLOAT:
                    values.emplace_back(sqlite3_column_double(st.s, c));
                    break;
                case SQLITE_TEXT: {
                    auto p = reinterpret_cast<const char*>(sqlite3_column_text(st.s, c));
                    values.emplace_back(
                        std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st.s, c))));
                    break;
                }
                case SQLITE_BLOB: {
                    auto p = static_cast<const unsigned char*>(sqlite3_column_blob(st.s, c));
                    Blob b;
                    b.bytes.assign(p, p + sqlite3_column_bytes(st.s, c));
                    values.emplace_back(std::move(b));
                    break;
                }
                default:
                    values.emplace_back();
            }
        }
        out.rows.emplace_back(std::move(values));
    }
    out.changes = sqlite3_changes(db_);
    out.last_insert_rowid = sqlite3_last_insert_rowid(db_);
    return out;
}

std::vector<Row> Connection::query(const std::string& sql, const Params& params) {
    return execute(sql, params).rows;
}

std::optional<Row> Connection::query_one(const std::string& sql, const Params& params) {
    auto rows = execute(sql, params).rows;
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

void Connection::execute_many(const std::string& sql, const std::vector<Params>& param_sets) {
    for (const auto& p : param_sets) execute(sql, p);
}

void Connection::execute_script(const std::string& sql) {
    require_open();
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        throw DatabaseError(msg, rc);
    }
}

void Connection::commit() {
    require_open();
    if (sqlite3_get_autocommit(db_)) return;
    int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc);
}

void Connection::rollback() {
    require_open();
    if (sqlite3_get_autocommit(db_)) return;
    int rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc);
}

}  // namespace tavirel::db
