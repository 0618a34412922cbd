/*
 * Copies five columns by position into an ExamSchedule, once the last index has shown the row long
 * enough.
 */
#include "models/exam/exam_schedule/exam_schedule.h"

namespace tavirel {

ExamSchedule ExamSchedule::from_row(const db::Row& row) {
    (void)row.at(4);
    ExamSchedule s;
    s.id = row.int_at(0);
    s.title = row.text_at(1);
    s.description = row.text_at(2);
    s.created_at = row.text_at(3);
    s.major_id = row.int_at(4);
    return s;
}

}  // namespace tavirel
