#pragma once

#include <QString>
#include <string>

#include "models/support/json_writer.h"

namespace tavirel {

// A reply value as plain text: a text as it is, a whole number in decimal
// digits, a real in its shortest form, true/false as "True"/"False", null as
// "None", lists and objects as their JSON.
std::string json_text(const json::Json& value);
QString json_qtext(const json::Json& value);

}  // namespace tavirel
