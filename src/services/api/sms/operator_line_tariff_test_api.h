#pragma once

#include "models/support/json_writer.h"

namespace tavirel {

// The price of one SMS on each line for a wallet balance, in toman.
json::Json tariff_test(int test_amount);

}  // namespace tavirel
