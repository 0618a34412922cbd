#pragma once

#include <QString>

namespace tavirel {

// The four message levels of toasts and message cards.
namespace message_levels {
inline constexpr const char* info = "info";
inline constexpr const char* warning = "warning";
inline constexpr const char* error = "error";
inline constexpr const char* success = "success";
}  // namespace message_levels

struct LevelColors {
    QString background;
    QString border;
};

// Colours of a level; any other text gets grey (#eee on #999).
LevelColors level_colors(const QString& level);

// The selector-less sheet of a toast or card of that level.
QString level_stylesheet(const QString& level, int padding_px);

}  // namespace tavirel
