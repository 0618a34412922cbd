#pragma once

#include <memory>
#include <optional>

#include "models/schedule.h"

namespace tavirel {
class ScheduleViewModel;
}

namespace tavirel::scheduler::v1 {

// The one door through which the greedy generator writes a cell: both halves
// at once, the cell's forbidden flags as they are, committed at once. Without
// half periods a lesson lives in the first half and the second is emptied.
class ScheduleUpdater {
public:
    ScheduleUpdater(std::shared_ptr<ScheduleViewModel> schedule_vm, bool can_use_half_assign_strategy);

    // A half given no value is stored empty, whatever it held.
    void update(const Schedule& entry, std::optional<int> subject_id_1, std::optional<int> subject_id_2,
                std::optional<int> teacher_id_1 = std::nullopt,
                std::optional<int> teacher_id_2 = std::nullopt);

    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const bool can_use_half_assign_strategy;
};

}  // namespace tavirel::scheduler::v1
