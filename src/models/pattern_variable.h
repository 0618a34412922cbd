#pragma once

#include "models/support/json_writer.h"

namespace tavirel {

// One variable of an approved SMS pattern. The fields keep whatever kind of
// value the service sent; absent is null.
struct PatternVariable {
    json::Json key;    // its place in the text, as %key%
    json::Json label;  // caption of its input
    json::Json max_len;

    PatternVariable(json::Json key, json::Json label, json::Json max_len = 20);

    // A missing key gives null (a missing "max_len" too, not 20); an
    // argument that is not an object throws std::invalid_argument.
    static PatternVariable from_dict(const json::Json& dict);
    // {"key", "label", "max_len"} in this order.
    json::Json to_dict() const;

    bool operator==(const PatternVariable&) const = default;
};

}  // namespace tavirel
