/*
 * Remembers rows, built records and timetable cells for one thread during a run. Accessors first
 * compare the thread's write count with the last one accepted and drop everything if it moved. A
 * writer that mirrors its change into the cells asks cells_fresh() first, writes, updates the
 * cells and then calls accept_writes().
 */
#include "repositories/support/run_cache.h"

#include <atomic>
#include <variant>

namespace tavirel::repo {

namespace {

thread_local RunCache* t_active = nullptr;
// Shared by all threads, so two caches cannot hand out the same version for different cells.
std::atomic<std::uint64_t> g_versions{0};

}  // namespace

RunCache::RunCache()
    : path_(db::current_db_path()), seen_writes_(db::thread_write_count()), previous_(t_active) {
    t_active = this;
}

// Restores the enclosing cache, so nested caches must end in reverse order of creation, on the
// thread that made them.
RunCache::~RunCache() { t_active = previous_; }

// After a switch to another school file this gives null, and reads bypass the cache without
// emptying it.
RunCache* RunCache::active() {
    if (!t_active || !db::is_current_db_path(t_active->path_)) return nullptr;
    return t_active;
}

void RunCache::check_fresh() {
    if (db::thread_write_count() == seen_writes_) return;
    reads_.clear();
    built_.clear();
    cells_.reset();
    seen_writes_ = db::thread_write_count();
}

const std::vector<db::Row>* RunCache::find(const std::string& key) {
    check_fresh();
    auto it = reads_.find(key);
    return it == reads_.end() ? nullptr : &it->second;
}

void RunCache::keep(const std::string& key, std::vector<db::Row> rows) {
    check_fresh();
    reads_.insert_or_assign(key, std::move(rows));
}

const std::any* RunCache::find_built(const std::string& key) {
    check_fresh();
    auto it = built_.find(key);
    return it == built_.end() ? nullptr : &it->second;
}

void RunCache::keep_built(const std::string& key, std::any value) {
    check_fresh();
    built_.insert_or_assign(key, std::move(value));
}

void RunCache::Cells::changed() { version = ++g_versions; }

// The reference holds only until a later freshness check finds an unaccepted write and resets the
// cells. Rows and parsed cells share positions, so a mirrored write must keep both lists in step.
RunCache::Cells& RunCache::cells() {
    check_fresh();
    if (!cells_) {
        Cells c;
        auto conn = db::get_connection();
        c.rows = conn->query("SELECT * FROM Schedules ORDER BY id");
        c.columns = conn->table_columns("Schedules");
        c.cells.reserve(c.rows.size());
        for (const auto& r : c.rows) c.cells.push_back(Schedule::from_row(r));
        c.changed();
        cells_ = std::move(c);
    }
    return *cells_;
}

bool RunCache::cells_fresh() {
    check_fresh();
    return cells_.has_value();
}

// Without this call the next check would discard the cells just brought up to date.
void RunCache::accept_writes() { seen_writes_ = db::thread_write_count(); }

std::string read_key(const char* kind, const std::string& sql, const db::Params& params) {
    std::string key(kind);
    key += '\x1f';
    key += sql;
    for (const auto& p : params) {
        const auto& v = p.storage();
        key += '\x1f';
        // The type digit keeps the integer 1 apart from other types. Texts and blobs also carry
        // their length, "ab" becoming "2:ab", so a separator inside a value cannot make two lists
        // look alike.
        key += static_cast<char>('0' + v.index());
        if (auto i = std::get_if<std::int64_t>(&v))
            key += std::to_string(*i);
        else if (auto d = std::get_if<double>(&v))
            key.append(reinterpret_cast<const char*>(d), sizeof *d);
        else if (auto t = std::get_if<std::string>(&v))
            key += std::to_string(t->size()) + ':' + *t;
        else if (auto b = std::get_if<db::Blob>(&v))
            key += std::to_string(b->bytes.size()) + ':' + std::string(b->bytes.begin(), b->bytes.end());
    }
    return key;
}

}  // namespace tavirel::repo
