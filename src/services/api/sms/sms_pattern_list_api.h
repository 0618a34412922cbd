#pragma once

#include "models/support/json_writer.h"

namespace tavirel {

// The approved SMS patterns (an array).
json::Json load_sms_pattern_list_api();

}  // namespace tavirel
