#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/support/json_writer.h"

namespace tavirel {

// Sends a free-text or pattern SMS. Every one of the eleven keys of the body
// is sent, an absent one as null; no numbers send an empty list.
json::Json send_sms(const std::string& operator_line, const std::string& message,
                    const std::optional<std::vector<std::string>>& numbers = std::nullopt,
                    const std::optional<std::string>& recipient_type = std::nullopt,
                    std::optional<int> start_index = std::nullopt,
                    std::optional<int> end_index = std::nullopt, const json::Json& directory_id = nullptr,
                    const std::optional<std::string>& sms_type = std::nullopt,
                    const std::optional<std::string>& pattern_code = std::nullopt,
                    const json::Json& pattern_variables = nullptr,
                    const std::string& send_from_app = "Tavirel_windows");

}  // namespace tavirel
