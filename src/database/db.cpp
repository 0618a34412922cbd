#include "database/db.h"

#include "logic/config/config.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

namespace tavirel::db {

namespace {

std::mutex g_path_mutex;
std::optional<std::string> g_current;  // unset means the main file

std::mutex g_registry_mutex;
std::vector<std::weak_ptr<Connection>> g_registry;

}  // namespace

void switch_db(bool to_aux) {
    std::string path = to_aux ? config::db_path_aux() : config::db_path_main();
    std::lock_guard lock(g_path_mutex);
    g_current = std::move(path);
}

std::string current_db_path() {
    {
        std::lock_guard lock(g_path_mutex);
        if (g_current) return *g_current;
    }
    return config::db_path_main();
}

bool is_aux_current() { return current_db_path() == config::db_path_aux(); }

ConnectionPtr get_connection() {
    auto conn = std::make_shared<Connection>(current_db_path());
    sqlite3_busy_timeout(conn->handle(), 5000);
    conn->execute("PRAGMA foreign_keys = ON");
    std::lock_guard lock(g_registry_mutex);
    // Entries whose connection is gone or closed carry nothing; drop them now
    // so the registry stays as small as the open connections.
    std::erase_if(g_registry, [](const std::weak_ptr<Connection>& w) {
        auto c = w.lock();
        return !c || !c->is_open();
    });
    g_registry.push_back(conn);
    return conn;
}

void close_all_connections() noexcept {
    std::lock_guard lock(g_registry_mutex);
    auto me = std::this_thread::get_id();
    for (auto& w : g_registry) {
        if (auto c = w.lock(); c && c->owner() == me) c->close();
    }
    g_registry.clear();
}

std::size_t registered_connection_count() {
    std::lock_guard lock(g_registry_mutex);
    std::size_t n = 0;
    for (auto& w : g_registry)
        if (auto c = w.lock(); c && c->is_open()) ++n;
    return n;
}

void reset_database() {
    std::filesystem::path p(current_db_path());
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) return;
    if (!std::filesystem::remove(p, ec) && ec)
        throw DatabaseError("could not delete " + p.string() + ": " + ec.message(), SQLITE_CANTOPEN);
}

}  // namespace tavirel::db
