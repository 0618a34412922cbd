#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "models/schedule.h"
#include "models/subject.h"
#include "models/teacher.h"
#include "repositories/classroom/classroom_repository_interface.h"
#include "repositories/schedule/schedule_repository_interface.h"
#include "viewmodels/school_view_model.h"

namespace tavirel {

class SubjectViewModel;
class TeacherViewModel;

// A class's or a teacher's week: every school day (1 Saturday ... 5
// Wednesday, 6 Thursday when the school has it), in ascending order, with
// that day's cells sorted by period; a day without cells has an empty list.
using StructuredSchedule = std::map<int, std::vector<Schedule>>;

// Teachers placed twice at the same day and period, grouped by (day_id,
// slot) in the order in which each pair first occurs among the cells. Each
// entry is (teacher id, the cell); every cell of a clash is listed.
class ConflictCells {
public:
    using Key = std::pair<int, int>;
    using Entry = std::pair<int, Schedule>;
    using Group = std::pair<Key, std::vector<Entry>>;

    // The entries under (day_id, slot), or null when that pair has no clash.
    const std::vector<Entry>* find(int day_id, int slot) const;
    // The list under the key, added at the end when it is new.
    std::vector<Entry>& operator[](const Key& key);

    bool empty() const { return groups_.empty(); }
    std::size_t size() const { return groups_.size(); }
    std::vector<Group>::const_iterator begin() const { return groups_.begin(); }
    std::vector<Group>::const_iterator end() const { return groups_.end(); }

private:
    std::vector<Group> groups_;
};

// A teacher placed on a day on which he is not at school.
struct InvalidDayAssignment {
    Teacher teacher;
    int day_id = 0;
    int slot = 0;
    bool operator==(const InvalidDayAssignment&) const = default;
};

inline constexpr const char* slot_status_no_lesson = "بدون درس";
inline constexpr const char* slot_status_incomplete = "زنگ ناقص";

// A period of a class with no lesson, or with a lesson in one half only.
struct EmptySlotEntry {
    int classroom_id = 0;
    std::string classroom_name;
    int day_id = 0;
    int slot = 0;
    std::string status;  // slot_status_no_lesson or slot_status_incomplete
    bool operator==(const EmptySlotEntry&) const = default;
};

// A teacher's placed load against his official weekly hours, in halves.
struct TeacherAssignmentSummary {
    Teacher teacher;
    int assigned_hours = 0;
    std::optional<int> available_hours;
    std::optional<int> remaining_hours;  // may be negative; absent without official hours
    bool operator==(const TeacherAssignmentSummary&) const = default;
};

// A subject of a class that still misses hours.
struct UnassignedSubjectInfo {
    Subject subject;
    int assigned_hours = 0;
    int hours = 0;            // the subject's weekly hours
    int remaining_hours = 0;  // always more than 0
    bool operator==(const UnassignedSubjectInfo&) const = default;
};

// A subject of a class placed more often than its hours.
struct OverassignedSubjectInfo {
    Subject subject;
    int assigned_hours = 0;
    int expected_hours = 0;
    int extra_hours = 0;  // always more than 0
    bool operator==(const OverassignedSubjectInfo&) const = default;
};

// One empty half (no subject, not forbidden) of a class's week.
struct EmptyHalf {
    Schedule entry;
    int day_id = 0;
    int slot = 0;
    int half = 1;  // 1 or 2
    bool operator==(const EmptyHalf&) const = default;
};

// What reserving a class's empty halves did.
struct HalfReservationResult {
    int needed = 0;  // halves the class's subjects still miss
    int kept = 0;    // empty halves left empty
    int freed = 0;   // empty halves made forbidden
    bool operator==(const HalfReservationResult&) const = default;
};

// The one door to the cells of the weekly timetable (table Schedules). It
// caches nothing: a generator that writes a cell and asks again sees its own
// write. Hours are counted in halves of periods: a whole-period lesson
// counts two.
class ScheduleViewModel {
public:
    ScheduleViewModel(std::shared_ptr<ScheduleRepositoryInterface> repo,
                      std::shared_ptr<SubjectViewModel> subject_vm,
                      std::shared_ptr<ClassroomRepositoryInterface> classroom_repo,
                      std::shared_ptr<TeacherViewModel> teacher_vm,
                      std::shared_ptr<SchoolViewModel> school_vm);

    std::shared_ptr<ScheduleRepositoryInterface> repo;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<ClassroomRepositoryInterface> classroom_repo;
    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<SchoolViewModel> school_vm;

