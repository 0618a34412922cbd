#pragma once

#include "models/support/json_writer.h"

namespace tavirel {

// Per-number delivery of one sent SMS; `sms_id` is the "id" of an archive item.
json::Json delivery_report_api(const json::Json& sms_id);

}  // namespace tavirel
