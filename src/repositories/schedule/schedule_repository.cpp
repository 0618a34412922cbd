/*
 * Stores timetable cells in the schedules table and, while a run cache is active on the thread,
 * keeps a copy of them in memory in step with it. During a run the reads answer from the held
 * cells, otherwise from the file, so the comparisons in memory have to agree with SQL's. A write
 * fetches the held cells, changes the file, and then repeats the change on the copy. The copy has
 * two parallel lists, cells and rows, in ascending id order. Two indexes of positions, by class
 * and by day and period, are rebuilt on demand once marked stale.
 */
#include "repositories/schedule/schedule_repository.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "database/db.h"
#include "repositories/support/repository_sql.h"
#include "repositories/support/run_cache.h"

namespace tavirel {

namespace {

// The nine columns after id, in the order of the placeholders in both create's INSERT and update's
// UPDATE. Moving a value here means changing both statements, as binding goes by position.
db::Params cell_values(const Schedule& e) {
    return {e.slot,         e.day_id,       e.classrooms_id,       e.subject_id_1,       e.subject_id_2,
            e.teacher_id_1, e.teacher_id_2, e.is_forbidden_slot_1, e.is_forbidden_slot_2};
}

// The row the file holds for a cell, in the table's column order.
db::Row stored_row(const Schedule& s) {
    // Other methods read these values by number: 2 is day_id, 3 is classrooms_id, 4 and 5 are the
    // two subject ids. A change of order here has to be carried into those reads.
    return db::Row({s.id, s.slot, s.day_id, s.classrooms_id, s.subject_id_1, s.subject_id_2, s.teacher_id_1,
                    s.teacher_id_2, s.is_forbidden_slot_1, s.is_forbidden_slot_2});
}

// The numeric reading of a value, or absent when it has none, as with null. Text counts only when
// all of it is a number, with spaces allowed around it: " 12 " gives 12, while "12a" gives
// nothing.
std::optional<double> as_number(const db::Value& v) {
    if (auto i = std::get_if<std::int64_t>(&v.storage())) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v.storage())) return *d;
    if (auto t = std::get_if<std::string>(&v.storage())) {
        // A text that reads wholly as a number compares as that number in
        // the table's numeric columns.
        const char* begin = t->c_str();
        char* end = nullptr;
        const double d = std::strtod(begin, &end);
        // strtod moved nowhere, so the text does not start with a number; this also catches empty
        // text.
        if (end == begin) return std::nullopt;
        while (*end && std::isspace(static_cast<unsigned char>(*end))) ++end;
        // Something other than trailing space follows the number, so the text as a whole is not
        // one.
        if (*end) return std::nullopt;
        return d;
    }
    return std::nullopt;
}

// "column = ?" as the file answers it for a cell's stored value.
bool sql_equal(const db::Value& stored, const db::Value& wanted) {
    // The common case first: ids and flags against an integer.
    if (auto a = std::get_if<std::int64_t>(&stored.storage()))
        if (auto b = std::get_if<std::int64_t>(&wanted.storage())) return *a == *b;
    // As in SQL, null equals nothing, not even another null.
    if (stored.is_null() || wanted.is_null()) return false;
    if (stored.is_integer() && wanted.is_integer()) return stored == wanted;
    const auto a = as_number(stored), b = as_number(wanted);
    // A stored number can equal a text: stored 3 against wanted "3" compares 3.0 with 3.0 and
    // matches. Stored text does not take this path and is compared as a value below.
    if (a && b && !stored.is_text()) return *a == *b;
    return stored == wanted;
}

