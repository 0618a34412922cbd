#pragma once

#include "models/support/json_writer.h"

namespace tavirel {

// One movement of the SMS wallet; every field as received.
struct Transaction {
    json::Json id;
    json::Json type;
    json::Json status;
    json::Json amount;  // toman, a number or a text of digits
    json::Json explanation;
    json::Json created_at;

    // Missing keys give null; an item that is not an object throws
    // std::invalid_argument.
    static Transaction from_api_data(const json::Json& data);

    bool operator==(const Transaction&) const = default;
};

}  // namespace tavirel
