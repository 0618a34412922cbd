/*
 * Looks a class's grade up in a teacher's forbidden list and, on a match, logs one line with the
 * grade id and the teacher's last name before answering true.
 */
#include "logic/scheduler/common/check_grade_forbidden_for_teacher.h"

#include "logic/scheduler/common/scheduler_log.h"
#include "models/support/id_list.h"

namespace tavirel::scheduler {

bool is_grade_forbidden_for_teacher(const std::optional<Classroom>& current_classroom,
                                    const std::optional<Teacher>& teacher) {
    if (!teacher || !current_classroom) return false;
    return is_grade_forbidden_for_teacher(*current_classroom, *teacher);
}

bool is_grade_forbidden_for_teacher(const Classroom& current_classroom, const Teacher& teacher) {
    if (!teacher.forbidden_grade_ids || teacher.forbidden_grade_ids->empty()) return false;
    const int grade_id = current_classroom.grade_id.value_or(0);
    // Leaving here keeps the log silent for allowed grades; a class without a grade is looked up
    // as 0.
    if (!IdList(teacher.forbidden_grade_ids).has_piece(grade_id)) return false;
    scheduler_log().info(
        "این پایه را برای معلم ممنوع کردید، از تنظیمات معلم می\u200cتوانید ممنوعیت را بردارید: " +
        std::to_string(grade_id) + "  " + teacher.last_name.value_or(""));
    return true;
}

}  // namespace tavirel::scheduler