// Compares column names without regard to case. The sizes are checked first because this form of
// std::equal reads as many characters from b as a has. The casts are needed because std::tolower
// is undefined for negative char values.
bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Replaces the cell at position i in both lists, leaving its place unchanged, so the caller must
// pass a cell with the same id. The comparisons have to run before the assignment, while the old
// position is still there to compare with. A change of subjects, teachers or flags alone leaves
// both indexes valid.
void set_cell(repo::RunCache::Cells& cells, std::size_t i, const Schedule& cell) {
    if (cells.cells[i].classrooms_id != cell.classrooms_id) cells.by_class_stale = true;
    if (cells.cells[i].day_id != cell.day_id || cells.cells[i].slot != cell.slot)
        cells.by_period_stale = true;
    cells.cells[i] = cell;
    cells.rows[i] = stored_row(cell);
}

// Finds the position of an id by binary search, which is right only while the cells are in
// ascending id order.
std::optional<std::size_t> index_of(const repo::RunCache::Cells& cells, int id) {
    auto it = std::lower_bound(cells.cells.begin(), cells.cells.end(), id,
                               [](const Schedule& c, int wanted) { return c.id.value_or(0) < wanted; });
    // lower_bound stops at the first id not below the wanted one, which may be a different id.
    // With ids 2, 5 and 9, asking for 5 gives position 1, while asking for 6 stops at 9 and gives
    // nothing.
    if (it == cells.cells.end() || it->id != id) return std::nullopt;
    return static_cast<std::size_t>(it - cells.cells.begin());
}

// The positions of a class's cells (its stored id an integer), ascending.
const std::vector<std::size_t>& class_positions(repo::RunCache::Cells& cells, std::int64_t classroom_id) {
    // The index is rebuilt only on the first request after a change, so several writes in a row
    // cost one rebuild. Clearing it destroys the lists handed out before, so a returned reference
    // must not be kept across a write.
    if (cells.by_class_stale) {
        cells.by_class.clear();
        for (std::size_t i = 0; i < cells.rows.size(); ++i)
            if (auto id = std::get_if<std::int64_t>(&cells.rows[i].at(3).storage()))
                cells.by_class[*id].push_back(i);
        cells.by_class_stale = false;
    }
    // Gives a class without cells an empty list that outlives the call, so that a reference can be
    // returned in that case too.
    static const std::vector<std::size_t> none;
    auto it = cells.by_class.find(classroom_id);
    return it == cells.by_class.end() ? none : it->second;
}

// The positions of the cells at a day and period, ascending.
const std::vector<std::size_t>& period_positions(repo::RunCache::Cells& cells, int day_id, int slot) {
    if (cells.by_period_stale) {
        cells.by_period.clear();
        for (std::size_t i = 0; i < cells.cells.size(); ++i) {
            const auto& c = cells.cells[i];
            // A cell without a day or a period is left out, as it cannot equal a requested pair.
            // Cells that share a day and period, such as those of different classes, gather under
            // one key.
            if (c.day_id && c.slot) cells.by_period[{*c.day_id, *c.slot}].push_back(i);
        }
        cells.by_period_stale = false;
    }
    static const std::vector<std::size_t> none;
    auto it = cells.by_period.find({day_id, slot});
    return it == cells.by_period.end() ? none : it->second;
}

// Tests every held cell against keep, which gets both the row and the cell, and copies the matches
// in ascending id order.
template <typename Keep>
std::vector<Schedule> cells_where(const repo::RunCache::Cells& cells, Keep&& keep) {
    std::vector<Schedule> out;
    for (std::size_t i = 0; i < cells.cells.size(); ++i)
        if (keep(cells.rows[i], cells.cells[i])) out.push_back(cells.cells[i]);
    return out;
}

// The cells held for this thread's run, or null outside one.
repo::RunCache::Cells* run_cells() {
    auto* cache = repo::RunCache::active();
    return cache ? &cache->cells() : nullptr;
}

// Runs a write on the file and then, during a run, the same change on the
// held cells.
template <typename Write, typename Mirror>
void write_through(Write&& write, Mirror&& mirror) {
    auto* cache = repo::RunCache::active();
    // Fetched ahead of the write, so that the mirror starts from cells without the change. Cells
    // first read after an INSERT could already hold the row that create's mirror appends.
    auto* cells = cache ? &cache->cells() : nullptr;
    // If the write throws, the mirror is not reached and the held cells stay as they were.
    write();
    if (!cache) return;
    mirror(*cells);
    // Also reached when the mirror found no cell to change, for example after an update of an
    // unknown id.
    cells->changed();
    cache->accept_writes();
}

}  // namespace

