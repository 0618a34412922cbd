#pragma once

#include <optional>

#include "models/classroom.h"
#include "models/subject.h"
#include "models/teacher.h"

namespace tavirel::scheduler::v1 {

// What the teacher choice needs of the continuation: a simulated run that
// tells whether a candidate could carry the subject on in the class.
class SubjectContinuerInterface {
public:
    virtual ~SubjectContinuerInterface() = default;

    // With simulate set nothing is written; the answer is true, false, or
    // absent when the subject or teacher is missing or the grade is barred.
    virtual std::optional<bool> continue_subject_allocation(
        const std::optional<Subject>& subject, const std::optional<Teacher>& teacher, int current_day_id,
        const Classroom& current_classroom, int current_slot, std::optional<int> initial_day_id,
        bool enforce_hour_limit, bool simulate) = 0;
};

}  // namespace tavirel::scheduler::v1
