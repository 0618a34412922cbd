#pragma once

#include <QString>

namespace tavirel {

// Rules that the student reports' style sheets share.

// The row of facts under a report's title.
QString student_info_row_css();
// The student's photo beside the header.
QString student_photo_css();
// The time the report was printed.
QString print_time_css();

}  // namespace tavirel
