#pragma once

#include "models/support/json_writer.h"

namespace tavirel {

// Every SMS the school has sent.
json::Json load_sms_archive_api();

}  // namespace tavirel
