#pragma once

#include <vector>

#include "models/pattern_variable.h"
#include "models/support/json_writer.h"

namespace tavirel {

// One SMS pattern the service has approved: sent by its code with a value
// for each variable. Absent texts are null.
struct SmsPattern {
    json::Json pattern_code;
    json::Json pattern_text;  // variables written as %key%
    json::Json description;   // the name the choosers offer
    json::Json tag;           // category word, such as "تولد"
    std::vector<PatternVariable> variables;

    // `variables` is a list of variable objects; an empty value (null, "",
    // [], false, 0) gives no variables. Anything else that is not a list of
    // objects throws std::invalid_argument.
    SmsPattern(json::Json pattern_code, json::Json pattern_text, json::Json description, json::Json tag,
               const json::Json& variables = nullptr);

    // Missing keys give null; an argument that is not an object throws
    // std::invalid_argument.
    static SmsPattern from_dict(const json::Json& dict);
    // {"pattern_code", "pattern_text", "description", "tag", "variables"}.
    json::Json to_dict() const;

    bool operator==(const SmsPattern&) const = default;
};

}  // namespace tavirel
