#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/classroom.h"
#include "models/school.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel {
class TeacherViewModel;
class ClassroomViewModel;
}  // namespace tavirel

namespace tavirel::scheduler::v1 {

enum class ScheduleStatus { PRECONDITIONS_NOT_MET, NOT_PREPARED, INCOMPLETE, COMPLETE };

// The member's Persian label.
const char* schedule_status_label(ScheduleStatus status);

struct ScheduleStatusResult {
    ScheduleStatus status = ScheduleStatus::NOT_PREPARED;
    std::vector<std::string> reasons;  // empty for COMPLETE
    bool operator==(const ScheduleStatusResult&) const = default;
};

// Lists kept per class, in the class list's order.
template <class T>
using PerClassroom = std::vector<std::pair<int, std::vector<T>>>;

// A snapshot of the stored timetable's checks, taken when built: the status
// of the whole timetable and the problems of each cell. Only reads.
class ScheduleValidator {
public:
    // Needs the school record (std::runtime_error without one).
    ScheduleValidator(std::shared_ptr<ScheduleViewModel> schedule_vm,
                      std::shared_ptr<TeacherViewModel> teacher_vm,
                      std::shared_ptr<ClassroomViewModel> classroom_vm, bool can_use_half_assign_strategy);

    // The class list and the completeness come from the snapshot; teachers,
    // subjects and cells are read now.
    ScheduleStatusResult get_schedule_status();
    // The cell's problems in check order, or absent when it has none (and
    // always for a cell whose two halves are forbidden).
    std::optional<std::vector<std::string>> get_issues_for_schedule_item(const Schedule& schedule_item);
    std::string get_teacher_name(int teacher_id);
    std::string get_classroom_name(int classroom_id);
    bool is_schedule_complete() const;
    std::optional<Classroom> get_classroom_by_id(int classroom_id) const;
    static bool is_incomplete_or_empty_lesson(const Schedule& schedule_item);

    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<TeacherViewModel> teacher_vm;
    const std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::vector<Classroom> classrooms;
    bool can_use_half_assign_strategy;
    ConflictCells conflicts;
    std::vector<InvalidDayAssignment> invalid_teacher_assignments;
    std::vector<TeacherAssignmentSummary> teacher_summary;
    School school;
    bool is_elementary_school = false;
    std::vector<Schedule> no_teacher_schedules;
    PerClassroom<UnassignedSubjectInfo> remaining_subjects;
    PerClassroom<OverassignedSubjectInfo> overassigned_subjects;
};

}  // namespace tavirel::scheduler::v1
