/*
 * Builds an Sms and converts it to and from its dictionary form. One table of names serves both
 * directions: to_dict pairs it with the fields by position, and from_dict checks incoming keys
 * against it. from_dict ends in the constructor, so the rule for empty recipients applies there
 * too.
 */
#include "models/sms.h"

#include <stdexcept>

#include "models/support/reply_values.h"

namespace tavirel {

namespace {

// The order must match the pointers in to_dict; a name moved here alone would label another
// field's value.
constexpr const char* kFields[] = {"id",      "recipients", "operator_line", "message",   "status",
                                   "sent_at", "created_at", "updated_at",    "server_id", "numbers_count"};

}  // namespace

// The emptiness test reads the parameter, and its result is settled before the chosen branch moves
// from it.
Sms::Sms(json::Json id, json::Json recipients, json::Json operator_line, json::Json message,
         json::Json status, json::Json sent_at, json::Json created_at, json::Json updated_at,
         json::Json server_id, json::Json numbers_count)
    : id(std::move(id)),
      recipients(reply::is_empty(recipients) ? json::Json::array() : std::move(recipients)),
      operator_line(std::move(operator_line)),
      message(std::move(message)),
      status(std::move(status)),
      sent_at(std::move(sent_at)),
      created_at(std::move(created_at)),
      updated_at(std::move(updated_at)),
      server_id(std::move(server_id)),
      numbers_count(std::move(numbers_count)) {}

json::Json Sms::to_dict() const {
    const json::Json* values[] = {&id,      &recipients, &operator_line, &message,   &status,
                                  &sent_at, &created_at, &updated_at,    &server_id, &numbers_count};
    json::Json out = json::Json::object();
    for (std::size_t i = 0; i < std::size(kFields); ++i) out[kFields[i]] = *values[i];
    return out;
}

Sms Sms::from_dict(const json::Json& dict) {
    reply::require_object(dict, "Sms");
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        bool known = false;
        for (auto f : kFields) known = known || it.key() == f;
        if (!known) reply::malformed("Sms has no field \"" + it.key() + "\"");
    }
    // A default-built Sms supplies the fallbacks, so a missing status becomes "draft" without
    // repeating that value here.
    Sms defaults;
    auto take = [&](const char* key, const json::Json& fallback) {
        const auto* v = reply::member(dict, key);
        return v ? *v : fallback;
    };
    return Sms(take("id", defaults.id), take("recipients", nullptr),
               take("operator_line", defaults.operator_line), take("message", defaults.message),
               take("status", defaults.status), take("sent_at", defaults.sent_at),
               take("created_at", defaults.created_at), take("updated_at", defaults.updated_at),
               take("server_id", defaults.server_id), take("numbers_count", defaults.numbers_count));
}

}  // namespace tavirel
