#pragma once

#include <QString>

namespace tavirel {

// Rules that the student reports' style sheets share.

// The row of facts under a report's title.
QString student_info_row_css();
// The student's photo beside the header: a bordered 2 cm by 3 cm box, also
// when the photo is missing and only its alternative text shows (an inline
// block keeps that size in a page with a doctype too, where a plain inline
// image that does not load shrinks to its text).
QString student_photo_css();
// The time the report was printed.
QString print_time_css();

}  // namespace tavirel