int ScheduleRepository::create(const Schedule& entity) {
    int id = 0;
    write_through(
        [&] {
            // Set by the write and read by the mirror below, which relies on write_through running
            // them in that order.
            id = static_cast<int>(
                repo::write("INSERT INTO schedules (slot, day_id, classrooms_id, subject_id_1, "
                            "subject_id_2, teacher_id_1, "
                            "teacher_id_2,is_forbidden_slot_1,is_forbidden_slot_2) VALUES (?, "
                            "?, ?, ?, ?, ?, ?, ?,?)",
                            cell_values(entity))
                    .last_insert_rowid);
        },
        [&](repo::RunCache::Cells& cells) {
            Schedule cell = entity;
            cell.id = id;
            // Appending keeps the ascending order that index_of needs as long as the new id is
            // above every held one. The cell and its row must be added together, since position i
            // has to mean the same cell in both lists.
            cells.cells.push_back(cell);
            cells.rows.push_back(stored_row(cell));
            cells.by_class_stale = cells.by_period_stale = true;
        });
    return id;
}

void ScheduleRepository::update(int entity_id, const Schedule& updated_entity) {
    auto params = cell_values(updated_entity);
    // The id goes last, as the tenth value, to meet the placeholder in the WHERE clause.
    params.emplace_back(entity_id);
    write_through(
        [&] {
            repo::write(
                "UPDATE schedules SET slot = ?, day_id = ?, classrooms_id = ?, subject_id_1 = ?, subject_id_2 = "
                "?, "
                "teacher_id_1 = ?, teacher_id_2 = ?,is_forbidden_slot_1=?,is_forbidden_slot_2=? WHERE id = ?",
                params);
        },
        [&](repo::RunCache::Cells& cells) {
            // An id that is not held is skipped, just as the UPDATE then matches no row.
            if (auto i = index_of(cells, entity_id)) {
                Schedule cell = updated_entity;
                // The id passed as argument wins over the one inside the entity, as it does in the
                // UPDATE. The cell therefore keeps its place in the id order.
                cell.id = entity_id;
                set_cell(cells, *i, cell);
            }
        });
}

