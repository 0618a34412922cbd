/*
 * Takes one reading of the timetable's problems when a validator is built and answers later
 * questions from it. The constructor loads the classes, the school and the problem lists into
 * fields. get_schedule_status works through the stages in turn and leaves the last verdict to
 * is_schedule_complete, while get_issues_for_schedule_item matches one cell against the same
 * lists. Those lists are not refreshed here, so a timetable changed afterwards needs a new
 * validator.
 */
#include "logic/scheduler/v1/validators/schedule_validator.h"

#include <algorithm>
#include <stdexcept>

#include "models/support/user_error.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::scheduler::v1 {

namespace {

// An id of 0 counts as empty just like an absent one, so both ways of storing an empty half are
// treated alike.
bool is_set(const std::optional<int>& id) { return id && *id != 0; }

}  // namespace

const char* schedule_status_label(ScheduleStatus status) {
    switch (status) {
        case ScheduleStatus::PRECONDITIONS_NOT_MET:
            return "شرایط اولیه برای تهیه برنامه فراهم نشده\u200cاند";
        case ScheduleStatus::NOT_PREPARED:
            return "تهیه نشده";
        case ScheduleStatus::INCOMPLETE:
            return "ناقص";
        case ScheduleStatus::COMPLETE:
            return "آماده";
    }
    // Reached only by a value outside the four enumerators, since each case above returns.
    return "";
}

// Members are initialised in the header's declaration order, so the view-models must stay declared
// above the lists that are queried through them. The _in parameters are already moved from by
// then, which is why the queries go through the members.
ScheduleValidator::ScheduleValidator(std::shared_ptr<ScheduleViewModel> schedule_vm_in,
                                     std::shared_ptr<TeacherViewModel> teacher_vm_in,
                                     std::shared_ptr<ClassroomViewModel> classroom_vm_in,
                                     bool can_use_half_assign_strategy)
    : schedule_vm(std::move(schedule_vm_in)),
      teacher_vm(std::move(teacher_vm_in)),
      classroom_vm(std::move(classroom_vm_in)),
      classrooms(classroom_vm->get_all_classrooms()),
      can_use_half_assign_strategy(can_use_half_assign_strategy),
      conflicts(schedule_vm->detect_conflicts()),
      invalid_teacher_assignments(schedule_vm->get_teachers_with_invalid_day_assignments()),
      teacher_summary(schedule_vm->get_teachers_assignment_summary()) {
    const auto& school_vm = schedule_vm->school_vm;
    const auto record = school_vm->get_single_school();
    // Throwing here means no validator exists without a school, so the other methods may rely on
    // school and is_elementary_school being filled.
    if (!record) throw UserError<>(no_school_defined);
    school = *record;
    is_elementary_school = school_vm->is_elementary_school(school);
    // Must come after is_elementary_school is set, because the query takes it as an argument.
    no_teacher_schedules =
        schedule_vm->get_schedules_with_missing_teachers(can_use_half_assign_strategy, is_elementary_school);
    // Each class gets an entry even when its list is empty, so completeness is judged by the inner
    // lists and not by the size of the outer one. A class without an id is filed under 0.
    for (const auto& c : classrooms)
        remaining_subjects.emplace_back(
            c.id.value_or(0), schedule_vm->get_unassigned_subjects_with_remaining_hours(c.id.value_or(0)));
    for (const auto& c : classrooms)
        overassigned_subjects.emplace_back(c.id.value_or(0),
                                           schedule_vm->get_overassigned_subjects(c.id.value_or(0)));
}

// One non-empty list is enough to fail. teacher_summary has no say in the result, and nothing is
// queried again here.
bool ScheduleValidator::is_schedule_complete() const {
    if (!conflicts.empty()) return false;
    if (!no_teacher_schedules.empty()) return false;
    if (!invalid_teacher_assignments.empty()) return false;
    for (const auto& [id, list] : remaining_subjects)
        if (!list.empty()) return false;
    for (const auto& [id, list] : overassigned_subjects)
        if (!list.empty()) return false;
    return true;
}

ScheduleStatusResult ScheduleValidator::get_schedule_status() {
    std::vector<std::string> reasons;
    if (classrooms.empty()) reasons.emplace_back("هیچ کلاسی تعریف نشده است.");
    if (teacher_vm->get_all_teachers().empty()) reasons.emplace_back("هیچ معلمی تعریف نشده است.");
    // With no classes the any_of below would be false and add a missing-curriculum reason on top
    // of the missing-class one, so the check is skipped.
    if (!classrooms.empty()) {
        // Only when no class at all takes a subject is the curriculum missing.
        const bool any_subject = std::any_of(classrooms.begin(), classrooms.end(), [&](const Classroom& c) {
            return !schedule_vm->get_classroom_subjects_by_id(c.id.value_or(0)).empty();
        });
        if (!any_subject) reasons.emplace_back("هیچ درسی تعریف نشده است.");
    }
    // Reasons are gathered before returning, so a school with neither classes nor teachers gets
    // both messages at once.
    if (!reasons.empty()) return {ScheduleStatus::PRECONDITIONS_NOT_MET, reasons};

    // A single set subject or teacher in either half of one cell is enough to count as prepared.
    // Cells that exist but hold only absent or 0 ids still give NOT_PREPARED.
    const auto cells = schedule_vm->get_all_schedules();
    const bool prepared = std::any_of(cells.begin(), cells.end(), [](const Schedule& s) {
        return is_set(s.subject_id_1) || is_set(s.subject_id_2) || is_set(s.teacher_id_1) ||
               is_set(s.teacher_id_2);
    });
    if (!prepared) return {ScheduleStatus::NOT_PREPARED, {"برنامه هنوز تهیه نشده است."}};
    if (!is_schedule_complete())
        return {ScheduleStatus::INCOMPLETE, {"برنامه ناقص است. لطفاً موارد مشکل\u200cدار را بررسی کنید."}};
    return {ScheduleStatus::COMPLETE, {}};
}

