/*
 * Copies eight columns by position into a DisciplineStep, touching the last one first so that a
 * short row is refused before any copying.
 */
#include "models/discipline_step.h"

namespace tavirel {

DisciplineStep DisciplineStep::from_row(const db::Row& row) {
    (void)row.at(7);
    DisciplineStep d;
    d.id = row.int_at(0);
    d.student_id = row.int_at(1);
    d.title = row.text_at(2);
    d.description = row.text_at(3);
    d.note = row.text_at(4);
    d.completed_at = row.text_at(5);
    d.recorded_at = row.text_at(6);
    d.step = row.int_at(7);
    return d;
}

}  // namespace tavirel
