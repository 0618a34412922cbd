#pragma once

#include <optional>
#include <string>

namespace tavirel {

// This installation's referrer code, read anew at every call; no value when
// there is none.
std::optional<std::string> referrer_code();

}  // namespace tavirel
