/*
 * Copies five integer columns by position into a QuestionDesigner, once the last index has shown
 * the row long enough.
 */
#include "models/exam/question_designer.h"

namespace tavirel {

QuestionDesigner QuestionDesigner::from_row(const db::Row& row) {
    (void)row.at(4);
    QuestionDesigner q;
    q.id = row.int_at(0);
    q.subject_id = row.int_at(1);
    q.teacher_id = row.int_at(2);
    q.grade_id = row.int_at(3);
    q.major_id = row.int_at(4);
    return q;
}

}  // namespace tavirel