// Looks for a cell at the given slot, day and class, among the held cells during a run and in the
// file otherwise, then updates that cell or inserts a new one. It keeps the order of write_through
// by hand: held cells fetched, file written and committed, copy changed.
void ScheduleRepository::add_or_update(int slot, int day_id, int classrooms_id,
                                       std::optional<int> subject_id_1, std::optional<int> subject_id_2,
                                       std::optional<int> teacher_id_1, std::optional<int> teacher_id_2,
                                       CellFlags flags) {
    auto* cache = repo::RunCache::active();
    auto* cells = cache ? &cache->cells() : nullptr;
    auto conn = db::get_connection();
    std::optional<int> found;
    std::optional<std::size_t> found_index;
    if (cells) {
        // Stops at the first match, which is the lowest id because the cells are in ascending
        // order.
        for (std::size_t i = 0; i < cells->cells.size() && !found; ++i) {
            const auto& c = cells->cells[i];
            if (c.slot == slot && c.day_id == day_id && c.classrooms_id == classrooms_id) {
                found = c.id;
                found_index = i;
            }
        }
    } else if (auto row = conn->query_one(
                   "SELECT id FROM schedules WHERE slot = ? AND day_id = ? AND classrooms_id = ?",
                   {slot, day_id, classrooms_id})) {
        found = row->int_at(0);
    }
    std::int64_t new_id = 0;
    if (found) {
        // Both branches overwrite all four ids, and an absent one is stored as NULL, not left as
        // it was. They differ only in the flags: a cell with is_forbidden_slot_1 set keeps it
        // under kept and loses it otherwise.
        if (flags == CellFlags::kept)
            conn->execute(
                "UPDATE schedules SET subject_id_1 = ?, subject_id_2 = ?, teacher_id_1 = ?, teacher_id_2 = ? "
                "WHERE id = ?",
                {subject_id_1, subject_id_2, teacher_id_1, teacher_id_2, found});
        else
            conn->execute(
                "UPDATE schedules SET subject_id_1 = ?, subject_id_2 = ?, teacher_id_1 = ?, teacher_id_2 = "
                "?, "
                "is_forbidden_slot_1 = 0, is_forbidden_slot_2 = 0 WHERE id = ?",
                {subject_id_1, subject_id_2, teacher_id_1, teacher_id_2, found});
    } else {
        // The flags argument plays no part for a new cell.
        new_id =
            conn->execute(
                    "INSERT INTO schedules (slot, day_id, classrooms_id, subject_id_1, subject_id_2, "
                    "teacher_id_1, "
                    "teacher_id_2, is_forbidden_slot_1, is_forbidden_slot_2) VALUES (?, ?, ?, ?, ?, ?, ?, "
                    "0, 0)",
                    {slot, day_id, classrooms_id, subject_id_1, subject_id_2, teacher_id_1, teacher_id_2})
                .last_insert_rowid;
    }
    // The commit comes before the held cells are touched, so a failure that throws up to here
    // leaves the copy unchanged.
    conn->commit();
    if (!cells) return;
    if (found_index) {
        // Starting from the held cell carries over its id and position, and its flags when they
        // are kept. With the position unchanged, set_cell leaves both indexes valid.
        Schedule cell = cells->cells[*found_index];
        cell.subject_id_1 = subject_id_1;
        cell.subject_id_2 = subject_id_2;
        cell.teacher_id_1 = teacher_id_1;
        cell.teacher_id_2 = teacher_id_2;
        if (flags != CellFlags::kept) cell.is_forbidden_slot_1 = cell.is_forbidden_slot_2 = false;
        set_cell(*cells, *found_index, cell);
    } else {
        // Neither flag is assigned here, so the cell takes Schedule's defaults. These have to be
        // false to agree with the 0 the INSERT stores.
        Schedule cell;
        cell.id = static_cast<int>(new_id);
        cell.slot = slot;
        cell.day_id = day_id;
        cell.classrooms_id = classrooms_id;
        cell.subject_id_1 = subject_id_1;
        cell.subject_id_2 = subject_id_2;
        cell.teacher_id_1 = teacher_id_1;
        cell.teacher_id_2 = teacher_id_2;
        cells->cells.push_back(cell);
        cells->rows.push_back(stored_row(cell));
        cells->by_class_stale = cells->by_period_stale = true;
    }
    cells->changed();
    cache->accept_writes();
}

void ScheduleRepository::delete_(int entity_id) {
    write_through([&] { repo::write("DELETE FROM Schedules WHERE id = ?", {entity_id}); },
                  [&](repo::RunCache::Cells& cells) {
                      if (auto i = index_of(cells, entity_id)) {
                          // Both lists lose the same position, or every later row would belong to
                          // the wrong cell. Later cells move down by one: removing position 2 of 5
                          // turns 3 and 4 into 2 and 3, so the stored positions in both indexes
                          // are stale.
                          cells.cells.erase(cells.cells.begin() + static_cast<std::ptrdiff_t>(*i));
                          cells.rows.erase(cells.rows.begin() + static_cast<std::ptrdiff_t>(*i));
                          cells.by_class_stale = cells.by_period_stale = true;
                      }
                  });
}

