#pragma once

#include <string>

#include "models/support/json_writer.h"

namespace tavirel {

// The automatic birthday SMS of a school: its status, switching it on for
// the given students, and switching it off. The school code becomes one
// path segment of its own, whatever it holds.
json::Json load_birthday_status_api(const std::string& school_code);
// A school without a code of its own is registered under its id (a number).
json::Json enable_birthday_api(const std::string& pattern_code, int hour, const json::Json& school_code,
                               const json::Json& students);
json::Json disable_birthday_api(const std::string& school_code);

}  // namespace tavirel
