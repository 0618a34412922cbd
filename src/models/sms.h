#pragma once

#include "models/support/json_writer.h"

namespace tavirel {

// One message of the sent-SMS archive; every field as the service gave it.
// The SMS view-model fills it from an archive item and caches it in its
// dictionary form.
struct Sms {
    json::Json id;
    json::Json recipients;
    json::Json operator_line;
    json::Json message;
    json::Json status;
    json::Json sent_at;
    json::Json created_at;
    json::Json updated_at;
    json::Json server_id;
    json::Json numbers_count;

    // Empty recipients (null, false, zero, "", [] or {}) become a new empty
    // list; everything else is kept as given.
    explicit Sms(json::Json id = nullptr, json::Json recipients = nullptr, json::Json operator_line = nullptr,
                 json::Json message = nullptr, json::Json status = "draft", json::Json sent_at = nullptr,
                 json::Json created_at = nullptr, json::Json updated_at = nullptr,
                 json::Json server_id = nullptr, json::Json numbers_count = nullptr);

    // An object with the ten field names, in field order.
    json::Json to_dict() const;
    // Each entry fills the field of its name; a missing entry takes the
    // constructor's default. An entry under any other name, or a value that
    // is not an object, throws std::invalid_argument.
    static Sms from_dict(const json::Json& dict);

    bool operator==(const Sms&) const = default;
};

}  // namespace tavirel
