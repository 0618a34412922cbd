#pragma once

#include "models/support/json_writer.h"

namespace tavirel {

// One message of the support conversation; every field as received. A
// sender_id of 1 marks the support side.
struct Talk {
    json::Json id;
    json::Json sender_id;
    json::Json receiver_id;
    json::Json content;
    json::Json status;
    json::Json created_at;

    Talk(json::Json id, json::Json sender_id, json::Json receiver_id, json::Json content, json::Json status,
         json::Json created_at);

    // Missing keys give null; an item that is not an object throws
    // std::invalid_argument.
    static Talk from_api_data(const json::Json& data);

    bool operator==(const Talk&) const = default;
};

}  // namespace tavirel