void ScheduleRepository::delete_by_classroom_id(int classroom_id) {
    write_through([&] { repo::write("DELETE FROM schedules WHERE classrooms_id = ?", {classroom_id}); },
                  [&](repo::RunCache::Cells& cells) {
                      repo::RunCache::Cells kept;
                      for (std::size_t i = 0; i < cells.cells.size(); ++i) {
                          if (cells.cells[i].classrooms_id == classroom_id) continue;
                          // The remaining cells are copied in their old sequence together with
                          // their rows, so the id order and the pairing of the lists both hold.
                          kept.cells.push_back(cells.cells[i]);
                          kept.rows.push_back(cells.rows[i]);
                      }
                      // The column names must be carried over, because search checks its arguments
                      // against them and would reject every name without them.
                      kept.columns = cells.columns;
                      cells = std::move(kept);
                  });
}

std::optional<Schedule> ScheduleRepository::get_by_id(int entity_id) {
    if (auto* cells = run_cells()) {
        if (auto i = index_of(*cells, entity_id)) return cells->cells[*i];
        // During a run the held cells have the last word; a miss is not looked up again in the
        // file.
        return std::nullopt;
    }
    return repo::record<Schedule>(repo::query_first("SELECT * FROM Schedules WHERE id = ?", {entity_id}));
}

std::optional<Schedule> ScheduleRepository::get_by_name(const std::string&) { return std::nullopt; }

std::vector<Schedule> ScheduleRepository::get_all() {
    if (auto* cells = run_cells()) return cells->cells;
    return repo::records<Schedule>(repo::query_all("SELECT * FROM Schedules"));
}

std::optional<std::uint64_t> ScheduleRepository::held_cells_version() {
    if (auto* cells = run_cells()) return cells->version;
    return std::nullopt;
}

void ScheduleRepository::visit_all(const std::function<void(const Schedule&)>& visit) {
    if (auto* cells = run_cells()) {
        // The visitor gets a reference into the held list. It must not write schedules through
        // this repository while the loop runs, since that can move or remove cells, and it must
        // copy a cell it wants to keep.
        for (const auto& cell : cells->cells) visit(cell);
        return;
    }
    ScheduleRepositoryInterface::visit_all(visit);
}

void ScheduleRepository::visit_classroom(int classroom_id,
                                         const std::function<void(const Schedule&)>& visit) {
    if (auto* cells = run_cells()) {
        // The loop walks a list inside the index, so the visitor must not cause a write or an
        // index rebuild here either.
        for (std::size_t i : class_positions(*cells, classroom_id)) visit(cells->cells[i]);
        return;
    }
    ScheduleRepositoryInterface::visit_classroom(classroom_id, visit);
}

void ScheduleRepository::visit_period(int day_id, int slot,
                                      const std::function<void(const Schedule&)>& visit) {
    if (auto* cells = run_cells()) {
        for (std::size_t i : period_positions(*cells, day_id, slot)) visit(cells->cells[i]);
        return;
    }
    // Outside a run the base version goes through every cell and filters by day and slot.
    ScheduleRepositoryInterface::visit_period(day_id, slot, visit);
}

