#include "models/attendance.h"

namespace tavirel {

Attendance Attendance::from_row(const db::Row& row) {
    (void)row.at(6);  // a row of fewer than seven values is refused up front
    Attendance a;
    a.id = row.int_at(0);
    a.student_id = row.int_at(1);
    a.month = row.text_at(2);
    a.day = row.int_at(3);
    a.is_absent = row.bool_at(4).value_or(false);
    a.is_justified = row.bool_at(5).value_or(false);
    a.note = row.text_at(6);
    return a;
}

}  // namespace tavirel
