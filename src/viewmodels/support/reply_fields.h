#pragma once

#include <QString>
#include <optional>

#include "models/support/json_writer.h"

namespace tavirel::reply_fields {

// Whether the reply's "status" is exactly the text "success".
bool status_is_success(const json::Json& reply);
// The reply's "message" as text, or "خطایی رخ داده است." without one.
QString message_or_default(const json::Json& reply);
// Why a reply of the {"status", "message", "data"} kind is no success:
// `not_an_object` for a reply that is not an object, its message (or the
// default) when its status is not "success"; nothing for a success.
std::optional<QString> failure_of(const json::Json& reply, const QString& not_an_object);
// A reply value as text: a text as it is, null as "", anything else as JSON.
QString text_of(const json::Json& value);

}  // namespace tavirel::reply_fields
