#include "database/database_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "database/schema.h"
#include "database/sqlite_connection.h"

namespace tavirel::db {

namespace {

struct HandleCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, HandleCloser>;

Handle open(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Handle db(raw);
    if (rc != SQLITE_OK) throw DatabaseError(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), rc);
    sqlite3_busy_timeout(raw, 5000);
    return db;
}

Handle open_read_only(const std::string& path) { return open(path, SQLITE_OPEN_READONLY); }

// How long a copy waits, in all, for writers that hold the file.
constexpr auto kCopyPatience = std::chrono::seconds(20);

}  // namespace

bool is_sqlite_file(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char head[16] = {};
    const bool whole = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    return whole && std::memcmp(head, "SQLite format 3", 16) == 0;
}

void copy_database(const std::string& from, const std::string& to) {
    // Read-write, so that a journal left by a cut-short write is played back
    // before the pages are read; never created.
    Handle source = open(from, SQLITE_OPEN_READWRITE);
    Handle target = open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (!backup) throw DatabaseError(sqlite3_errmsg(target.get()), sqlite3_errcode(target.get()));
    const auto give_up = std::chrono::steady_clock::now() + kCopyPatience;
    int rc = SQLITE_OK;
    // All pages in one step: the source stays read-locked for the whole
    // copy, so no commit can land between two of its pages.
    while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (std::chrono::steady_clock::now() > give_up) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errstr(rc), rc);
    const int end = sqlite3_errcode(target.get());
    if (end != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(target.get()), end);
}

std::optional<FileProblem> database_file_problem(const std::string& path) {
    const auto problem = [](int code, std::string detail) {
        return FileProblem{(code & 0xff) == SQLITE_NOTADB, std::move(detail)};
    };
    try {
        Handle db = open_read_only(path);
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return problem(sqlite3_errcode(db.get()), sqlite3_errmsg(db.get()));
        std::string found;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const std::string line = text ? text : "";
            if (line == "ok") continue;
            if (!found.empty()) found += "; ";
            found += line;
        }
        const int code = found.empty() ? sqlite3_errcode(db.get()) : SQLITE_CORRUPT;
        if (rc != SQLITE_DONE && found.empty()) found = sqlite3_errmsg(db.get());
        sqlite3_finalize(stmt);
        if (found.empty()) return std::nullopt;
        return problem(code, found);
    } catch (const DatabaseError& e) {
        return problem(e.code(), e.what());
    }
}

namespace {

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The first column of every row of `sql`, `bound` given to its one
// parameter when not empty.
std::vector<std::string> column_texts(sqlite3* db, const char* sql, const std::string& bound = {}) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db), sqlite3_errcode(db));
    if (!bound.empty()) sqlite3_bind_text(stmt, 1, bound.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::string> out;
    int rc = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out.emplace_back(text ? text : "");
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(db), rc);
    return out;
}

std::vector<std::string> columns_of(sqlite3* db, const std::string& table) {
    return column_texts(db, "SELECT name FROM pragma_table_info(?)", table);
}

// Columns by table, and the statements of the indexes, all in lower case,
// as a new school file has them.
struct Layout {
    std::map<std::string, std::vector<std::string>> columns;
    std::map<std::string, std::string> index_sql;
};

const Layout& program_layout() {
    static const Layout layout = [] {
        Handle db = open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        for (const auto& t : schema::tables())
            if (sqlite3_exec(db.get(), t.create_sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                throw DatabaseError(sqlite3_errmsg(db.get()), sqlite3_errcode(db.get()));
        for (const auto& i : schema::indexes())
            if (sqlite3_exec(db.get(), i.create_sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                throw DatabaseError(sqlite3_errmsg(db.get()), sqlite3_errcode(db.get()));
        Layout l;
        for (const auto& t : schema::tables())
            for (const auto& c : columns_of(db.get(), t.name)) l.columns[t.name].push_back(lower(c));
        for (const auto& i : schema::indexes())
            for (const auto& sql : column_texts(
                     db.get(), "SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?", i.name))
                l.index_sql[lower(i.name)] = sql;
        return l;
    }();
    return layout;
}

bool added_at_start(const std::string& table, const std::string& column) {
    for (const auto& c : schema::columns_added_at_start())
        if (c.table == table && lower(c.name) == column) return true;
    return false;
}

}  // namespace

SchoolFileShortfall school_file_shortfall(const std::string& path) {
    const Layout& layout = program_layout();
    Handle db = open_read_only(path);
    SchoolFileShortfall out;
    std::set<std::string> tables;
    for (const auto& name : column_texts(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table'"))
        tables.insert(lower(name));
    const auto& later = schema::tables_added_at_start();
    for (const auto& t : schema::tables()) {
        if (!tables.count(lower(t.name))) {
            if (std::find(later.begin(), later.end(), t.name) == later.end())
                out.missing_tables.push_back(t.name);
            continue;
        }
        std::set<std::string> has;
        for (const auto& c : columns_of(db.get(), t.name)) has.insert(lower(c));
        for (const auto& c : layout.columns.at(t.name))
            if (!has.count(c) && !added_at_start(t.name, c)) out.missing_columns.push_back(t.name + "." + c);
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(
            db.get(), "SELECT type, name, sql FROM sqlite_master WHERE type IN ('trigger', 'view', 'index')",
            -1, &stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db.get()), sqlite3_errcode(db.get()));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto text = [&](int col) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            return std::string(t ? t : "");
        };
        const std::string type = text(0), name = text(1);
        if (type == "index") {
            // The indexes SQLite makes for a table's own constraints have no statement.
            if (sqlite3_column_type(stmt, 2) == SQLITE_NULL) continue;
            const auto ours = layout.index_sql.find(lower(name));
            if (ours != layout.index_sql.end() && ours->second == text(2)) continue;
        }
        out.foreign_objects.push_back(type + " " + name);
    }
    sqlite3_finalize(stmt);
    return out;
}

std::vector<std::string> read_only_texts(const std::string& path, const std::string& sql) {
    std::vector<std::string> out;
    try {
        Handle db = open_read_only(path);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return {};
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out.emplace_back(text ? text : "");
        }
        sqlite3_finalize(stmt);
    } catch (const DatabaseError&) {
        return {};
    }
    return out;
}

}  // namespace tavirel::db
