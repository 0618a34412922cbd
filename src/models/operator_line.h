#pragma once

#include <optional>
#include <string>

#include "models/support/json_writer.h"

namespace tavirel {

// One SMS sender line with its tariff.
struct OperatorLine {
    json::Json line;                         // "name": the line a free-text SMS is sent from
    json::Json type;                         // "type"
    json::Json server_id;                    // "line_id_by_provider"
    json::Json price;                        // "tariffs" -> "toman"; null without them
    std::optional<std::string> description;  // the tariff sentence

    // A "tariffs" that is present but not an object (null included), or an
    // item that is not an object, throws std::invalid_argument.
    static OperatorLine from_api_data(const json::Json& data);

    bool operator==(const OperatorLine&) const = default;
};

}  // namespace tavirel
