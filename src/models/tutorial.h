#pragma once

#include <optional>
#include <string>

#include "models/support/json_writer.h"

namespace tavirel {

// One entry of the tutorial list.
struct Tutorial {
    std::string title;
    std::string content;
    std::string image_url;  // "" when the tutorial has no picture
    std::string link;       // "" when it has no button

    // An absent or empty image_url is kept as "".
    Tutorial(std::string title, std::string content, std::optional<std::string> image_url = std::nullopt,
             std::string link = "");

    // Texts stripped, missing keys "". An "image_url" that is null or empty
    // gives "". A "title", "content" or "link" that is present but not text,
    // an "image_url" that is neither text nor empty, or an item that is not
    // an object throws std::invalid_argument.
    static Tutorial from_api_data(const json::Json& data);

    // {"title", "content", "image_url", "link"} in this order.
    json::Json to_dict() const;

    bool operator==(const Tutorial&) const = default;
};

}  // namespace tavirel
