#pragma once

#include <QString>

namespace tavirel {

// The printable class, teacher and student timetable views.
QString get_global_multy_schedule_view();

}  // namespace tavirel
