#pragma once

#include <string>

namespace tavirel {

// Persian labels of a wallet transaction's type and status; "نامشخص" for
// anything not listed.
std::string get_type_label(const std::string& transaction_type);
std::string get_status_label(const std::string& status);

}  // namespace tavirel
