#pragma once

#include <QString>

namespace tavirel {

// CSS of the timetable HTML, placed after base_html_style().
QString schedule_table_style();

}  // namespace tavirel
