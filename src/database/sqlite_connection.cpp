#include "database/sqlite_connection.h"

#include <sqlite3.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "database/stored_text.h"

namespace tavirel::db {

namespace {

std::string first_word(const std::string& sql) {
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
    return word;
}

// True for statements that change rows: they open the implicit transaction.
bool is_dml(const std::string& word) {
    return word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "REPLACE";
}

// True for statements that change the schema: the known columns go stale.
bool is_ddl(const std::string& word) { return word == "CREATE" || word == "ALTER" || word == "DROP"; }

// Statements kept per handle before the cache starts afresh; far more than
// the repositories' distinct statements, so only generated texts (lists of
// values of varying length) ever empty it.
constexpr std::size_t max_cached_statements = 256;

// Leaves a cached statement ready for its next run whatever this run gave,
// so that no half-stepped statement keeps a read lock on the file.
struct ResetGuard {
    sqlite3_stmt* s;
    ~ResetGuard() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

sqlite3* open_handle(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw DatabaseError(msg, rc);
    }
    sqlite3_extended_result_codes(db, 0);
    return db;
}

thread_local std::uint64_t t_write_count = 0;

// How near kHighestId the file's sequences, with the rows the handle has
// inserted since it read them, may come before each insert is checked
// alone: far more than the rows of one statement, or of other handles'
// writes during a handle's life.
constexpr std::int64_t kIdMargin = 1'000'000;

}  // namespace

NoRoomForIds::NoRoomForIds()
    : DatabaseError(
          "شناسه\u200cهای این فایل مدرسه به بیشترین شماره\u200cای رسیده است که برنامه نگه می\u200cدارد؛ "
          "ردیف تازه ثبت نشد.",
          SQLITE_FULL) {}

std::uint64_t thread_write_count() { return t_write_count; }

struct Connection::Shared {
    sqlite3* db = nullptr;
    std::string path;
    std::thread::id owner = std::this_thread::get_id();
    std::unordered_map<std::string, sqlite3_stmt*> statements;
    std::unordered_map<std::string, std::vector<std::string>> columns;
    // Open batches, innermost last: a savepoint's name, or empty for the
    // batch that began the handle's transaction.
    std::vector<std::string> batches;
    // Ids kept in range: the file's highest sequence when the handle first
    // inserted, and the rows it has inserted since.
    bool ids_in_range = false;
    std::optional<std::int64_t> first_sequence;
    std::int64_t inserted = 0;
    // Held by each call on the handle, so that close_every_handle() from
    // another thread waits for a statement under way instead of pulling the
    // handle from under it.
    std::recursive_mutex use;
    std::atomic<bool> closed{false};