// Arrays indexed by half (0 first, 1 second) let the checks treat both halves alike, and forbidden
// halves are left out of them. The checks don't exclude each other: an open cell with neither
// subject nor teacher gets a lesson problem and a teacher problem.
std::optional<std::vector<std::string>> ScheduleValidator::get_issues_for_schedule_item(
    const Schedule& item) {
    const bool forbidden[2] = {item.is_forbidden_slot_1, item.is_forbidden_slot_2};
    if (forbidden[0] && forbidden[1]) return std::nullopt;
    const std::optional<int> subject[2] = {item.subject_id_1, item.subject_id_2};
    const std::optional<int> teacher[2] = {item.teacher_id_1, item.teacher_id_2};
    const auto needs_lesson = [&](int h) { return !forbidden[h] && !is_set(subject[h]); };
    const auto needs_teacher = [&](int h) { return !forbidden[h] && !is_set(teacher[h]); };

    std::vector<std::string> issues;
    if (!is_elementary_school) {
        if (needs_lesson(0) && needs_lesson(1)) {
            issues.emplace_back("زنگ بدون درس است.");
        } else if (can_use_half_assign_strategy) {
            // Only open halves are collected, so two entries mean that neither is forbidden.
            // Subjects 5 and 0 give {true, false} and are reported as partial; with one half
            // forbidden there is a single entry and nothing to compare.
            std::vector<bool> filled;
            for (int h = 0; h < 2; ++h)
                if (!forbidden[h]) filled.push_back(is_set(subject[h]));
            if (filled.size() == 2 && filled[0] != filled[1])
                issues.emplace_back("زنگ ناقص است (فقط یک بخش از زنگ پر است).");
        }
    } else if (needs_lesson(0)) {
        issues.emplace_back("زنگ بدون درس است ");
    }

    for (int h = 0; h < 2; ++h) {
        if (!is_set(teacher[h]) || forbidden[h]) continue;
        const int tid = *teacher[h];
        const bool absent = std::any_of(
            invalid_teacher_assignments.begin(), invalid_teacher_assignments.end(),
            [&](const InvalidDayAssignment& a) { return a.teacher.id == tid && a.day_id == item.day_id; });
        if (absent) issues.push_back("معلم " + get_teacher_name(tid) + " در این روز در مدرسه حضور ندارد.");
    }

    // The lookup finds the clashes of the whole school in that period, so a pair must match both
    // the teacher and this cell's id. If teacher 7 clashes in cells 12 and 30, cell 12 reports it,
    // while cell 15 in the same period does not.
    if (const auto* clashes = conflicts.find(item.day_id.value_or(0), item.slot.value_or(0))) {
        for (int h = 0; h < 2; ++h) {
            if (!is_set(teacher[h]) || forbidden[h]) continue;
            const int tid = *teacher[h];
            const bool clash = std::any_of(clashes->begin(), clashes->end(), [&](const auto& pair) {
                return pair.first == tid && pair.second.id == item.id;
            });
            if (clash) issues.push_back("تداخل زمانی برای معلم " + get_teacher_name(tid) + ".");
        }
    }

    if (!is_elementary_school) {
        if (needs_teacher(0) && needs_teacher(1)) {
            issues.emplace_back("زنگ بدون معلم.");
        } else if (can_use_half_assign_strategy) {
            if (needs_teacher(0)) issues.emplace_back("تک زنگ اول بدون معلم است.");
            if (needs_teacher(1)) issues.emplace_back("تک زنگ دوم بدون معلم است.");
        }
    } else if (needs_teacher(0)) {
        issues.emplace_back("زنگ بدون معلم.");
    }

    // Points into the member list, which this method leaves unchanged, so no copy is needed. It
    // stays null when the cell's class is not in the snapshot, and the check is then skipped.
    const std::vector<OverassignedSubjectInfo>* over = nullptr;
    for (const auto& [id, list] : overassigned_subjects)
        if (item.classrooms_id == id) {
            over = &list;
            break;
        }
    if (over) {
        for (int h = 0; h < 2; ++h) {
            if (!is_set(subject[h]) || forbidden[h]) continue;
            for (const auto& entry : *over)
                if (entry.subject.id == subject[h]) issues.emplace_back("درس بیش از حد تخصیص داده شده است.");
        }
    }

    if (issues.empty()) return std::nullopt;
    return issues;
}

std::string ScheduleValidator::get_teacher_name(int teacher_id) {
    return teacher_vm->get_teacher_name(teacher_id);
}

std::string ScheduleValidator::get_classroom_name(int classroom_id) {
    return classroom_vm->get_classroom_name(classroom_id);
}

// Searches the snapshot, so a class added after construction is not found, and a class without an
// id never matches. The result is a copy.
std::optional<Classroom> ScheduleValidator::get_classroom_by_id(int classroom_id) const {
    for (const auto& c : classrooms)
        if (c.id == classroom_id) return c;
    return std::nullopt;
}

// True as soon as one half lacks a subject, so subjects 5 and 0 count as incomplete. Being static,
// it uses neither the snapshot nor the school type.
bool ScheduleValidator::is_incomplete_or_empty_lesson(const Schedule& item) {
    return !is_set(item.subject_id_1) || !is_set(item.subject_id_2);
}

}  // namespace tavirel::scheduler::v1
