/*
 * Copies six integer columns by position into an ExamPaperDelivery, reading the last index first
 * so that a short row is refused.
 */
#include "models/exam/exam_paper_delivery.h"

namespace tavirel {

ExamPaperDelivery ExamPaperDelivery::from_row(const db::Row& row) {
    (void)row.at(5);
    ExamPaperDelivery d;
    d.id = row.int_at(0);
    d.subject_id = row.int_at(1);
    d.classroom_id = row.int_at(2);
    d.teacher_id = row.int_at(3);
    d.grade_id = row.int_at(4);
    d.major_id = row.int_at(5);
    return d;
}

}  // namespace tavirel
