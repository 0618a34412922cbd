/*
 * Passes grade reads and writes to the repository, and combines it with the school view model for
 * the grades of the current school. Nothing is cached here, so a call sees what the repository
 * returns at that moment.
 */
#include "viewmodels/grade_view_model.h"

#include <stdexcept>
#include <utility>

#include "models/support/user_error.h"

namespace tavirel {

GradeViewModel::GradeViewModel(std::shared_ptr<GradeRepositoryInterface> repo,
                               std::shared_ptr<SchoolViewModel> school_vm)
    : repo(std::move(repo)), school_vm(std::move(school_vm)) {}

std::vector<Grade> GradeViewModel::get_all_grades() { return repo->get_all(); }

// The school is read anew on each call. No school is an error for the user, while a school without
// a stage simply has no grades.
std::vector<Grade> GradeViewModel::get_school_all_grades() {
    const auto school = school_vm->get_single_school();
    if (!school) throw UserError<>(no_school_defined);
    if (!school->stage_id) return {};
    return repo->get_all_by_stage(*school->stage_id);
}

std::optional<Grade> GradeViewModel::get_grade(int grade_id) { return repo->get_by_id(grade_id); }

// A missing row gives the dash, a row without a name an empty text.
std::string GradeViewModel::get_grade_name_by_id(int grade_id) {
    const auto grade = get_grade(grade_id);
    if (!grade) return unknown_name;
    return grade->name.value_or("");
}

void GradeViewModel::add_grade(int stage_id, const std::string& name) {
    repo->create(Grade{std::nullopt, stage_id, name});
}

void GradeViewModel::update_grade(int stage_id, int grade_id, std::optional<int> /*major_id*/,
                                  const std::string& name) {
    repo->update(grade_id, Grade{grade_id, stage_id, name});
}

void GradeViewModel::delete_grade(int grade_id) { repo->delete_(grade_id); }

}  // namespace tavirel
