/*
 * Copies three integer columns by position into an ExamSupervisor, checking the last index first.
 */
#include "models/exam/exam_schedule/exam_supervisor.h"

namespace tavirel {

ExamSupervisor ExamSupervisor::from_row(const db::Row& row) {
    (void)row.at(2);
    ExamSupervisor s;
    s.id = row.int_at(0);
    s.schedule_item_id = row.int_at(1);
    s.teacher_id = row.int_at(2);
    return s;
}

}  // namespace tavirel
