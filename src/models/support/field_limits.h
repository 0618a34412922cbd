#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tavirel {

struct Student;
struct Teacher;

// The most characters a stored value of each kind can hold: far beyond any
// real name, code or number, so that only a damaged or crafted value is
// refused. One name of millions of characters makes every list that shows
// it slow and huge.
namespace field_limits {

inline constexpr std::size_t name = 200;   // given, family and father's names, titles, class names
inline constexpr std::size_t code = 50;    // national codes
inline constexpr std::size_t number = 50;  // phone numbers and dates
inline constexpr std::size_t text = 5000;  // address, health, notes

// "«نام خانوادگی» بیش از 200 نویسه است" when `value` holds more than
// `limit` characters (code points); none otherwise.
std::optional<std::string> too_long(const char* label, const std::optional<std::string>& value,
                                    std::size_t limit);

// The reason for the first field of the record past its limit; none when
// every field fits.
std::optional<std::string> first_too_long(const Student& student);
std::optional<std::string> first_too_long(const Teacher& teacher);

}  // namespace field_limits
}  // namespace tavirel
