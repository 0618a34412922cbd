#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavirel::id_list {

// Reads a text of ids joined by commas, as the teacher fields hold them
// ("1, 3,x,,5"): each item is trimmed and kept, as an integer in text order,
// when it is made of decimal digits only; duplicates stay and other items
// are skipped. An absent text gives no ids.
std::vector<int> parse(const std::optional<std::string>& text);

// Whether the text holds no characters at all (absent or "").
bool is_blank(const std::optional<std::string>& text);

// The ids joined by "," without blanks.
std::string join(const std::vector<int>& ids);

}  // namespace tavirel::id_list
