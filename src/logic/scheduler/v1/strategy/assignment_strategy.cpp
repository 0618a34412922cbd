/*
 * Turns hour counts into a choice between a whole period and a half, and finds another odd-hour
 * subject of the class to share a split one. The choices work on numbers alone; only the partner
 * search reads the timetable.
 */
#include "logic/scheduler/v1/strategy/assignment_strategy.h"

#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler::v1 {

namespace {
// Compares with 0 because -3 % 2 is -1 in C++, so negative odd counts are recognised too.
bool is_odd(int n) { return n % 2 != 0; }
}  // namespace

AssignmentStrategy::AssignmentStrategy(std::shared_ptr<ScheduleViewModel> schedule_vm)
    : schedule_vm(std::move(schedule_vm)) {}

// Unset hours count as 0 and therefore as even.
bool AssignmentStrategy::is_even_subject(const Subject& subject) {
    return !is_odd(subject.hours.value_or(0));
}

bool AssignmentStrategy::should_fill_full_slot(const Subject&, int remained_hours) {
    return remained_hours >= 2;
}

bool AssignmentStrategy::should_fill_half_slot(const Subject& subject, int remained_hours) {
    return remained_hours == 1 && !is_even_subject(subject);
}

bool AssignmentStrategy::should_fill_half_slot_s2(int remained_hours) { return is_odd(remained_hours); }

bool AssignmentStrategy::should_fill_full_slot_s2(int remained_hours) { return !is_odd(remained_hours); }

std::optional<Subject> AssignmentStrategy::find_compatible_half_subject(int classroom_id,
                                                                        int excluding_subject_id) {
    for (const auto& entry : schedule_vm->get_unassigned_subjects_with_remaining_hours(classroom_id)) {
        if (entry.subject.id == excluding_subject_id) continue;
        if (!is_odd(entry.subject.hours.value_or(0))) continue;
        if (!is_odd(entry.remaining_hours)) continue;
        return entry.subject;
    }
    return std::nullopt;
}

}  // namespace tavirel::scheduler::v1
