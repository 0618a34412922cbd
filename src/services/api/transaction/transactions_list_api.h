#pragma once

#include "models/support/json_writer.h"

namespace tavirel {

// One page of the wallet's transactions, sent as form fields.
json::Json transactions_list_api(int page = 1, int per_page = 15);

}  // namespace tavirel
