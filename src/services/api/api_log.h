#pragma once

#include <string>

namespace tavirel {

// The web layer's one way to write a log line, to the logger "web" (which
// writes to standard error unless something else configured it first).
// Every line first passes through redact_secrets, so that no token,
// one-time code or password can reach a log. Never throws.
void api_log(const std::string& line, int level = 20 /* INFO */) noexcept;

// The text with the values of secret fields masked as "***": JSON members
// and query or form fields named token, access_token, refresh_token, otp or
// password, and "Bearer" credentials.
std::string redact_secrets(const std::string& text);

}  // namespace tavirel
