#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/discipline_step.h"
#include "models/student.h"
#include "models/support/json_writer.h"
#include "repositories/discipline_step/discipline_step_repository_interface.h"
#include "repositories/discipline_step/discipline_steps_static.h"

namespace tavirel {

// The fixed discipline ladder and the steps recorded for each student.
class DisciplineStepViewModel {
public:
    DisciplineStepViewModel(std::shared_ptr<DisciplineStepRepositoryInterface> repo,
                            const std::vector<DisciplineStepTemplate>& templates);

    // The ladder as given, the same list on every call.
    const std::vector<DisciplineStepTemplate>& get_templates() const { return templates; }
    // Newest first.
    std::vector<DisciplineStep> get_all_steps_for_student(int student_id);
    std::vector<Student> get_all_students_with_discipline_steps();
    std::vector<Student> search_students_with_discipline_steps(const std::string& keyword);
    // Records the step as given; nothing is checked against the ladder.
    void add_step_for_student(int student_id, const std::string& title, const std::string& description = "",
                              const std::string& note = "", const std::string& completed_at = "",
                              int step = 0);
    void mark_step_completed(int id);
    void delete_step(int id);
    // {"total_steps", "last_step_title"}
    json::Json get_discipline_step_summary_for_student(int student_id);

    const std::shared_ptr<DisciplineStepRepositoryInterface> repo;
    const std::vector<DisciplineStepTemplate>& templates;
};

}  // namespace tavirel
