#pragma once

#include "models/support/json_writer.h"

namespace tavirel {

// The sender lines with their prices (an array).
json::Json load_operator_line_list();

}  // namespace tavirel
