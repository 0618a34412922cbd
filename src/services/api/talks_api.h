#pragma once

#include <string>

#include "models/support/json_writer.h"

namespace tavirel {

// The support conversation: one page of messages (1 = the latest), and a
// new message, which travels in the query string.
json::Json talk_list(int page = 1);
json::Json talk_send(const std::string& content);

}  // namespace tavirel
