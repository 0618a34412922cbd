#pragma once

#include <string>

#include "models/school.h"
#include "models/support/json_writer.h"

namespace tavirel {

// Has a code sent to the manager's mobile to reset the app lock, and checks it.
json::Json look_reset_api(const School& school);
json::Json verify_look_reset_otp_api(const School& school, const std::string& otp);

}  // namespace tavirel
