/*
 * Copies seven columns by position into an ExamScheduleItem, after a length check through the last
 * index.
 */
#include "models/exam/exam_schedule/exam_schedule_item.h"

namespace tavirel {

ExamScheduleItem ExamScheduleItem::from_row(const db::Row& row) {
    (void)row.at(6);
    ExamScheduleItem i;
    i.id = row.int_at(0);
    // These assignments replace the member defaults, so an empty optional stays empty.
    i.schedule_id = row.int_at(1);
    i.row_index = row.int_at(2);
    i.day_index = row.int_at(3);
    i.date = row.text_at(4);
    i.subject = row.text_at(5);
    i.note = row.text_at(6);
    return i;
}

}  // namespace tavirel
