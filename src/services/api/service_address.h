#pragma once

#include <optional>
#include <string>

namespace tavirel {

// True for an http or https address with a host: the only kind of address
// from the web service (a payment page, a tutorial link, an installer) that
// the program hands to the browser.
bool is_web_address(const std::string& url);

// Opens such an address in the system's browser. No value on success; the
// reason, in Persian, when the address is of another kind (it is then not
// opened at all) or the browser could not be started.
std::optional<std::string> open_service_address(const std::string& url);

}  // namespace tavirel
