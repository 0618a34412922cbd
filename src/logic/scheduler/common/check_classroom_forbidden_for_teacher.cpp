#include "logic/scheduler/common/check_classroom_forbidden_for_teacher.h"

#include "logic/scheduler/common/id_lists.h"

namespace tavirel::scheduler {

bool is_classroom_forbidden_for_teacher(const std::optional<Classroom>& current_classroom,
                                        const Teacher& teacher) {
    if (!current_classroom) return false;
    if (!teacher.limited_to_classrooms || teacher.limited_to_classrooms->empty()) return false;
    return !id_lists::has_exact_piece(teacher.limited_to_classrooms, current_classroom->id.value_or(0));
}

}  // namespace tavirel::scheduler
