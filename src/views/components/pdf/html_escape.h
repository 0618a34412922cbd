#pragma once

#include <QString>
#include <optional>
#include <string>

namespace tavirel {

// Record text for a printed page: ampersand, angle brackets and both quotes
// escaped (the apostrophe too, for single-quoted attributes).
QString escape_html(const QString& text);
QString escape_html(const std::optional<std::string>& text);
// The same after its ASCII digits are made Persian (to_farsi_number).
QString farsi_escaped(const QString& text);
QString farsi_escaped(const std::optional<std::string>& text);

}  // namespace tavirel
