#pragma once

#include "models/school.h"
#include "models/support/json_writer.h"

namespace tavirel {

// Registers the school record with the service. Nothing calls it.
json::Json send_school_info(const School& school);

}  // namespace tavirel
