/*
 * Declares the call that fetches the tutorials as JSON.
 */
#pragma once

#include "models/support/json_writer.h"

namespace tavirel {

json::Json load_tutorials_api();

}  // namespace tavirel
