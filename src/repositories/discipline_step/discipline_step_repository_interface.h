#pragma once

#include <string>
#include <vector>

#include "models/discipline_step.h"
#include "models/student.h"
#include "models/support/json_writer.h"

namespace tavirel {

// Storage of the discipline steps recorded for students.
class DisciplineStepRepositoryInterface {
public:
    virtual ~DisciplineStepRepositoryInterface() = default;
    // Stores the step with recorded_at set to the current local time.
    virtual void create(const DisciplineStep& step) = 0;
    // The student's steps, newest first.
    virtual std::vector<DisciplineStep> get_all_by_student(int student_id) = 0;
    virtual void delete_(int step_id) = 0;
    // Sets completed_at to the current local time.
    virtual void mark_completed(int step_id) = 0;
    // Every student with at least one step, with the title and number of
    // the step recorded last (greatest id).
    virtual std::vector<Student> get_all_students_with_discipline_steps() = 0;
    // The same, narrowed to students whose name, last name or code contains
    // the keyword.
    virtual std::vector<Student> search_students_with_discipline_steps(const std::string& keyword) = 0;
    // {"total_steps": n, "last_step_title": title or null}
    virtual json::Json get_step_summary_for_student(int student_id) = 0;
};

}  // namespace tavirel
