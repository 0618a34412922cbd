/*
 * Converts an SmsPattern to and from a JSON object, handing each entry of the variables list to
 * PatternVariable. The constructor decides what counts as a list of variables, so from_dict and
 * direct construction obey the same rule.
 */
#include "models/sms_pattern.h"

#include <stdexcept>

#include "models/support/reply_values.h"

namespace tavirel {

SmsPattern::SmsPattern(json::Json pattern_code, json::Json pattern_text, json::Json description,
                       json::Json tag, const json::Json& vars)
    : pattern_code(std::move(pattern_code)),
      pattern_text(std::move(pattern_text)),
      description(std::move(description)),
      tag(std::move(tag)) {
    if (reply::is_empty(vars)) return;
    // Tested before the loop, since a JSON object can be iterated too and its values would pass
    // for list items.
    if (!vars.is_array()) reply::malformed("\"variables\" is not a list");
    for (const auto& v : vars) variables.push_back(PatternVariable::from_dict(v));
}

SmsPattern SmsPattern::from_dict(const json::Json& dict) {
    reply::require_object(dict, "SmsPattern");
    using reply::as_received;
    return SmsPattern(as_received(dict, "pattern_code"), as_received(dict, "pattern_text"),
                      as_received(dict, "description"), as_received(dict, "tag"),
                      as_received(dict, "variables"));
}

json::Json SmsPattern::to_dict() const {
    // Starts as an array so that a pattern without variables gives [] rather than null.
    json::Json vars = json::Json::array();
    for (const auto& v : variables) vars.push_back(v.to_dict());
    json::Json out = json::Json::object();
    out["pattern_code"] = pattern_code;
    out["pattern_text"] = pattern_text;
    out["description"] = description;
    out["tag"] = tag;
    out["variables"] = std::move(vars);
    return out;
}

}  // namespace tavirel
