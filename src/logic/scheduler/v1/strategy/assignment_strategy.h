#pragma once

#include <memory>
#include <optional>

#include "models/subject.h"

namespace tavirel {
class ScheduleViewModel;
}

namespace tavirel::scheduler::v1 {

// Whole or half period: hours count halves, so an even number of weekly
// hours fills whole periods and an odd one leaves a half to share with
// another odd-hour subject of the class.
class AssignmentStrategy {
public:
    explicit AssignmentStrategy(std::shared_ptr<ScheduleViewModel> schedule_vm);

    static bool is_even_subject(const Subject& subject);
    // The continuation's pair: at least 2 hours left gives a whole period;
    // exactly 1 left of an odd-hour subject gives a half.
    static bool should_fill_full_slot(const Subject& subject, int remained_hours);
    static bool should_fill_half_slot(const Subject& subject, int remained_hours);
    // The slot handlers' pair: the parity of what is left alone.
    static bool should_fill_half_slot_s2(int remained_hours);
    static bool should_fill_full_slot_s2(int remained_hours);

    // The class's first open subject, other than the excluded one, whose
    // weekly and remaining hours are both odd.
    std::optional<Subject> find_compatible_half_subject(int classroom_id, int excluding_subject_id);

    const std::shared_ptr<ScheduleViewModel> schedule_vm;
};

}  // namespace tavirel::scheduler::v1
