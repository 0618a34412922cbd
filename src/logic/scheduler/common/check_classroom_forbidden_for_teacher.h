#pragma once

#include <optional>

#include "models/classroom.h"
#include "models/teacher.h"

namespace tavirel::scheduler {

// True when the teacher is limited to certain classes and this is not one of
// them. The list's pieces are compared as they stand, with the class id in
// decimal; no class, or no list, forbids nothing.
bool is_classroom_forbidden_for_teacher(const std::optional<Classroom>& current_classroom,
                                        const Teacher& teacher);
// The same for a class at hand, without copying it.
bool is_classroom_forbidden_for_teacher(const Classroom& current_classroom, const Teacher& teacher);

}  // namespace tavirel::scheduler
