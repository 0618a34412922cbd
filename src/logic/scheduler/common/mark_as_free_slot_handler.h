#pragma once

#include <memory>

#include "models/classroom.h"

namespace tavirel {
class ScheduleViewModel;
}

namespace tavirel::scheduler {

// At the end of a class: leaves open as many empty halves as the class still
// needs, the earliest of the week, and locks every further one as free time.
// Without half periods a lesson fills a whole period from its first half, so
// only first halves of empty periods are kept, and a locked period is locked
// in both halves; the empty second half beside a lesson is left alone.
class MarkAsFreeSlotHandler {
public:
    explicit MarkAsFreeSlotHandler(std::shared_ptr<ScheduleViewModel> schedule_vm,
                                   bool can_use_half_assign_strategy = true);

    // True when at least one half was locked.
    bool handle(const Classroom& classroom);

    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const bool can_use_half_assign_strategy;

private:
    bool handle_whole_periods(const Classroom& classroom);
};

}  // namespace tavirel::scheduler
