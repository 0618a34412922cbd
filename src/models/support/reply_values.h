#pragma once

#include <string>

#include "models/support/json_writer.h"

// Helpers of the records built from web-service reply objects.
namespace tavirel::reply {

// Removes leading and trailing Unicode white space (the zero-width
// non-joiner is not white space and stays).
std::string strip(const std::string& text);

// True for the values that count as "nothing": null, false, zero, the empty
// text, an empty list and an empty object.
bool is_empty(const json::Json& value);

// The member under `key`, or nullptr when the object lacks it.
const json::Json* member(const json::Json& object, const char* key);

// What a user reads when a reply (or its cached copy) is not what was
// asked for.
inline constexpr const char* malformed_reply = "پاسخ سرور ساختار درستی ندارد.";

// Logs what was wrong with the reply and throws std::invalid_argument with
// `malformed_reply`: the user reads Persian, the log keeps the details.
[[noreturn]] void malformed(const std::string& detail);

// Throws as `malformed` unless `value` is an object.
void require_object(const json::Json& value, const char* record);

// The text under `key`, stripped; `fallback` when the key is missing.
// Throws std::invalid_argument when the key holds anything but text (null
// included).
std::string stripped_text(const json::Json& object, const char* key, const char* fallback = "");

// The member under `key` as received; null when the key is missing.
json::Json as_received(const json::Json& object, const char* key);

}  // namespace tavirel::reply
