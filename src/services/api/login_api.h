#pragma once

#include <string>

#include "models/school.h"
#include "models/support/json_writer.h"

namespace tavirel {

// Has the service send a one-time code to the school manager's mobile.
json::Json login_api(const School& school);
// Checks the code the user typed; a success carries the login "token".
json::Json verify_otp_api(const School& school, const std::string& otp);

}  // namespace tavirel
