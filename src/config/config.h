#pragma once

#include <optional>
#include <string>

namespace tavirel::config {

inline constexpr const char* APP_NAME = "Tavirel";
// Version code of this build, sent with the login requests and compared with
// the latest version the web service reports.
inline constexpr int installed_app_version = 16;

// The data folder: APPDATA/Tavirel when APPDATA is set, else the platform's
// per-user data folder joined with Tavirel. Computed on first use.
std::string app_data_dir();
std::string db_path_main();
std::string db_path_aux();
std::string log_path();

// Creates the data folder with its parents; false when it cannot be made.
bool ensure_app_data_dir();

// Computes the folders again from the environment (tests point APPDATA at a
// fresh temporary folder and call this).
void reload();

}  // namespace tavirel::config
