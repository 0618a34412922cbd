#pragma once

#include <optional>
#include <string>

#include "models/support/json_writer.h"

namespace tavirel {

// Asks for a payment page for a top-up of `amount` toman; a success carries
// its address in "action".
json::Json charge_wallet_api(int amount, const std::optional<std::string>& next_action = std::nullopt,
                             const std::optional<std::string>& school_code = std::nullopt);

}  // namespace tavirel
