/*
 * Decides by the school's stage alone, after ruling out a missing school.
 */
#include "logic/scheduler/v1/strategy/can_use_half_assign_strategy.h"

namespace tavirel::scheduler::v1 {

bool can_use_half_assign_strategy(const std::optional<School>& school) {
    if (!school) return false;
    return school->stage_id != 1;
}

}  // namespace tavirel::scheduler::v1
