#pragma once

#include "utils/loose_value.h"

namespace tavirel {

// 0 or 1 for a loosely typed flag: a one-value row counts as its value;
// true, a non-zero integer, the texts "1", "true", "yes", "on" (trimmed, any
// case), and any other non-empty, non-zero value give 1.
int to_int_bool(const LooseValue& value);

}  // namespace tavirel
