#pragma once

#include <QString>

namespace tavirel {

// CSS of the exam attendance lists, with the embedded font; the head repeats on every page.
QString get_exam_seat_number_attendance_style();

}  // namespace tavirel
