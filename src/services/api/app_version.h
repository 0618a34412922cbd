#pragma once

#include "models/support/json_writer.h"

namespace tavirel {

// The latest published version of the program.
json::Json check_app_version();

}  // namespace tavirel
