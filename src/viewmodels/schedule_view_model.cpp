/*
 * Answers questions about the weekly timetable and writes its cells through the schedule
 * repository, joining them with classes, subjects, teachers and the school record. A cell is one
 * period of a class on one day, split into two halves that each carry their own subject, teacher
 * and forbidden flag; loads and hours are therefore counted in halves. Grids are mended first,
 * lessons are placed and counted next, and the empty halves a class does not need are made
 * forbidden last. The counts read the cells through the repository, and only a few values asked
 * for repeatedly in a run are remembered.
 */
#include "viewmodels/schedule_view_model.h"

#include <algorithm>
#include <exception>
#include <set>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "models/support/id_list.h"
#include "models/support/reference_names.h"
#include "models/support/user_error.h"
#include "repositories/support/run_cache.h"
#include "utils/unicode_text.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/support/subject_applicability.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel {

namespace {

// An id of 0 counts as no id, just like an absent one. A value of -1 still counts as present.
bool present(const std::optional<int>& id) { return id && *id != 0; }

// An absent id matches nothing, not even a wanted id of 0.
bool same_id(const std::optional<int>& id, int wanted) { return id && *id == wanted; }

// Puts cells in order of day, then period. A missing day or period counts as 0 and so comes first.
void sort_by_week(std::vector<Schedule>& cells) {
    // Pairs compare day first: (1, 8) comes before (2, 1).
    const auto earlier = [](const Schedule& a, const Schedule& b) {
        return std::pair(a.day_id.value_or(0), a.slot.value_or(0)) <
               std::pair(b.day_id.value_or(0), b.slot.value_or(0));
    };
    // A class's grid is stored in week order: most lists come sorted.
    if (std::is_sorted(cells.begin(), cells.end(), earlier)) return;
    // Stable, so that two cells stored at the same position keep the order in which the repository
    // gave them.
    std::stable_sort(cells.begin(), cells.end(), earlier);
}

// Halves held by each teacher over all cells (one per half).
std::unordered_map<int, int> placed_hours(ScheduleRepositoryInterface& repo) {
    // A teacher in both halves of one cell gets two from it. A teacher without cells has no entry
    // at all, so callers look ids up with find and take a miss as 0.
    std::unordered_map<int, int> hours;
    repo.visit_all([&](const Schedule& cell) {
        if (present(cell.teacher_id_1)) ++hours[*cell.teacher_id_1];
        if (present(cell.teacher_id_2)) ++hours[*cell.teacher_id_2];
    });
    // One pass over the cells serves all teachers, which is why the load methods call this once
    // and then look each teacher up.
    return hours;
}

// Absent means that the teacher has no official hours, which is not the same as having 0 left. The
// result may be negative: 20 available hours with 22 placed halves give -2.
std::optional<int> hours_left(const Teacher& teacher, const std::unordered_map<int, int>& placed) {
    if (!teacher.available_hours) return std::nullopt;
    int assigned = 0;
    if (teacher.id)
        if (auto it = placed.find(*teacher.id); it != placed.end()) assigned = it->second;
    return *teacher.available_hours - assigned;
}

// A plain scan, enough for the handful of ids it is asked about.
bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Looks without adding, unlike operator[]. The pointer leads into the container and holds only
// until a new key is added.
const std::vector<ConflictCells::Entry>* ConflictCells::find(int day_id, int slot) const {
    for (const auto& [key, entries] : groups_)
        if (key == Key(day_id, slot)) return &entries;
    return nullptr;
}

// A linear search over a vector rather than a map, because the groups must stay in the order in
// which their keys were first added.
std::vector<ConflictCells::Entry>& ConflictCells::operator[](const Key& key) {
    for (auto& [k, entries] : groups_)
        if (k == key) return entries;
    // Adding a group may move the others in memory, so a reference returned earlier must not be
    // used after this.
    groups_.emplace_back(key, std::vector<Entry>{});
    return groups_.back().second;
}

// The parameters bear the members' names: inside each pair of brackets the name means the
// parameter, which is moved from and left empty.
ScheduleViewModel::ScheduleViewModel(std::shared_ptr<ScheduleRepositoryInterface> repo,
                                     std::shared_ptr<SubjectViewModel> subject_vm,
                                     std::shared_ptr<ClassroomRepositoryInterface> classroom_repo,
                                     std::shared_ptr<TeacherViewModel> teacher_vm,
                                     std::shared_ptr<SchoolViewModel> school_vm)
    : repo(std::move(repo)),
      subject_vm(std::move(subject_vm)),
      classroom_repo(std::move(classroom_repo)),
      teacher_vm(std::move(teacher_vm)),
      school_vm(std::move(school_vm)) {}

// ---- storage and default grids ----

std::vector<Schedule> ScheduleViewModel::get_all_schedules() { return repo->get_all(); }

std::optional<Schedule> ScheduleViewModel::get_schedule(int schedule_id) {
    return repo->get_by_id(schedule_id);
}

void ScheduleViewModel::add_or_update(int slot, int day_id, int classrooms_id,
                                      std::optional<int> subject_id_1, std::optional<int> subject_id_2,
                                      std::optional<int> teacher_id_1, std::optional<int> teacher_id_2,
                                      CellFlags flags) {
    repo->add_or_update(slot, day_id, classrooms_id, subject_id_1, subject_id_2, teacher_id_1, teacher_id_2,
                        flags);
}

// Writes a new cell without asking whether the position is taken, so a second call for the same
// position leaves two cells there.
void ScheduleViewModel::add_schedule(int slot, int day_id, int classrooms_id, std::optional<int> subject_id_1,
                                     std::optional<int> subject_id_2, std::optional<int> teacher_id_1,
                                     std::optional<int> teacher_id_2, bool is_forbidden_slot_1,
                                     bool is_forbidden_slot_2) {
    // A subject id of -1 is a marker, not a subject: with subject_id_1 = -1 and the flag unset,
    // the half becomes forbidden, and neither the -1 nor the teacher reaches the cell.
    const bool forbidden_1 = is_forbidden_slot_1 || same_id(subject_id_1, -1);
    const bool forbidden_2 = is_forbidden_slot_2 || same_id(subject_id_2, -1);
    Schedule cell;
    cell.slot = slot;
    cell.day_id = day_id;
    cell.classrooms_id = classrooms_id;
    // The ids of a forbidden half stay absent whatever the caller passed, so that counts by
    // subject or teacher do not meet it.
    if (!forbidden_1) {
        cell.subject_id_1 = subject_id_1;
        cell.teacher_id_1 = teacher_id_1;
    }
    if (!forbidden_2) {
        cell.subject_id_2 = subject_id_2;
        cell.teacher_id_2 = teacher_id_2;
    }
    cell.is_forbidden_slot_1 = forbidden_1;
    cell.is_forbidden_slot_2 = forbidden_2;
    repo->create(cell);
}

// Builds the cell afresh from the arguments, so a caller who wants to change one half must pass
// the other half's present values too. Only the flags make a half forbidden here; the -1 marker of
// add_schedule is not translated.
void ScheduleViewModel::update_schedule(int schedule_id, int slot, int day_id, int classrooms_id,
                                        std::optional<int> subject_id_1, std::optional<int> subject_id_2,
                                        std::optional<int> teacher_id_1, std::optional<int> teacher_id_2,
                                        bool is_forbidden_slot_1, bool is_forbidden_slot_2) {
    Schedule cell;
    cell.id = schedule_id;
    cell.slot = slot;
    cell.day_id = day_id;
    cell.classrooms_id = classrooms_id;
    if (!is_forbidden_slot_1) {
        cell.subject_id_1 = subject_id_1;
        cell.teacher_id_1 = teacher_id_1;
    }
    if (!is_forbidden_slot_2) {
        cell.subject_id_2 = subject_id_2;
        cell.teacher_id_2 = teacher_id_2;
    }
    cell.is_forbidden_slot_1 = is_forbidden_slot_1;
    cell.is_forbidden_slot_2 = is_forbidden_slot_2;
    repo->update(schedule_id, cell);
}

void ScheduleViewModel::delete_schedule(int schedule_id) { repo->delete_(schedule_id); }

void ScheduleViewModel::delete_classroom_schedule(int classroom_id) {
    repo->delete_by_classroom_id(classroom_id);
}

int ScheduleViewModel::get_total_slots_per_day() { return school_vm->get_total_slots_per_day(); }

// The days come in ascending order, and Thursday joins them only when the school record says so.
// Without a school record this throws, and so do the methods that build on it.
std::vector<int> ScheduleViewModel::school_days() {
    // Asked at every step of a generator run: read once for the run.
    return repo::remembered<std::vector<int>>(repo::read_key("school days", "SELECT * FROM School", {}), [&] {
        auto school = school_vm->get_single_school();
        if (!school) throw UserError<>(no_school_defined);
        std::vector<int> days = {1, 2, 3, 4, 5};
        if (school->is_including_thursday) days.push_back(names::day_id_thursday);
        return days;
    });
}

// Each class has its own try block, so a class whose grid cannot be mended is noted with its
// message and the next ones are still handled. A missing school record shows up as an error on
// every class listed.
std::map<int, std::string> ScheduleViewModel::check_or_create_default_schedules_for_all_classrooms() {
    std::map<int, std::string> result;
    for (const auto& classroom : classroom_repo->get_all()) {
        // Without an id there is nothing to file cells or a result under.
        if (!classroom.id) continue;
        try {
            create_default_schedule_for_classroom(*classroom.id);
            result[*classroom.id] = "ok";
        } catch (const std::exception& e) {
            result[*classroom.id] = std::string("error: ") + e.what();
        } catch (...) {
            // Catches what does not derive from std::exception, which would otherwise end the loop
            // and lose the results gathered so far.
            result[*classroom.id] = "error: unknown failure";
        }
    }
    return result;
}

void ScheduleViewModel::create_default_schedule_for_classroom(int classroom_id) {
    // Days and periods are read before the first write, so a missing school record throws while
    // the class's cells are still untouched.
    const std::vector<int> days = school_days();
    const int total = get_total_slots_per_day();

    // A grid that no longer fits (a day or periods dropped, a position lost)
    // is mended in place, so that the lessons already placed survive.
    std::set<std::pair<int, int>> covered;
    // The loop runs over a list already fetched, so deleting stored cells on the way does not
    // disturb it.
    for (const auto& cell : get_classroom_schedule(classroom_id)) {
        // With days 1 to 5 and 6 periods, cells at day 6 or at day 2, period 7 are outside, and so
        // is a cell lacking its day or period.
        const bool inside = cell.day_id && cell.slot && contains(days, *cell.day_id) && *cell.slot >= 1 &&
                            *cell.slot <= total;
        if (!inside) {
            if (cell.id) delete_schedule(*cell.id);
            continue;
        }
        // Two cells at one position give one entry in the set; both stay stored and the position
        // counts as filled.
        covered.emplace(*cell.day_id, *cell.slot);
    }
    for (int day : days)
        for (int slot = 1; slot <= total; ++slot) {
            // Only the gaps are written: in a grid of 5 days and 6 periods with 28 positions
            // covered, two cells are created.
            if (covered.count({day, slot})) continue;
            Schedule cell;
            cell.slot = slot;
            cell.day_id = day;
            cell.classrooms_id = classroom_id;
            repo->create(cell);
        }
}

std::optional<Schedule> ScheduleViewModel::get_entry(int classroom_id, int day_id, int slot) {
    // A position can hold more than one cell, since add_schedule does not check; the repository's
    // order then decides which one is returned.
    auto found = repo->search({{"classrooms_id", classroom_id}, {"day_id", day_id}, {"slot", slot}});
    if (found.empty()) return std::nullopt;
    return found.front();
}

void ScheduleViewModel::clear_subjects_and_teachers() { repo->clear_subjects_and_teachers(); }

std::vector<Schedule> ScheduleViewModel::get_schedule_items_by_day(int day_id) {
    return repo->get_schedule_items_by_day(day_id);
}

std::optional<Teacher> ScheduleViewModel::get_first_teacher_id_by_subject_and_classroom(
    int subject_id, const std::string& student_classroom_name) {
    // The students' class name names one timetable class exactly; a name
    // that merely contains it ("701" for "70") is another class.
    const std::string wanted = text::strip(student_classroom_name);
    // Several classes may share a trimmed name. The lowest id wins, so the answer does not depend
    // on the order of the class list: ids 12 and 5 give 5 either way.
    std::optional<int> classroom_id;
    for (const auto& classroom : classroom_repo->get_all()) {
        if (!classroom.id || text::strip(classroom.name.value_or("")) != wanted) continue;
        if (!classroom_id || *classroom.id < *classroom_id) classroom_id = classroom.id;
    }
    if (!classroom_id) return std::nullopt;
    auto teacher_id = repo->get_first_teacher_id_by_subject_and_classroom(subject_id, *classroom_id);
    // A stored teacher id of 0 means that no teacher is set, so it is not looked up.
    if (!present(teacher_id)) return std::nullopt;
    return teacher_vm->get_teacher(*teacher_id);
}

// ---- views by class and by teacher ----

std::vector<Schedule> ScheduleViewModel::get_classroom_schedule(int classroom_id) {
    auto cells = repo->search({{"classrooms_id", classroom_id}});
    sort_by_week(cells);
    return cells;
}

std::vector<Schedule> ScheduleViewModel::get_teacher_schedule(int teacher_id) {
    std::vector<Schedule> cells;
    repo->visit_all([&](const Schedule& cell) {
        // One test covers both halves, so a cell that holds the teacher twice is listed once.
        if (same_id(cell.teacher_id_1, teacher_id) || same_id(cell.teacher_id_2, teacher_id))
            cells.push_back(cell);
    });
    sort_by_week(cells);
    return cells;
}

// Sorts the cells into the school's days and orders each day by period, whatever order they arrive
// in. Throws on the first cell whose day is not a school day, so no partial week is returned.
StructuredSchedule ScheduleViewModel::structure(const std::vector<Schedule>& cells) {
    StructuredSchedule week;
    // Indexing creates the empty list, so a day without cells still appears in the result.
    for (int day : school_days()) week[day];
    // Counting first lets each day's list reserve its full size and grow without moving cells.
    std::map<int, std::size_t> per_day;
    for (const auto& cell : cells) ++per_day[cell.day_id.value_or(0)];
    for (auto& [day, list] : week)
        if (auto it = per_day.find(day); it != per_day.end()) list.reserve(it->second);
    for (const auto& cell : cells) {
        // find instead of indexing: indexing would quietly add a day the school does not have. A
        // cell without a day is looked up as day 0 and is refused as well.
        auto it = week.find(cell.day_id.value_or(0));
        if (it == week.end())
            throw std::out_of_range("timetable cell on day " +
                                    (cell.day_id ? std::to_string(*cell.day_id) : std::string("null")) +
                                    ", which is not a school day");
        it->second.push_back(cell);
    }
    // Within one list the day is the same, so the period alone decides the order.
    const auto earlier = [](const Schedule& a, const Schedule& b) {
        return a.slot.value_or(0) < b.slot.value_or(0);
    };
    for (auto& [day, list] : week)
        if (!std::is_sorted(list.begin(), list.end(), earlier))
            std::stable_sort(list.begin(), list.end(), earlier);
    return week;
}

StructuredSchedule ScheduleViewModel::get_structured_classroom_schedule(int classroom_id) {
    // The search result goes in unsorted, because structure orders the cells itself.
    return structure(repo->search({{"classrooms_id", classroom_id}}));
}

StructuredSchedule ScheduleViewModel::get_structured_teacher_schedule(int teacher_id) {
    return structure(get_teacher_schedule(teacher_id));
}

// ---- conflict and consistency checks ----

ConflictCells ScheduleViewModel::detect_conflicts() {
    ConflictCells conflict_cells;
    // Groups the cells by position in a vector searched linearly, so that the clashes come out in
    // the order in which their positions first occur.
    std::vector<std::pair<ConflictCells::Key, std::vector<Schedule>>> slot_map;
    for (auto& cell : repo->get_all()) {
        const ConflictCells::Key key(cell.day_id.value_or(0), cell.slot.value_or(0));
        auto it =
            std::find_if(slot_map.begin(), slot_map.end(), [&](const auto& g) { return g.first == key; });
        if (it == slot_map.end()) {
            slot_map.emplace_back(key, std::vector<Schedule>{});
            it = std::prev(slot_map.end());
        }
        it->second.push_back(std::move(cell));
    }
    for (const auto& [key, cells] : slot_map) {
        // First halves are compared only with first halves and second with second. The two halves
        // stand for different parts of the period, so a teacher in the first half of one class and
        // the second half of another does not clash.
        for (auto half : {&Schedule::teacher_id_1, &Schedule::teacher_id_2}) {
            std::vector<std::pair<int, std::vector<const Schedule*>>> by_teacher;
            for (const auto& cell : cells) {
                const auto& teacher = cell.*half;
                if (!present(teacher)) continue;
                auto t = std::find_if(by_teacher.begin(), by_teacher.end(),
                                      [&](const auto& g) { return g.first == *teacher; });
                if (t == by_teacher.end()) {
                    by_teacher.emplace_back(*teacher, std::vector<const Schedule*>{});
                    t = std::prev(by_teacher.end());
                }
                // Points into the grouped cells, which do not change any more at this stage; a
                // copy is made only for a real clash.
                t->second.push_back(&cell);
            }
            for (const auto& [teacher, list] : by_teacher) {
                // A teacher found once in this half has no clash. The list under the key is
                // created after this test, so every group in the result has entries.
                if (list.size() < 2) continue;
                auto& entries = conflict_cells[key];
                // Both halves add to the same group: a teacher with whole-period lessons in two
                // classes at one position gives four entries, two for each half.
                for (const Schedule* cell : list) entries.emplace_back(teacher, *cell);
            }
        }
    }
    return conflict_cells;
}

// Only teacher ids and forbidden flags are looked at, so an open half without a subject counts as
// lacking a teacher too.
std::vector<Schedule> ScheduleViewModel::get_schedules_with_missing_teachers(
    bool can_use_half_assign_strategy, bool is_elementary_school) {
    std::vector<Schedule> kept;
    for (auto& cell : get_all_schedules()) {
        const bool first_missing = !cell.is_forbidden_slot_1 && !present(cell.teacher_id_1);
        const bool second_missing = !cell.is_forbidden_slot_2 && !present(cell.teacher_id_2);
        bool keep;
        // The half strategy takes precedence and accepts either open half. Otherwise a
        // non-elementary school needs both halves open, and an elementary school looks at the
        // first half alone. A cell with a forbidden first half and no teacher in the second is
        // therefore kept only under the half strategy.
        if (can_use_half_assign_strategy)
            keep = first_missing || second_missing;
        else if (!is_elementary_school)
            keep = !cell.is_forbidden_slot_1 && !cell.is_forbidden_slot_2 &&
                   (!present(cell.teacher_id_1) || !present(cell.teacher_id_2));
        else
            keep = first_missing;
        if (keep) kept.push_back(std::move(cell));
    }
    return kept;
}

std::vector<InvalidDayAssignment> ScheduleViewModel::get_teachers_with_invalid_day_assignments() {
    // The set drops repeats and also gives the result its order by teacher, day and period.
    std::set<std::tuple<int, int, int>> invalid_set;
    // Remembers each lookup, including one that found nobody, so a teacher is fetched once however
    // many cells he holds.
    std::unordered_map<int, std::optional<Teacher>> teachers;
    auto teacher_of = [&](int id) -> const std::optional<Teacher>& {
        auto it = teachers.find(id);
        if (it == teachers.end()) it = teachers.emplace(id, teacher_vm->get_teacher(id)).first;
        // The reference stays valid while the map grows, since an unordered_map does not move its
        // elements when it rehashes.
        return it->second;
    };
    for (const auto& cell : get_all_schedules()) {
        std::vector<int> ids;
        // A teacher who holds both halves is checked once for the cell.
        for (const auto& t : {cell.teacher_id_1, cell.teacher_id_2})
            if (t && !contains(ids, *t)) ids.push_back(*t);
        for (int id : ids) {
            const auto& teacher = teacher_of(id);
            if (!teacher) continue;
            const int day = cell.day_id.value_or(0);
            // A teacher whose day list is blank is taken as present on every day, so he is not
            // reported.
            if (!IdList(teacher->available_days).includes(day, IdList::Blank::every_id))
                invalid_set.emplace(id, day, cell.slot.value_or(0));
        }
    }
    std::vector<InvalidDayAssignment> result;
    for (const auto& [id, day, slot] : invalid_set)
        if (const auto& teacher = teacher_of(id)) result.push_back({*teacher, day, slot});
    return result;
}

std::vector<EmptySlotEntry> ScheduleViewModel::get_empty_or_incomplete_slots() {
    std::vector<EmptySlotEntry> result;
    for (const auto& classroom : classroom_repo->get_all()) {
        if (!classroom.id) continue;
        // Goes through the structured view, so a cell on a day outside the school week makes the
        // whole call throw.
        for (const auto& [day, cells] : get_structured_classroom_schedule(*classroom.id)) {
            for (const auto& cell : cells) {
                // The subject ids alone decide, with 0 read as no lesson; teachers and forbidden
                // flags play no part.
                const bool first = present(cell.subject_id_1);
                const bool second = present(cell.subject_id_2);
                if (first && second) continue;
                result.push_back({*classroom.id, classroom.name.value_or(""), cell.day_id.value_or(0),
                                  cell.slot.value_or(0),
                                  first || second ? slot_status_incomplete : slot_status_no_lesson});
            }
        }
    }
    return result;
}

// ---- teacher loads ----

std::vector<TeacherAssignmentSummary> ScheduleViewModel::get_teachers_assignment_summary(
    std::optional<int> grade_id) {
    const auto teachers = teacher_vm->get_all_teachers();
    const auto placed = placed_hours(*repo);
    std::vector<TeacherAssignmentSummary> summary;
    for (const auto& teacher : teachers) {
        // A grade of 0 or none at all switches this filter off.
        if (present(grade_id) &&
            IdList(teacher.forbidden_grade_ids).includes(*grade_id, IdList::Blank::no_id))
            continue;
        int assigned = 0;
        if (teacher.id)
            if (auto it = placed.find(*teacher.id); it != placed.end()) assigned = it->second;
        // Remaining hours stay absent when the teacher has no official hours, even though the
        // assigned count is known.
        summary.push_back({teacher, assigned, teacher.available_hours, hours_left(teacher, placed)});
    }
    return summary;
}

std::unordered_map<int, int> ScheduleViewModel::get_placed_halves_by_teacher() {
    // Without a version there is no way to tell whether a kept count is still right, so the cells
    // are counted again.
    const auto version = repo->held_cells_version();
    if (!version) return placed_hours(*repo);
    // Asked far more often than the cells change during a run.
    using Held = std::pair<std::uint64_t, std::unordered_map<int, int>>;
    static const std::string key = repo::read_key("placed halves", "SELECT * FROM Schedules", {});
    // What is remembered is a shared pointer, so replacing the count through it also updates what
    // the next call finds.
    const auto held = repo::remembered<std::shared_ptr<Held>>(key, [] { return std::make_shared<Held>(); });
    // A count made at version 5 serves until the version differs. A new Held starts at 0, so 0 is
    // treated as not counted yet and leads to a fresh count.
    if (held->first != *version || held->first == 0) *held = {*version, placed_hours(*repo)};
    return held->second;
}

bool ScheduleViewModel::is_teacher_busy(int teacher_id, int day_id, int slot) {
    bool busy = false;
    // The callback returns nothing and so cannot stop the visit; once busy is true, the remaining
    // cells skip the comparisons.
    repo->visit_period(day_id, slot, [&](const Schedule& cell) {
        busy = busy || same_id(cell.teacher_id_1, teacher_id) || same_id(cell.teacher_id_2, teacher_id);
    });
    return busy;
}

// Reaches the same verdict as the teacher's entry in the loads, but for one teacher and without
// building the whole summary. An unknown teacher, or one without official hours, is not used up.
bool ScheduleViewModel::is_teacher_hours_used_up(std::optional<int> teacher_id) {
    if (!teacher_id) return false;
    const auto teacher = teacher_vm->get_teacher(*teacher_id);
    if (!teacher || !teacher->available_hours) return false;
    int placed = 0;
    // placed_hours does not count id 0, so it is left at no placed halves here too, which keeps
    // the two in agreement.
    if (present(teacher_id))
        repo->visit_all([&](const Schedule& cell) {
            // Each comparison adds 0 or 1, so a cell with the teacher in both halves adds 2.
            placed += same_id(cell.teacher_id_1, *teacher_id) + same_id(cell.teacher_id_2, *teacher_id);
        });
    // Exactly 0 left already counts as used up: 20 hours with 20 halves placed gives true.
    return *teacher->available_hours - placed <= 0;
}

// Teachers without official hours are left out, since nothing can be said about what remains. The
// summary belongs to this loop alone, so its teachers can be moved out.
std::vector<Teacher> ScheduleViewModel::get_available_teachers() {
    std::vector<Teacher> available;
    for (auto& entry : get_teachers_assignment_summary())
        if (entry.remaining_hours && *entry.remaining_hours > 0)
            available.push_back(std::move(entry.teacher));
    return available;
}

std::vector<Teacher> ScheduleViewModel::get_filtered_teachers(bool only_remaining,
                                                              std::optional<int> day_index) {
    const auto teachers = teacher_vm->get_all_teachers();
    const auto placed = placed_hours(*repo);
    std::vector<Teacher> offered;
    for (const auto& teacher : teachers) {
        const auto left = hours_left(teacher, placed);
        // Asking for remaining hours also drops teachers without official hours; without that wish
        // they are offered like the rest.
        if (only_remaining && (!left || *left <= 0)) continue;
        if (day_index) {
            // A blank day list is handled here with no_id, whereas
            // get_teachers_with_invalid_day_assignments passes every_id. The two checks must not
            // be merged without keeping that difference.
            if (!IdList(teacher.available_days).includes(*day_index, IdList::Blank::no_id)) continue;
        }
        offered.push_back(teacher);
    }
    return offered;
}

// ---- hour accounting ----

std::vector<Subject> ScheduleViewModel::get_classroom_subjects_by_id(int classroom_id) {
    auto classroom = classroom_repo->get_by_id(classroom_id);
    // An unknown class ends here, before the subject list is read.
    if (!classroom) return {};
    std::vector<Subject> subjects;
    for (auto& subject : subject_vm->get_all_subjects())
        if (applicability::applies(subject, *classroom)) subjects.push_back(std::move(subject));
    return subjects;
}

namespace {

// Halves placed per subject id in the given cells.
std::unordered_map<int, int> subject_tally(const std::vector<Schedule>& cells) {
    std::unordered_map<int, int> tally;
    for (const auto& cell : cells) {
        // The halves are counted separately, so a whole-period lesson adds two to its subject.
        if (present(cell.subject_id_1)) ++tally[*cell.subject_id_1];
        if (present(cell.subject_id_2)) ++tally[*cell.subject_id_2];
    }
    return tally;
}

// A subject missing from the tally has simply not been placed, which is 0 and not an error.
int tally_of(const std::unordered_map<int, int>& tally, const std::optional<int>& id) {
    if (!id) return 0;
    auto it = tally.find(*id);
    return it == tally.end() ? 0 : it->second;
}

}  // namespace

std::vector<UnassignedSubjectInfo> ScheduleViewModel::get_unassigned_subjects_with_remaining_hours(
    int classroom_id) {
    const auto tally = subject_tally(get_classroom_schedule(classroom_id));
    std::vector<UnassignedSubjectInfo> missing;
    for (auto& subject : get_classroom_subjects_by_id(classroom_id)) {
        const int assigned = tally_of(tally, subject.id);
        const int hours = subject.hours.value_or(0);
        // A subject of 4 hours placed 3 times misses 1. Placed 5 times it is cut to 0 and not
        // listed here; get_overassigned_subjects reports it instead.
        const int remaining = std::max(hours - assigned, 0);
        // The numbers were copied out before this point, because the subject is moved into the
        // entry.
        if (remaining > 0) missing.push_back({std::move(subject), assigned, hours, remaining});
    }
    return missing;
}

// Mirrors the method above with the subtraction turned round. Only subjects the class takes are
// examined. A subject without stored hours counts as 0, so each half placed for it is extra.
std::vector<OverassignedSubjectInfo> ScheduleViewModel::get_overassigned_subjects(int classroom_id) {
    const auto tally = subject_tally(get_classroom_schedule(classroom_id));
    std::vector<OverassignedSubjectInfo> excess;
    for (auto& subject : get_classroom_subjects_by_id(classroom_id)) {
        const int assigned = tally_of(tally, subject.id);
        const int hours = subject.hours.value_or(0);
        const int extra = std::max(assigned - hours, 0);
        if (extra > 0) excess.push_back({std::move(subject), assigned, hours, extra});
    }
    return excess;
}

int ScheduleViewModel::get_remained_hours(int classroom_id, int subject_id) {
    int placed = 0;
    // A count: the cells' order does not matter.
    repo->visit_classroom(classroom_id, [&](const Schedule& cell) {
        // Two separate tests rather than an else, so that a whole-period lesson counts as two.
        if (same_id(cell.subject_id_1, subject_id)) ++placed;
        if (same_id(cell.subject_id_2, subject_id)) ++placed;
    });
    // The subjects' hours, asked at every step of a generator run, read once
    // for the run (absent for a subject that is not stored).
    using Hours = std::map<int, std::optional<int>>;
    static const std::string key = repo::read_key("subject hours", "SELECT * FROM Subjects", {});
    const auto known =
        repo::remembered<std::shared_ptr<Hours>>(key, [] { return std::make_shared<Hours>(); });
    auto it = known->find(subject_id);
    // A subject that is not stored is remembered as absent, so repeated questions about it do not
    // look it up again.
    if (it == known->end()) {
        const auto subject = subject_vm->get_subject(subject_id);
        it =
            known
                ->emplace(subject_id, subject ? std::optional<int>(subject->hours.value_or(0)) : std::nullopt)
                .first;
    }
    if (!it->second) return 0;
    // Only the subject's hours are remembered; the placed halves were counted just now, so a cell
    // written a moment ago already lowers the result. With 4 hours and 3 halves placed it is 1.
    return std::max(*it->second - placed, 0);
}

// Works on the structured view and so throws for a cell outside the school week, where
// get_remained_hours would simply count it.
int ScheduleViewModel::get_total_assigned_hours_for_class_subject(int classroom_id, int subject_id) {
    int total = 0;
    for (const auto& [day, cells] : get_structured_classroom_schedule(classroom_id))
        for (const auto& cell : cells) {
            const bool first = same_id(cell.subject_id_1, subject_id);
            const bool second = same_id(cell.subject_id_2, subject_id);
            // Reads as 2 when both halves match, 1 when one does and 0 otherwise.
            total += first && second ? 2 : first || second ? 1 : 0;
        }
    return total;
}

int ScheduleViewModel::get_total_needed_hours_for_subject(int subject_id) {
    int total = 0;
    for (const auto& classroom : classroom_repo->get_all()) {
        if (!classroom.id) continue;
        // Whether a class takes the subject is decided class by class: a subject of 4 hours taken
        // by three classes needs 12.
        for (const auto& subject : get_classroom_subjects_by_id(*classroom.id))
            if (same_id(subject.id, subject_id)) {
                total += subject.hours.value_or(0);
                // The subject counts once per class, so the search ends at the first match.
                break;
            }
    }
    return total;
}

int ScheduleViewModel::get_assigned_hours_for_teacher_subject(int teacher_id, int subject_id) {
    int count = 0;
    repo->visit_all([&](const Schedule& cell) {
        // Subject and teacher must meet in the same half. Subject 5 in the first half with teacher
        // 7 in the second does not count for that pair.
        if (same_id(cell.subject_id_1, subject_id) && same_id(cell.teacher_id_1, teacher_id)) ++count;
        if (same_id(cell.subject_id_2, subject_id) && same_id(cell.teacher_id_2, teacher_id)) ++count;
    });
    return count;
}

// Each subject is cut off at 0 before adding, so an excess does not hide a shortage: one subject
// missing 2 and another placed 3 too often give 2, not -1.
int ScheduleViewModel::get_remaining_hours_total_for_classroom(int classroom_id) {
    int total = 0;
    for (const auto& info : get_unassigned_subjects_with_remaining_hours(classroom_id))
        total += info.remaining_hours;
    return total;
}

// ---- empty halves ----

std::vector<EmptyHalf> ScheduleViewModel::get_empty_halves_for_classroom(int classroom_id) {
    std::vector<EmptyHalf> empties;
    for (const auto& [day, cells] : get_structured_classroom_schedule(classroom_id))
        for (const auto& cell : cells) {
            const int d = cell.day_id.value_or(0), s = cell.slot.value_or(0);
            if (!cell.is_forbidden_slot_1 && !cell.subject_id_1) empties.push_back({cell, d, s, 1});
            if (!cell.is_forbidden_slot_2 && !cell.subject_id_2) empties.push_back({cell, d, s, 2});
        }
    // The order by day, period and half is what reserve_needed_empty_halves_and_free_rest relies
    // on to keep the earliest halves.
    std::stable_sort(empties.begin(), empties.end(), [](const EmptyHalf& a, const EmptyHalf& b) {
        return std::tuple(a.day_id, a.slot, a.half) < std::tuple(b.day_id, b.slot, b.half);
    });
    return empties;
}

// Changes one half by rewriting the whole cell, since update_schedule replaces everything.
// Position and class come from the entry, and the other half comes from the store.
void ScheduleViewModel::mark_half_as_free(const Schedule& entry, int half) {
    // An entry without an id is not stored, so there is nothing to update.
    if (!entry.id) return;
    // The other half as the store holds it now, not as the entry was read:
    // an earlier write through the same entry may have changed it.
    Schedule now = repo->get_by_id(*entry.id).value_or(entry);
    // Suppose both halves of a cell are freed through copies read beforehand. The second copy
    // still shows the first half as open, and writing it back would undo the first call; the
    // stored cell supplies the new flag instead. The half being freed gets no subject, no teacher
    // and a true flag.
    if (half == 1)
        update_schedule(*entry.id, entry.slot.value_or(0), entry.day_id.value_or(0),
                        entry.classrooms_id.value_or(0), std::nullopt, now.subject_id_2, std::nullopt,
                        now.teacher_id_2, true, now.is_forbidden_slot_2);
    else
        update_schedule(*entry.id, entry.slot.value_or(0), entry.day_id.value_or(0),
                        entry.classrooms_id.value_or(0), now.subject_id_1, std::nullopt, now.teacher_id_1,
                        std::nullopt, now.is_forbidden_slot_1, true);
}

HalfReservationResult ScheduleViewModel::reserve_needed_empty_halves_and_free_rest(int classroom_id) {
    // Both the need and the empty halves are read before any write, so the choice rests on one
    // state of the grid.
    const int needed = get_remaining_hours_total_for_classroom(classroom_id);
    const auto empties = get_empty_halves_for_classroom(classroom_id);
    // Too few or just enough empty halves: nothing is written and all of them stay. With 5 needed
    // and 3 empty the result is 5 needed, 3 kept, 0 freed.
    if (static_cast<int>(empties.size()) <= needed) return {needed, static_cast<int>(empties.size()), 0};
    // A half is known by its cell's id together with its number, since one cell can have both
    // halves in the list.
    std::set<std::pair<int, int>> kept;
    for (int i = 0; i < needed; ++i)
        kept.emplace(empties[static_cast<std::size_t>(i)].entry.id.value_or(0),
                     empties[static_cast<std::size_t>(i)].half);
    int freed = 0;
    // The list is in week order, so everything from index needed onwards is surplus: with 2 needed
    // and 5 empty, the first two stay and three are freed.
    for (std::size_t i = static_cast<std::size_t>(needed); i < empties.size(); ++i) {
        const auto& item = empties[i];
        // Guards against freeing a half that was already chosen to be kept.
        if (kept.count({item.entry.id.value_or(0), item.half})) continue;
        mark_half_as_free(item.entry, item.half);
        ++freed;
    }
    return {needed, needed, freed};
}

}  // namespace tavirel
