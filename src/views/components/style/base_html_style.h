#pragma once

#include <QString>

namespace tavirel {

// Base CSS of the timetable HTML that Qt's rich-text engine renders.
QString base_html_style(const QString& font_family = QStringLiteral("Vazir FD"));

}  // namespace tavirel
