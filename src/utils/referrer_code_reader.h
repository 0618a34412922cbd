#pragma once

#include <optional>
#include <string>

namespace tavirel {

// The installation's referrer code: the text of
// "views/assets/referrer/referrer_code.txt" (relative to the working
// folder) without white space at its ends, read afresh on every call; no
// value when the file is missing or cannot be read as UTF-8 text.
std::optional<std::string> read_referrer_code();

inline constexpr const char* REFERRER_CODE_FILE = "views/assets/referrer/referrer_code.txt";

}  // namespace tavirel
