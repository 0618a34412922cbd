/*
 * Hands each request about recorded steps to the repository and returns its answer unchanged; only
 * adding a step does work here, by building the record first. The ladder templates are kept beside
 * it and take no part in these calls.
 */
#include "viewmodels/discipline_step_viewmodel.h"

namespace tavirel {

// The member templates is bound by reference, not copied, so the caller's list must outlive this
// object; a temporary would leave it dangling.
DisciplineStepViewModel::DisciplineStepViewModel(std::shared_ptr<DisciplineStepRepositoryInterface> repo,
                                                 const std::vector<DisciplineStepTemplate>& templates)
    : repo(std::move(repo)), templates(templates) {}

std::vector<DisciplineStep> DisciplineStepViewModel::get_all_steps_for_student(int student_id) {
    return repo->get_all_by_student(student_id);
}

std::vector<Student> DisciplineStepViewModel::get_all_students_with_discipline_steps() {
    return repo->get_all_students_with_discipline_steps();
}

std::vector<Student> DisciplineStepViewModel::search_students_with_discipline_steps(
    const std::string& keyword) {
    return repo->search_students_with_discipline_steps(keyword);
}

void DisciplineStepViewModel::add_step_for_student(int student_id, const std::string& title,
                                                   const std::string& description, const std::string& note,
                                                   const std::string& completed_at, int step) {
    // The id is not set here. A call with only student and title records step 0 and empty texts.
    DisciplineStep s;
    s.student_id = student_id;
    s.title = title;
    s.description = description;
    s.note = note;
    s.completed_at = completed_at;
    s.step = step;
    repo->create(s);
}

void DisciplineStepViewModel::mark_step_completed(int id) { repo->mark_completed(id); }

void DisciplineStepViewModel::delete_step(int id) { repo->delete_(id); }

json::Json DisciplineStepViewModel::get_discipline_step_summary_for_student(int student_id) {
    return repo->get_step_summary_for_student(student_id);
}

}  // namespace tavirel