    void forget_statements() {
        for (auto& [sql, st] : statements) sqlite3_finalize(st);
        statements.clear();
    }
    // Closing without commit discards the open transaction.
    void close_handle() {
        if (closed.exchange(true)) return;
        forget_statements();
        if (db) sqlite3_close_v2(db);
    }
    ~Shared() { close_handle(); }
};

namespace {

// Every handle open in the process, whichever thread opened it.
std::mutex g_handles_mutex;
std::vector<std::weak_ptr<Connection::Shared>> g_handles;

std::shared_ptr<Connection::Shared> new_shared(const std::string& path) {
    auto shared = std::make_shared<Connection::Shared>();
    shared->db = open_handle(path);
    shared->path = path;
    std::lock_guard lock(g_handles_mutex);
    std::erase_if(g_handles, [](const std::weak_ptr<Connection::Shared>& w) {
        auto h = w.lock();
        return !h || h->closed;
    });
    g_handles.push_back(shared);
    return shared;
}

std::vector<std::shared_ptr<Connection::Shared>> open_handles() {
    std::lock_guard lock(g_handles_mutex);
    std::vector<std::shared_ptr<Connection::Shared>> out;
    for (auto& w : g_handles)
        if (auto h = w.lock(); h && !h->closed) out.push_back(std::move(h));
    return out;
}

}  // namespace

bool other_thread_writing() {
    const auto me = std::this_thread::get_id();
    for (auto& h : open_handles()) {
        if (h->owner == me) continue;
        std::lock_guard use(h->use);
        if (!h->closed && sqlite3_get_autocommit(h->db) == 0) return true;
    }
    return false;
}

void close_every_handle() noexcept {
    for (auto& h : open_handles()) {
        std::lock_guard use(h->use);
        h->close_handle();
    }
}

bool Connection::handle_open(const Shared& shared) { return !shared.closed; }

Connection::Connection(const std::string& path)
    : shared_(new_shared(path)), path_(path), owner_(std::this_thread::get_id()) {
    db_ = shared_->db;
}

Connection::Connection(std::shared_ptr<Shared> shared)
    : shared_(std::move(shared)), owner_(std::this_thread::get_id()), lease_(true) {
    db_ = shared_->db;
    path_ = shared_->path;
}

std::shared_ptr<Connection::Shared> Connection::open_shared(const std::string& path) {
    auto shared = new_shared(path);
    sqlite3_busy_timeout(shared->db, 5000);
    shared->ids_in_range = true;
    Connection(shared).execute("PRAGMA foreign_keys = ON");
    return shared;
}

void Connection::keep_ids_in_range() {
    auto hold = use();
    require_open();
    shared_->ids_in_range = true;
}

std::int64_t Connection::highest_sequence() {
    // A file without AUTOINCREMENT tables has no sequences to read.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT max(seq) FROM sqlite_sequence", -1, &stmt, nullptr) != SQLITE_OK)
        return 0;
    const std::int64_t seq = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return seq;
}

bool Connection::near_highest_id() {
    return shared_->first_sequence.value_or(0) + shared_->inserted > kHighestId - kIdMargin;
}

Connection::~Connection() { close(); }

void Connection::close() noexcept {
    if (!db_) return;
    // Outlives the lock below when this was the handle's last holder.
    const auto keep = shared_;
    auto hold = use();
    if (lease_ && !shared_->closed) {
        // A lease undoes only what it wrote and did not commit; the handle
        // stays open for the scope.
        try {
            if (!savepoint_.empty()) {
                run_plain("ROLLBACK TO " + savepoint_);
                run_plain("RELEASE " + savepoint_);
            } else if (began_ && sqlite3_get_autocommit(db_) == 0) {
                run_plain("ROLLBACK");
            }
        } catch (...) {
        }
    }
    savepoint_.clear();
    began_ = false;
    db_ = nullptr;
    shared_.reset();
}

std::unique_lock<std::recursive_mutex> Connection::use() const {
    if (!shared_) return {};
    return std::unique_lock(shared_->use);
}

bool Connection::is_open() const { return db_ != nullptr && shared_ && !shared_->closed; }

void Connection::require_open() const {
    if (!is_open()) throw DatabaseError("Cannot operate on a closed database.", SQLITE_MISUSE);
}

void Connection::fail(int rc) const { throw DatabaseError(sqlite3_errmsg(db_), rc); }

void Connection::run_plain(const std::string& sql) {
    // A rollback undoes writes that readers may hold in memory.
    if (sql.rfind("ROLLBACK", 0) == 0) ++t_write_count;
    sqlite3_stmt* stmt = prepared(sql);
    if (!stmt) return;
    ResetGuard reset{stmt};
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(rc);
}

bool Connection::in_transaction() const {
    auto hold = use();
    return is_open() && sqlite3_get_autocommit(db_) == 0;
}

std::int64_t Connection::last_insert_rowid() const {
    auto hold = use();
    require_open();
    return sqlite3_last_insert_rowid(db_);
}

int Connection::total_changes() const {
    auto hold = use();
    require_open();
    return sqlite3_total_changes(db_);
}

sqlite3_stmt* Connection::prepared(const std::string& sql) {
    auto& cache = shared_->statements;
    if (auto it = cache.find(sql); it != cache.end()) return it->second;
    if (cache.size() >= max_cached_statements) shared_->forget_statements();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    if (st) cache.emplace(sql, st);
    return st;
}

ExecResult Connection::execute(const std::string& sql, const Params& params) {
    auto hold = use();
    require_open();
    const std::string word = first_word(sql);
    const bool inserts = shared_->ids_in_range && (word == "INSERT" || word == "REPLACE");
    if (is_dml(word)) {
        ++t_write_count;
        // Read before the handle's first write opens a transaction: a read
        // inside one, before its write, could leave two writers each
        // waiting for the other.
        if (inserts && !shared_->first_sequence) shared_->first_sequence = highest_sequence();
        if (lease_ && !shared_->batches.empty()) {
            if (savepoint_.empty()) {
                // Savepoints nest by name; a fixed name keeps its statements
                // prepared once.
                run_plain("SAVEPOINT lease");
                savepoint_ = "lease";
            }
        } else if (sqlite3_get_autocommit(db_)) {
            run_plain("BEGIN");
            began_ = true;
        }
    } else if (is_ddl(word)) {
        shared_->columns.clear();
    }
    ExecResult out;
    sqlite3_stmt* stmt = prepared(sql);
    if (!stmt) return out;  // empty statement
    // Near the highest id an insert runs in a savepoint of its own, so that
    // one that passes it can be undone alone.
    struct IdRoom {
        Connection* c = nullptr;
        ~IdRoom() {
            if (!c) return;
            try {
                c->run_plain("RELEASE id_room");
            } catch (...) {
            }
        }
    } id_room;
    if (inserts && near_highest_id()) {
        run_plain("SAVEPOINT id_room");
        id_room.c = this;
    }
    ResetGuard reset{stmt};
    int rc = SQLITE_OK;
    int expected = sqlite3_bind_parameter_count(stmt);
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
            b = sqlite3_bind_null(stmt, i + 1);
        } else if (auto p = std::get_if<std::int64_t>(&v)) {
            b = sqlite3_bind_int64(stmt, i + 1, *p);
        } else if (auto p = std::get_if<double>(&v)) {
            b = sqlite3_bind_double(stmt, i + 1, *p);
        } else if (auto p = std::get_if<std::string>(&v)) {
            // Stored as the restore would take it back.
            std::string kept;
            std::string_view text = *p;
            if (holds_nul(text)) text = kept = stored_text(text);
            b = sqlite3_bind_text(stmt, i + 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        } else if (auto p = std::get_if<Blob>(&v)) {
            b = sqlite3_bind_blob(stmt, i + 1, p->bytes.data(), static_cast<int>(p->bytes.size()),
                                  SQLITE_TRANSIENT);
        }
        if (b != SQLITE_OK) fail(b);
    }
    int ncol = sqlite3_column_count(stmt);
    for (int c = 0; c < ncol; ++c) {
        const char* name = sqlite3_column_name(stmt, c);
        out.columns.emplace_back(name ? name : "");
    }
    while (true) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) fail(rc);
        std::vector<Value> values;
        values.reserve(static_cast<std::size_t>(ncol));
        for (int c = 0; c < ncol; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    values.emplace_back(static_cast<long long>(sqlite3_column_int64(stmt, c)));
                    break;
                case SQLITE_FLOAT:
                    values.emplace_back(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_TEXT: {
                    auto p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    values.emplace_back(
                        std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
                    break;
                }
                case SQLITE_BLOB: {
                    auto p = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, c));
                    Blob b;
                    b.bytes.assign(p, p + sqlite3_column_bytes(stmt, c));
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
    if (inserts) shared_->inserted += out.changes;
    if (id_room.c && highest_sequence() > kHighestId) {
        sqlite3_reset(stmt);
        run_plain("ROLLBACK TO id_room");
        throw NoRoomForIds();
    }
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
    auto hold = use();
    require_open();
    ++t_write_count;
    shared_->columns.clear();
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        throw DatabaseError(msg, rc);
    }
}

