#pragma once

#include <string>
#include <string_view>

namespace tavirel::text {

// The text with every Persian (U+06F0-U+06F9) and Arabic-Indic
// (U+0660-U+0669) digit replaced by the ASCII digit of the same value, so
// that numbers typed or exported in either script read as numbers.
std::string to_ascii_digits(std::string_view utf8);

}  // namespace tavirel::text
