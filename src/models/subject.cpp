/*
 * Copies nine values of a row into a Subject; the initial 2 in hours and difficulty_level is
 * overwritten even by an absent value.
 */
#include "models/subject.h"

namespace tavirel {

Subject Subject::from_row(const db::Row& row) {
    Subject s;
    s.id = row.int_at(0);
    s.stage_id = row.int_at(1);
    s.major_id = row.int_at(2);
    s.name = row.text_at(3);
    s.hours = row.int_at(4);
    s.is_specialized = row.bool_at(5).value_or(false);
    s.difficulty_level = row.int_at(6);
    s.study_major_priorities = row.text_at(7);
    s.applicable_grades = row.text_at(8);
    return s;
}

}  // namespace tavirel
