#pragma once

#include <string>

#include "models/support/json_writer.h"

namespace tavirel {

// Uploads the picture of the stamped request letter with the manager's
// identity for the SMS panel.
json::Json verify_identity_api(const std::string& id_card_image_path, const std::string& name,
                               const std::string& address, const std::string& national_code);

}  // namespace tavirel