    // Storage and default grids.
    std::vector<Schedule> get_all_schedules();
    std::optional<Schedule> get_schedule(int schedule_id);
    // Writes the two subject and teacher pairs of the cell at that position
    // (flags kept, or cleared for a solved cell), creating the cell when
    // there is none; -1 means nothing special here. The one writer of the
    // generators' cells.
    void add_or_update(int slot, int day_id, int classrooms_id, std::optional<int> subject_id_1,
                       std::optional<int> subject_id_2, std::optional<int> teacher_id_1,
                       std::optional<int> teacher_id_2, CellFlags flags = CellFlags::kept);
    // Inserts a new cell, even where one exists; a half is forbidden (no
    // subject, no teacher) when its flag is set or its subject id is -1.
    void add_schedule(int slot, int day_id, int classrooms_id, std::optional<int> subject_id_1,
                      std::optional<int> subject_id_2, std::optional<int> teacher_id_1,
                      std::optional<int> teacher_id_2, bool is_forbidden_slot_1 = false,
                      bool is_forbidden_slot_2 = false);
    // Overwrites the whole cell; a forbidden half is stored without subject
    // and teacher.
    void update_schedule(int schedule_id, int slot, int day_id, int classrooms_id,
                         std::optional<int> subject_id_1, std::optional<int> subject_id_2,
                         std::optional<int> teacher_id_1, std::optional<int> teacher_id_2,
                         bool is_forbidden_slot_1 = false, bool is_forbidden_slot_2 = false);
    void delete_schedule(int schedule_id);
    void delete_classroom_schedule(int classroom_id);
    // Needs the school record (std::runtime_error without one).
    int get_total_slots_per_day();
    // Class id -> "ok" or "error: " and the failure's message, per class.
    std::map<int, std::string> check_or_create_default_schedules_for_all_classrooms();
    // Makes the class's cells cover the school's grid (its days, periods 1
    // to the periods per day): cells outside the grid are deleted, an empty
    // cell is added at every position that has none; every other cell stays
    // as it is, lessons, forbidden halves and duplicates included. A complete
    // grid is not written at all. Needs the school record.
    void create_default_schedule_for_classroom(int classroom_id);
    // The first cell at that position, or absent.
    std::optional<Schedule> get_entry(int classroom_id, int day_id, int slot);
    // Empties every half of every cell; the cells stay.
    void clear_subjects_and_teachers();
    std::vector<Schedule> get_schedule_items_by_day(int day_id);
    // The teacher who teaches the subject in the timetable class whose name,
    // trimmed, equals the students' class name, trimmed; absent when there
    // is no such class, cell or teacher.
    std::optional<Teacher> get_first_teacher_id_by_subject_and_classroom(
        int subject_id, const std::string& student_classroom_name);

    // Views by class and by teacher, in week order. The structured views
    // throw std::out_of_range for a cell on a day that is not a school day.
    std::vector<Schedule> get_classroom_schedule(int classroom_id);
    // Cells holding the teacher in either half, each once.
    std::vector<Schedule> get_teacher_schedule(int teacher_id);
    StructuredSchedule get_structured_classroom_schedule(int classroom_id);
    StructuredSchedule get_structured_teacher_schedule(int teacher_id);

    // Checks over the whole stored timetable; none writes anything.
    // Same teacher in the same half (first with first, second with second)
    // of two cells at one day and period.
    ConflictCells detect_conflicts();
    // Cells that still lack a teacher where one is expected.
    std::vector<Schedule> get_schedules_with_missing_teachers(bool can_use_half_assign_strategy,
                                                              bool is_elementary_school);
    // Teachers with presence days placed on another day, by teacher id, day
    // and period, each (teacher, day, period) once.
    std::vector<InvalidDayAssignment> get_teachers_with_invalid_day_assignments();
    // Periods without a lesson or with a lesson in one half, by class in name
    // order, then day and period.
    std::vector<EmptySlotEntry> get_empty_or_incomplete_slots();

    // Teacher loads, in the teacher list's order.
    // Teachers barred from grade_id (when given and not 0) are left out.
    std::vector<TeacherAssignmentSummary> get_teachers_assignment_summary(
        std::optional<int> grade_id = std::nullopt);
    // The halves each teacher holds over all cells, by teacher id.
    std::unordered_map<int, int> get_placed_halves_by_teacher();
    // Whether the teacher holds a half of any class at that day and period.
    bool is_teacher_busy(int teacher_id, int day_id, int slot);
    // Whether the teacher of that id is stored with weekly hours that the
    // placed halves already use up (as his entry in the loads shows).
    bool is_teacher_hours_used_up(std::optional<int> teacher_id);
    // Teachers with hours left (more than 0).
    std::vector<Teacher> get_available_teachers();
    // The teachers to offer for a cell: with hours left when only_remaining,
    // present on day_index when it is given.
    std::vector<Teacher> get_filtered_teachers(bool only_remaining = false,
                                               std::optional<int> day_index = std::nullopt);

    // Hour accounting per class and subject, in halves.
    // The subjects the class takes (the shared applicability rule), in the
    // order of the subject list; empty for an unknown class.
    std::vector<Subject> get_classroom_subjects_by_id(int classroom_id);
    std::vector<UnassignedSubjectInfo> get_unassigned_subjects_with_remaining_hours(int classroom_id);
    std::vector<OverassignedSubjectInfo> get_overassigned_subjects(int classroom_id);
    // Hours of the subject the class still misses, never below 0; counted
    // whether or not the class takes the subject; 0 for an unknown subject.
    int get_remained_hours(int classroom_id, int subject_id);
    int get_total_assigned_hours_for_class_subject(int classroom_id, int subject_id);
    // The subject's hours summed over every class that takes it.
    int get_total_needed_hours_for_subject(int subject_id);
    // Halves, over all classes, in which the teacher teaches the subject.
    int get_assigned_hours_for_teacher_subject(int teacher_id, int subject_id);
    // The sum of the remaining hours of the class's subjects.
    int get_remaining_hours_total_for_classroom(int classroom_id);

    // Empty halves: after generation a class keeps as many as it still
    // needs, the earliest in the week, and every other becomes forbidden.
    std::vector<EmptyHalf> get_empty_halves_for_classroom(int classroom_id);
    // Makes half 1 (or, for any other value, half 2) of the cell forbidden;
    // the other half keeps what the store holds for it now.
    void mark_half_as_free(const Schedule& entry, int half);
    HalfReservationResult reserve_needed_empty_halves_and_free_rest(int classroom_id);

private:
    std::vector<int> school_days();
    StructuredSchedule structure(const std::vector<Schedule>& cells);
};

}  // namespace tavirel
