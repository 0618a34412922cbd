#pragma once

#include <optional>
#include <string>

namespace tavirel {

// "اول" ... "دوازدهم" for 1-12; any other number as its decimal digits.
std::string grade_number_to_name(long long grade_number);
// A comma-separated list of grade numbers as their names joined by "، ";
// "—" for no value or the empty text.
std::string translate_applicable_grades(const std::optional<std::string>& grade_str);
std::string translate_applicable_grades(const char* grade_str);

}  // namespace tavirel
