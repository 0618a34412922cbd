#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/support/json_writer.h"

namespace tavirel::api_values {

// An absent value travels as null (an empty value in a query string).
template <class T>
json::Json or_null(const std::optional<T>& v) {
    return v ? json::Json(*v) : json::Json();
}

}  // namespace tavirel::api_values
