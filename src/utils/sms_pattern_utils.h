#pragma once

#include <QColor>
#include <map>
#include <string>

#include "models/support/json_writer.h"

namespace tavirel {

// The Persian label of each known key of an SMS pattern's %key% variables.
const std::map<std::string, std::string>& PLACEHOLDER_MAP();

// Every %key% as "{label}" (the key itself when it has no label).
std::string humanize_pattern_placeholders(const std::string& pattern_text);
// Every %key% as " value " (from `variables`, an object; a number in its
// decimal form), or as " {label} " when the map lacks the key; then runs of
// white space folded to one blank and the ends trimmed.
std::string render_pattern(const std::string& pattern_text, const json::Json& variables = nullptr);

// The Persian label of a sent message's status code, else the code itself.
std::string _get_status_label(const std::string& status);
// The text colour of a status code, or of a delivery report's Persian status
// text; black for anything else.
QColor _get_status_color(const std::string& status);

}  // namespace tavirel
