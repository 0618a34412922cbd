#pragma once

#include "models/support/json_writer.h"

namespace tavirel {

// The account: "user", "account" (identity check) and "wallet" (credit).
json::Json user_profile_api();

}  // namespace tavirel
