/*
 * Maps one row to a TeacherSubject by position; NULL numbers become 0 and a NULL subject_ids
 * becomes "".
 */
#include "models/teacher_subject.h"

namespace tavirel {

TeacherSubject TeacherSubject::from_row(const db::Row& row) {
    TeacherSubject t;
    t.id = row.int_at(0);
    t.teacher_id = row.int_at(1).value_or(0);
    t.subject_ids = row.text_at(2).value_or("");
    t.allocated_hours = row.int_at(3).value_or(0);
    t.notes = row.text_at(4);
    return t;
}

}  // namespace tavirel
