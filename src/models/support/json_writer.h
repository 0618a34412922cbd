#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tavirel::json {

using Json = nlohmann::ordered_json;

// The stored JSON form: ", " and ": " between items (or the given indent,
// with "," at line ends), non-ASCII characters written as themselves, reals
// in the shortest form with ".0" on whole values.
std::string dump(const Json& value, int indent = -1);

// Parses JSON text; the absent value when the text is not JSON.
std::optional<Json> parse(const std::string& text);

}  // namespace tavirel::json
