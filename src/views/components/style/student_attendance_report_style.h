#pragma once

#include <QString>

namespace tavirel {

// CSS of the absence reports, with the embedded font.
QString get_student_attendance_report_style();

}  // namespace tavirel
