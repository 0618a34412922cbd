#pragma once

#include <string>

#include "utils/loose_value.h"

namespace tavirel {

// The value's text (no value as ""), cut to `max_length` code points with
// "..." behind it when longer; with a limit of 3 or less, cut without dots.
std::string to_str_and_limit(const LooseValue& value, int max_length);

}  // namespace tavirel
