#pragma once

#include <QString>

namespace tavirel {

// CSS of the report card, with the embedded font; the analysis starts a new page.
QString get_student_score_report_style();

}  // namespace tavirel
