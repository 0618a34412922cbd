/*
 * Picks the school file that is current for the whole process, hands out SQLite connections to it,
 * and creates or upgrades its tables. A request for a connection goes through open_registered,
 * which opens the file anew or, inside an OperationScope, leases a handle kept per thread and
 * path; either way the connection enters a shared registry, through which it can later be closed.
 * The current path, the registry and the list of running work each have their own mutex, while
 * scopes are thread-local and need none. The start-up steps each take a connection, commit and
 * close it, and run_migrations sets their order.
 */
#include "database/db.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "config/config.h"
#include "database/schema.h"

namespace tavirel::db {

namespace {

std::mutex g_path_mutex;
std::optional<std::string> g_current;  // unset means the main file

std::mutex g_registry_mutex;
// Weak pointers, so that the registry never keeps a connection alive after its holders let go of
// it.
std::vector<std::weak_ptr<Connection>> g_registry;

}  // namespace

void switch_db(bool to_aux) { switch_db_to_file(to_aux ? config::db_path_aux() : config::db_path_main()); }

void switch_db_to_file(const std::string& path) {
    std::lock_guard lock(g_path_mutex);
    g_current = path;
}

std::string current_db_path() {
    {
        std::lock_guard lock(g_path_mutex);
        if (g_current) return *g_current;
    }
    return config::db_path_main();
}

// Compares the spelling only: two different paths to one file count as different here, as they do
// for the handles a scope keeps.
bool is_current_db_path(const std::string& path) {
    {
        std::lock_guard lock(g_path_mutex);
        if (g_current) return *g_current == path;
    }
    return config::db_path_main() == path;
}

bool is_aux_current() { return current_db_path() == config::db_path_aux(); }

namespace {

// The calling thread's open scopes and the handles they keep, by file.
struct ThreadScopes {
    int depth = 0;
    std::map<std::string, std::shared_ptr<Connection::Shared>> handles;
};
thread_local ThreadScopes t_scopes;

void register_connection(const ConnectionPtr& conn) {
    std::lock_guard lock(g_registry_mutex);
    // Entries whose connection is gone or closed carry nothing; drop them now
    // so the registry stays as small as the open connections.
    std::erase_if(g_registry, [](const std::weak_ptr<Connection>& w) {
        auto c = w.lock();
        return !c || !c->is_open();
    });
    g_registry.push_back(conn);
}

ConnectionPtr open_registered(const std::string& path) {
    ConnectionPtr conn;
    if (t_scopes.depth > 0) {
        auto& handle = t_scopes.handles[path];
        // A kept handle may have been closed in the meantime, for instance by
        // close_connections_of_every_thread on another thread, so it is checked at each lease and
        // replaced when it is no longer open.
        if (!handle || !Connection::handle_open(*handle)) handle = Connection::open_shared(path);
        conn = std::make_shared<Connection>(handle);
    } else {
        conn = std::make_shared<Connection>(path);
        sqlite3_busy_timeout(conn->handle(), 5000);
        conn->keep_ids_in_range();
        // SQLite keeps this setting per connection, not in the file, so a newly opened connection
        // has to set it for itself.
        conn->execute("PRAGMA foreign_keys = ON");
    }
    register_connection(conn);
    return conn;
}

}  // namespace

ConnectionPtr get_connection() { return open_registered(current_db_path()); }

ConnectionPtr get_main_connection() { return open_registered(config::db_path_main()); }

void close_all_connections() noexcept {
    std::lock_guard lock(g_registry_mutex);
    auto me = std::this_thread::get_id();
    for (auto& w : g_registry) {
        if (auto c = w.lock(); c && c->owner() == me) c->close();
    }
    // Entries of other threads go too: their connections stay open, but
    // registered_connection_count no longer sees them.
    g_registry.clear();
    // The scope depth is left as it is, so a scope still open goes on leasing and its destructor
    // still counts down correctly.
    t_scopes.handles.clear();
}

void close_connections_of_every_thread() noexcept {
    close_every_handle();
    std::lock_guard lock(g_registry_mutex);
    for (auto& w : g_registry)
        if (auto c = w.lock(); c && c->owner() == std::this_thread::get_id()) c->close();
    g_registry.clear();
    t_scopes.handles.clear();
}

namespace {

std::mutex g_work_mutex;
// A multiset, since two pieces of work may run under one name: when the first ends, one entry
// remains and the name still counts as active.
std::multiset<std::string> g_work;

}  // namespace

WritingWork::WritingWork(std::string what) : what_(std::move(what)) {
    std::lock_guard lock(g_work_mutex);
    g_work.insert(what_);
}

WritingWork::~WritingWork() {
    std::lock_guard lock(g_work_mutex);
    // Erasing through the iterator removes one entry; erasing by value would remove every entry of
    // that name.
    if (auto it = g_work.find(what_); it != g_work.end()) g_work.erase(it);
}

std::vector<std::string> active_writing_work() {
    std::lock_guard lock(g_work_mutex);
    std::vector<std::string> out;
    // The multiset is sorted, so equal names are neighbours and a look at the last one added is
    // enough to list each once.
    for (const auto& w : g_work)
        if (out.empty() || out.back() != w) out.push_back(w);
    return out;
}

OperationScope::OperationScope() { ++t_scopes.depth; }

OperationScope::~OperationScope() {
    // With two nested scopes the inner end takes the depth from 2 to 1 and keeps the handles; the
    // outer end reaches 0 and releases them.
    if (--t_scopes.depth == 0) t_scopes.handles.clear();
}

// scope_ is declared before conn_, so the depth is already raised when get_connection runs and the
// batch gets the leased handle that later calls on this thread share. Members are destroyed in
// reverse, so the connection goes before the scope.
WriteBatch::WriteBatch() : conn_(get_connection()) { conn_->begin_batch(); }

WriteBatch::~WriteBatch() {
    if (done_ || !conn_->is_open()) return;
    // An exception leaving a destructor would end the program, so a failed undo is swallowed.
    try {
        conn_->end_batch(false);
    } catch (...) {
    }
}

void WriteBatch::commit() {
    if (done_) return;
    // Set before the batch ends, so that if end_batch throws, the destructor does not end the same
    // batch a second time.
    done_ = true;
    conn_->end_batch(true);
}

std::size_t registered_connection_count() {
    std::lock_guard lock(g_registry_mutex);
    std::size_t n = 0;
    for (auto& w : g_registry)
        if (auto c = w.lock(); c && c->is_open()) ++n;
    return n;
}

void reset_database() {
    // A handle kept open on the file would outlive the deletion.
    t_scopes.handles.erase(current_db_path());
    std::filesystem::path p(current_db_path());
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) return;
    // remove also returns false, with no error set, when the file vanished after the check above;
    // that counts as deleted.
    if (!std::filesystem::remove(p, ec) && ec)
        throw DatabaseError("could not delete " + p.string() + ": " + ec.message(), SQLITE_CANTOPEN);
}

