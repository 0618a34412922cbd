/*
 * Carries a pattern variable between a JSON object and a record, keeping each value's JSON kind
 * unconverted.
 */
#include "models/pattern_variable.h"

#include "models/support/reply_values.h"

namespace tavirel {

// Inside std::move these names mean the parameters, not the fields.
PatternVariable::PatternVariable(json::Json key, json::Json label, json::Json max_len)
    : key(std::move(key)), label(std::move(label)), max_len(std::move(max_len)) {}

PatternVariable PatternVariable::from_dict(const json::Json& dict) {
    reply::require_object(dict, "PatternVariable");
    // max_len is passed explicitly, so the constructor's default of 20 never applies here.
    return PatternVariable(reply::as_received(dict, "key"), reply::as_received(dict, "label"),
                           reply::as_received(dict, "max_len"));
}

json::Json PatternVariable::to_dict() const {
    json::Json out = json::Json::object();
    out["key"] = key;
    out["label"] = label;
    out["max_len"] = max_len;
    return out;
}

}  // namespace tavirel
