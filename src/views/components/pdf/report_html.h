#pragma once

#include <QString>
#include <cstdint>

#include "models/support/json_writer.h"

// Small pieces the reports build their pages from records given as JSON.
namespace tavirel::report_html {

// A JSON text value as text; "" for null or another kind.
QString text(const json::Json& value);
// A JSON whole number; 0 for null or another kind.
std::int64_t amount(const json::Json& value);
// The member's value, or null when the object lacks it.
const json::Json& member(const json::Json& object, const char* key);
// The text escaped; "-" when it is empty.
QString escaped_or_dash(const json::Json& value);

}  // namespace tavirel::report_html
