#pragma once

#include <optional>

#include "models/classroom.h"
#include "models/teacher.h"

namespace tavirel::scheduler {

// True when the class's grade is one of the teacher's forbidden grades (the
// pieces compared as they stand); each true answer tells the user in the
// scheduler log how to lift the ban.
bool is_grade_forbidden_for_teacher(const std::optional<Classroom>& current_classroom,
                                    const std::optional<Teacher>& teacher);
// The same for a class and a teacher at hand, without copying them.
bool is_grade_forbidden_for_teacher(const Classroom& current_classroom, const Teacher& teacher);

}  // namespace tavirel::scheduler
