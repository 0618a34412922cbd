#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/db.h"
#include "models/schedule.h"
#include "repositories/base_repository.h"

namespace tavirel::repo {

// The school read once for a run of many repository calls on one thread (a
// timetable generator's run). While it lives, the repositories of the
// calling thread answer from memory what they read from the file it was made
// for: the timetable cells as one table that their writes keep true, every
// other read by its statement and values. Each write still goes to the file
// as before; a write that the cells do not mirror (another table, a
// rollback, a statement of a caller's own) drops everything, so the next
// read comes from the file again. Writes of other threads are not seen: the
// run owns the school while it runs. Opens an OperationScope of its own.
class RunCache {
public:
    RunCache();
    ~RunCache();
    RunCache(const RunCache&) = delete;
    RunCache& operator=(const RunCache&) = delete;

    // The calling thread's cache when it serves the current school file.
    static RunCache* active();

    // Remembered rows of a read, after dropping everything when a write
    // came in between; null when the read was not kept.
    const std::vector<db::Row>* find(const std::string& key);
    void keep(const std::string& key, std::vector<db::Row> rows);
    // The same for what a repository built of its reads (records parsed and
    // sorted), dropped with them.
    const std::any* find_built(const std::string& key);
    void keep_built(const std::string& key, std::any value);

    // The cells in ascending id, read from the file when not held.
    struct Cells {
        std::vector<db::Row> rows;         // as "SELECT * FROM Schedules" gives them
        std::vector<std::string> columns;  // the table's, in the rows' order
        std::vector<Schedule> cells;
        // Positions of each class's cells, ascending; rebuilt when a write
        // adds, removes or moves a cell.
        std::unordered_map<std::int64_t, std::vector<std::size_t>> by_class;
        bool by_class_stale = true;
        // Positions of the cells of each (day, period), ascending; rebuilt
        // when a write adds, removes or moves a cell.
        std::map<std::pair<int, int>, std::vector<std::size_t>> by_period;
        bool by_period_stale = true;
        // Changes with every change of the cells (unique over the process).
        std::uint64_t version = 0;
        void changed();
    };
    Cells& cells();
    // Whether the cells are held and nothing came in between; a write that
    // mirrors itself into the cells asks before it writes.
    bool cells_fresh();
    // After a write that was mirrored into the cells (or needs no mirror):
    // what the thread wrote so far is known.
    void accept_writes();

private:
    void check_fresh();

    db::OperationScope scope_;
    std::string path_;
    std::uint64_t seen_writes_;
    std::unordered_map<std::string, std::vector<db::Row>> reads_;
    std::unordered_map<std::string, std::any> built_;
    std::optional<Cells> cells_;
    RunCache* previous_;
};

// The key of a read: its kind, its statement and its values.
std::string read_key(const char* kind, const std::string& sql, const db::Params& params);

// What `build` gives, kept during a run under `key` (a read_key naming
// the reads it makes); `build` itself outside one.
template <typename T, typename Build>
T remembered(const std::string& key, Build&& build) {
    auto* cache = RunCache::active();
    if (!cache) return build();
    if (const auto* held = cache->find_built(key))
        if (const auto* value = std::any_cast<T>(held)) return *value;
    T value = build();
    cache->keep_built(key, value);
    return value;
}

}  // namespace tavirel::repo