namespace {

// Closes the connection whatever the work gave, so that a failed statement
// never leaves a write transaction open on the file.
template <typename F>
void with_connection(F&& work) {
    auto conn = get_connection();
    try {
        // The work has to commit for itself; nothing here does it before the close.
        work(*conn);
    } catch (...) {
        conn->close();
        throw;
    }
    conn->close();
}

bool has_table(Connection& conn, const std::string& table) {
    return conn.query_one("SELECT name FROM sqlite_master WHERE type='table' AND name=?", {table})
        .has_value();
}

// The names here are our own.
std::vector<std::string> column_names(Connection& conn, const std::string& table) {
    return conn.table_columns(table);
}

void create_if_missing(const std::string& table) {
    with_connection([&](Connection& conn) {
        if (has_table(conn, table)) return;
        conn.execute(schema::create_statement(table));
        conn.commit();
    });
}

// A file of an older layout gets each index once its column is there.
void make_indexes(Connection& conn) {
    for (const auto& index : schema::indexes()) {
        const auto names = column_names(conn, index.table);
        if (std::find(names.begin(), names.end(), index.column) == names.end()) continue;
        conn.execute(index.create_sql);
    }
}

// The columns of `table` that the start-up adds to files of an older layout.
void add_missing_columns(const std::string& table) {
    with_connection([&](Connection& conn) {
        if (!has_table(conn, table)) return;
        const auto names = column_names(conn, table);
        for (const auto& col : schema::columns_added_at_start()) {
            if (col.table != table) continue;
            if (std::find(names.begin(), names.end(), col.name) != names.end()) continue;
            // SQLite has no "IF NOT EXISTS" for adding a column, so the name check above is what
            // lets this run at every start. Names cannot be bound as parameters, hence the joined
            // text, built from the schema's own names.
            conn.execute("ALTER TABLE " + table + " ADD COLUMN " + col.name + " " + col.type);
        }
        conn.commit();
    });
}

}  // namespace

void init_db() {
    with_connection([](Connection& conn) {
        for (const auto& t : schema::tables()) conn.execute(t.create_sql);
        // After the tables, since an index can only be made on a table that exists.
        make_indexes(conn);
        conn.commit();
    });
}

void migrate_teacher_subjects() { create_if_missing("TeacherSubjects"); }

void migrate_teacher_available_slots() { create_if_missing("TeacherAvailableSlots"); }

void migrate_students_extra_fields() { add_missing_columns("Students"); }

void migrate_attendances_justified() { add_missing_columns("Attendances"); }

TextsStored migrate_stored_texts() {
    TextsStored done;
    with_connection([&](Connection& conn) { done = store_texts(conn); });
    return done;
}

void migrate_phone_marks() {
    with_connection([](Connection& conn) { drop_phone_marks(conn); });
}

TextsStored run_migrations(bool texts) {
    for (const auto& table : schema::tables_added_at_start()) create_if_missing(table);
    migrate_attendances_justified();
    migrate_students_extra_fields();
    // Indexes come after the added tables and columns: make_indexes skips an index whose column is
    // absent, so run earlier it would leave an older file without it until the next start.
    with_connection([](Connection& conn) {
        make_indexes(conn);
        conn.commit();
    });
    // Also on a file as the last session left it: a session of a version
    // whose phone boxes stored their marks may have been that last one.
    migrate_phone_marks();
    // The empty result speaks for the texts only; the steps above may still have changed the file.
    if (!texts) return {};
    return migrate_stored_texts();
}

}  // namespace tavirel::db
