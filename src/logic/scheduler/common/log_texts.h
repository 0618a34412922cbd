#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/teacher.h"

// The list forms the scheduler's log lines show.
namespace tavirel::scheduler {

// "[3, 12, 7]".
std::string ids_text(const std::vector<int>& ids);
// "['first last', ...]", each name quoted as a text in the log's own form.
std::string names_text(const std::vector<Teacher>& teachers);
// A stored text as the log lines show it, "" when absent.
inline std::string text_of(const std::optional<std::string>& text) { return text.value_or(""); }
// First name, a blank, last name.
std::string full_name(const Teacher& teacher);

}  // namespace tavirel::scheduler
