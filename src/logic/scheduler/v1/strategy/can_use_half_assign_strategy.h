#pragma once

#include <optional>

#include "models/school.h"

namespace tavirel::scheduler::v1 {

// Half-period mode: every school except an elementary one (stage 1) may give
// the two halves of a period to two different subjects. No school: false.
bool can_use_half_assign_strategy(const std::optional<School>& school);

}  // namespace tavirel::scheduler::v1
