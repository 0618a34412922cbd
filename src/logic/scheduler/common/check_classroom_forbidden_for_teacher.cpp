/*
 * Tells whether a teacher's class list leaves a class out: the overload for an optional class
 * settles the absent case and hands the rest to the other.
 */
#include "logic/scheduler/common/check_classroom_forbidden_for_teacher.h"

#include "models/support/id_list.h"

namespace tavirel::scheduler {

bool is_classroom_forbidden_for_teacher(const std::optional<Classroom>& current_classroom,
                                        const Teacher& teacher) {
    if (!current_classroom) return false;
    return is_classroom_forbidden_for_teacher(*current_classroom, teacher);
}

bool is_classroom_forbidden_for_teacher(const Classroom& current_classroom, const Teacher& teacher) {
    if (!teacher.limited_to_classrooms || teacher.limited_to_classrooms->empty()) return false;
    // A class without an id is looked up as 0.
    return !IdList(teacher.limited_to_classrooms).has_piece(current_classroom.id.value_or(0));
}

}  // namespace tavirel::scheduler
