#pragma once

#include <optional>
#include <string>

#include "database/sqlite_connection.h"

namespace tavirel::repo {

// A loosely written grade or major name made comparable: every "دوره" is
// removed (also inside a word), the ends trimmed and every run of Unicode
// white space made one blank. Letter forms, digits and case stay as written;
// the zero-width non-joiner is not white space and stays.
std::string normalize_fuzzy_name(const std::string& text);

// The lowest-id row of the table whose name contains the normalised text
// literally (LIKE with the wildcards escaped: the text is a file's header
// value, not something typed as a search). A text that is empty once
// normalised matches nothing, so it never picks an arbitrary row.
std::optional<db::Row> fuzzy_name_lookup(const std::string& table, const std::string& normalized);

}  // namespace tavirel::repo
