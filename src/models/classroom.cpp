/*
 * Fills a Classroom from columns 0 to 3, so reordering those columns would misplace values.
 */
#include "models/classroom.h"

namespace tavirel {

Classroom Classroom::from_row(const db::Row& row) {
    Classroom r;
    r.id = row.int_at(0);
    r.grade_id = row.int_at(1);
    r.major_id = row.int_at(2);
    r.name = row.text_at(3);
    return r;
}

}  // namespace tavirel
