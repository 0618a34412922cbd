#pragma once

#include <functional>
#include <string>

namespace tavirel {

// The web layer's one way to write a log line. Every line first passes
// through redact_secrets, so that no token, one-time code or password can
// reach a log, whoever writes it. Never throws.
void api_log(const std::string& line) noexcept;

// The text with the values of secret fields masked as "***": JSON members
// and query or form fields named token, access_token, refresh_token, otp or
// password, and "Bearer" credentials.
std::string redact_secrets(const std::string& text);

// Where the lines go (standard output when none is set); tests capture them.
void set_api_log_sink(std::function<void(const std::string&)> sink);

}  // namespace tavirel
