#pragma once

#include <string>

#include "models/support/json_writer.h"

namespace tavirel {

// The latest version the web service publishes.
struct AppVersion {
    std::string version_name;
    int version_code = 0;
    std::string changelog;
    std::string download_link;
    json::Json created_at;  // as received, not parsed
    json::Json updated_at;
    json::Json id;

    // Missing keys give "", 0 and null. The texts are stripped; a text key
    // holding anything but text, a version code that is not a whole number,
    // or an item that is not an object throws std::invalid_argument.
    static AppVersion from_api_data(const json::Json& data);

    // The version code of a reply value: an integer as it is, a real cut
    // toward zero, a text of decimal digits with an optional sign and outer
    // white space; anything else throws std::invalid_argument.
    static int whole_number(const json::Json& value);

    bool operator==(const AppVersion&) const = default;
};

}  // namespace tavirel
