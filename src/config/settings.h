#pragma once

#include <string>

namespace tavirel::config {

// Values that an installation may change. Each has a compiled-in default,
// can be set in "settings.ini" in the data folder (section [settings]) and,
// for tests, by the environment variable TAVIREL_<KEY IN CAPITALS>, which
// wins over the file.
namespace setting_keys {
inline constexpr const char* api_base = "api_base";  // web service, scheme and host
inline constexpr const char* ntp_host = "ntp_host";  // network time server
inline constexpr const char* ntp_port = "ntp_port";
inline constexpr const char* photo_base = "photo_base";              // student-photo service
inline constexpr const char* passphrase = "passphrase";              // key of the encrypted local values
inline constexpr const char* product_url = "product_url";            // the product's web address
inline constexpr const char* support_email = "support_email";        // printed in the score books
inline constexpr const char* support_phone = "support_phone";        // printed in the score books
inline constexpr const char* solver_backend = "solver_backend";      // "gecode" or "cbc"
inline constexpr const char* default_sms_line = "default_sms_line";  // sender line of pattern SMS
inline constexpr const char* support_number = "support_number";      // where support takes request forms
inline constexpr const char* exam_analysis_info_url =
    "exam_analysis_info_url";  // the exam-analysis tool's page
}  // namespace setting_keys

// The current value of a setting; the default when it is set nowhere.
std::string setting(const std::string& key);
// The compiled-in default of a known setting, or "" for an unknown key.
std::string setting_default(const std::string& key);
// Writes a value into the settings file of the data folder.
void set_setting(const std::string& key, const std::string& value);

}  // namespace tavirel::config
