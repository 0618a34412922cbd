#pragma once

#include <QString>
#include <optional>

namespace tavirel {

// Options of a push-button sheet. A passed background beats the kind; a size
// preset (compact first, then small) replaces padding and minimum sizes.
struct ButtonStyleOptions {
    std::optional<QString> background_color = std::nullopt;
    QString font_color = QStringLiteral("white");
    QString padding = QStringLiteral("8px 16px");
    int min_width = 30;
    int min_height = 20;
    bool bold = true;
    std::optional<QString> type = std::nullopt;
    bool small = false;
    bool compact = false;
};

// The style sheet of one push button, e.g. button_style({.type = "accept", .compact = true}).
QString button_style(const ButtonStyleOptions& options = {});
// Shorthand for the common case of a kind alone.
QString button_style(const QString& type);

}  // namespace tavirel
