/*
 * Maps a level's name to a background and a border colour and writes them into a style sheet with
 * the given padding.
 */
#include "views/components/message_level.h"

namespace tavirel {

LevelColors level_colors(const QString& level) {
    // The match is exact and case-sensitive, so "Info" falls through to the grey pair.
    if (level == QLatin1String(message_levels::info)) return {"#d9edf7", "#31708f"};
    if (level == QLatin1String(message_levels::warning)) return {"#fcf8e3", "#8a6d3b"};
    if (level == QLatin1String(message_levels::error)) return {"#f2dede", "#a94442"};
    if (level == QLatin1String(message_levels::success)) return {"#dff0d8", "#3c763d"};
    return {"#eee", "#999"};
}

QString level_stylesheet(const QString& level, int padding_px) {
    const LevelColors c = level_colors(level);
    // For "error" and 10 this gives background #f2dede, border #a94442 and padding 10px.
    return QStringLiteral(
               "background-color: %1;\n"
               "border: 1px solid %2;\n"
               "border-radius: 8px;\n"
               "padding: %3px;\n"
               "font-size: 13px;")
        .arg(c.background, c.border, QString::number(padding_px));
}

}  // namespace tavirel
