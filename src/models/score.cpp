/*
 * Copies one row of seven values into a Score by position, touching the last position before
 * reading any other.
 */
#include "models/score.h"

namespace tavirel {

Score Score::from_row(const db::Row& row) {
    (void)row.at(6);
    Score s;
    s.id = row.int_at(0);
    s.student_id = row.int_at(1);
    s.subject_id = row.int_at(2);
    s.month = row.text_at(3);
    s.score_index = row.int_at(4);
    s.score_value = row.double_at(5);
    s.recorded_at = row.text_at(6);
    return s;
}

}  // namespace tavirel