std::vector<Schedule> ScheduleRepository::search(const SearchArgs& kwargs) {
    auto* cells = run_cells();
    if (!cells) return repo::records<Schedule>(repo::keyword_search("Schedules", kwargs));
    // The same check of the names as the file's search.
    const auto& columns = cells->columns;
    // Each condition as the column's position in the row and the value it must equal, so that
    // names are resolved once and not for every cell.
    std::vector<std::pair<std::size_t, db::Value>> wanted;
    for (const auto& [name, value] : kwargs) {
        auto it = std::find_if(columns.begin(), columns.end(),
                               [&](const std::string& c) { return same_name(c, name); });
        if (it == columns.end()) throw std::invalid_argument("no such column in Schedules: " + name);
        wanted.emplace_back(static_cast<std::size_t>(it - columns.begin()), value);
    }
    // All conditions must hold together. With no conditions all_of is true, so an empty search
    // returns every cell.
    const auto keep = [&](const db::Row& row) {
        return std::all_of(wanted.begin(), wanted.end(),
                           [&](const auto& w) { return sql_equal(row.at(w.first), w.second); });
    };
    // A class's cells are asked for at every step of a run: only the cells
    // stored under an integer class id can equal an integer.
    for (const auto& [column, value] : wanted) {
        const auto classroom_id = std::get_if<std::int64_t>(&value.storage());
        // Column 3 is classrooms_id. A null or text value for it does not use the index and is
        // left to the full scan below.
        if (column != 3 || !classroom_id) continue;
        const auto& positions = class_positions(*cells, *classroom_id);
        std::vector<Schedule> out;
        out.reserve(positions.size());
        // The class alone: every one of its positions is kept.
        const bool only_class = wanted.size() == 1;
        // With class 4 and day 2 wanted, only the cells of class 4 are visited and each is then
        // tested for the day. Positions ascend, so the result has the same order as the full
        // scan's.
        for (std::size_t i : positions)
            if (only_class || keep(cells->rows[i])) out.push_back(cells->cells[i]);
        return out;
    }
    return cells_where(*cells, [&](const db::Row& row, const Schedule&) { return keep(row); });
}

void ScheduleRepository::clear_subjects_and_teachers() {
    write_through(
        [] {
            repo::write(
                "UPDATE schedules\n"
                "SET subject_id_1 = NULL,\n"
                "subject_id_2 = NULL,\n"
                "teacher_id_1 = NULL,\n"
                "teacher_id_2 = NULL,\n"
                "is_forbidden_slot_1 = FALSE,\n"
                "is_forbidden_slot_2 = FALSE");
        },
        [](repo::RunCache::Cells& cells) {
            for (std::size_t i = 0; i < cells.cells.size(); ++i) {
                // A copy is changed and not the held cell itself, as set_cell compares the new
                // cell with the old one. Class, day and slot stay, so neither index goes stale.
                Schedule cell = cells.cells[i];
                cell.subject_id_1 = cell.subject_id_2 = cell.teacher_id_1 = cell.teacher_id_2 = std::nullopt;
                cell.is_forbidden_slot_1 = cell.is_forbidden_slot_2 = false;
                set_cell(cells, i, cell);
            }
        });
}

std::vector<Schedule> ScheduleRepository::get_schedule_items_by_day(int day_id) {
    if (auto* cells = run_cells())
        return cells_where(*cells,
                           [&](const db::Row& row, const Schedule&) { return sql_equal(row.at(2), day_id); });
    return repo::records<Schedule>(repo::query_all("SELECT * FROM schedules WHERE day_id = ?", {day_id}));
}

std::optional<int> ScheduleRepository::get_first_teacher_id_by_subject_and_classroom(int subject_id,
                                                                                     int classroom_id) {
    std::optional<Schedule> first;
    if (auto* cells = run_cells()) {
        // Ends at the first match, which takes the place of the LIMIT 1 in the file's query.
        for (std::size_t i = 0; i < cells->cells.size() && !first; ++i) {
            const auto& row = cells->rows[i];
            // Column 3 is the class, and 4 and 5 are the subjects of the two halves.
            if (sql_equal(row.at(3), classroom_id) &&
                (sql_equal(row.at(4), subject_id) || sql_equal(row.at(5), subject_id)))
                first = cells->cells[i];
        }
    } else if (
        auto row = repo::query_first(
            "SELECT * FROM schedules WHERE classrooms_id = ? AND (subject_id_1 = ? OR subject_id_2 = ?) "
            "LIMIT 1",
            {classroom_id, subject_id, subject_id})) {
        first = Schedule::from_row(*row);
    }
    if (!first) return std::nullopt;
    // The first half decides even when it has no teacher. If subject 7 is in both halves, with no
    // first teacher and 12 as the second, the result is absent and not 12.
    if (first->subject_id_1 == subject_id) return first->teacher_id_1;
    if (first->subject_id_2 == subject_id) return first->teacher_id_2;
    return std::nullopt;
}

}  // namespace tavirel
