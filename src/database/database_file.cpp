#include "database/database_file.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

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

std::optional<std::string> database_file_problem(const std::string& path) {
    try {
        Handle db = open_read_only(path);
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return std::string(sqlite3_errmsg(db.get()));
        std::string found;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const std::string line = text ? text : "";
            if (line == "ok") continue;
            if (!found.empty()) found += "; ";
            found += line;
        }
        if (rc != SQLITE_DONE && found.empty()) found = sqlite3_errmsg(db.get());
        sqlite3_finalize(stmt);
        if (found.empty()) return std::nullopt;
        return found;
    } catch (const DatabaseError& e) {
        return std::string(e.what());
    }
}

std::vector<std::string> database_file_tables(const std::string& path) {
    return read_only_texts(path, "SELECT name FROM sqlite_master WHERE type = 'table'");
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