const std::vector<std::string>& Connection::table_columns(const std::string& table) {
    auto hold = use();
    require_open();
    auto& cache = shared_->columns;
    if (auto it = cache.find(table); it != cache.end()) return it->second;
    std::vector<std::string> names;
    // PRAGMA takes no bound parameters; callers check the name first.
    for (const auto& row : query("PRAGMA table_info(" + table + ")"))
        names.push_back(row.text_at(1).value_or(""));
    return cache.emplace(table, std::move(names)).first->second;
}

void Connection::commit() {
    auto hold = use();
    require_open();
    if (!savepoint_.empty()) {
        run_plain("RELEASE " + savepoint_);
        savepoint_.clear();
        return;
    }
    if (lease_ && !shared_->batches.empty()) return;  // the batch commits
    if (sqlite3_get_autocommit(db_)) return;
    run_plain("COMMIT");
    began_ = false;
}

void Connection::rollback() {
    auto hold = use();
    require_open();
    if (!savepoint_.empty()) {
        std::string name = std::move(savepoint_);
        savepoint_.clear();
        run_plain("ROLLBACK TO " + name);
        run_plain("RELEASE " + name);
        return;
    }
    if (lease_ && !shared_->batches.empty()) return;
    if (sqlite3_get_autocommit(db_)) return;
    run_plain("ROLLBACK");
    began_ = false;
}

void Connection::begin_batch() {
    auto hold = use();
    require_open();
    if (sqlite3_get_autocommit(db_)) {
        // The write lock is taken now, where the busy handler waits for
        // another writer. Taken later, after the batch's first read, SQLite
        // would refuse it at once rather than risk a deadlock.
        run_plain("BEGIN IMMEDIATE");
        shared_->batches.emplace_back();
        return;
    }
    run_plain("SAVEPOINT batch");
    shared_->batches.push_back("batch");
}

void Connection::end_batch(bool commit) {
    auto hold = use();
    require_open();
    if (shared_->batches.empty()) return;
    std::string name = std::move(shared_->batches.back());
    shared_->batches.pop_back();
    // An empty name: the batch that began the handle's transaction.
    const auto undo = [&] {
        if (name.empty()) {
            run_plain("ROLLBACK");
            return;
        }
        run_plain("ROLLBACK TO " + name);
        run_plain("RELEASE " + name);
    };
    if (commit) {
        try {
            run_plain(name.empty() ? std::string("COMMIT") : "RELEASE " + name);
            return;
        } catch (...) {
            try {
                undo();
            } catch (...) {
            }
            throw;
        }
    }
    undo();
}

}  // namespace tavirel::db
