#pragma once

#include <QString>

namespace tavirel {

// Data files of the installation are named relative to the working directory
// ("views/assets/images/logo.png"). A file found there wins; otherwise the
// copy compiled into the program (":/views/assets/...") is used, so the
// program also works when started from another folder. When neither exists
// the absolute path of the missing file is returned.
QString asset_path(const QString& relative_path);

inline constexpr const char* kVazirFontPath = "views/assets/fonts/Vazir-FD.ttf";
inline constexpr const char* kLogoPath = "views/assets/images/logo.png";
inline constexpr const char* kEmptyDataIconPath = "views/assets/images/empty_data_icon.png";
inline constexpr const char* kDefaultPhotoPath = "views/assets/images/default_photo.png";

}  // namespace tavirel
