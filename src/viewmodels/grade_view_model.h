#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "repositories/grade/grade_repository_interface.h"
#include "viewmodels/school_view_model.h"

namespace tavirel {

// The grades of every stage, and those of the current school's stage.
class GradeViewModel {
public:
    // What a grade id without a row is called.
    static constexpr const char* unknown_name = "\u2014";

    GradeViewModel(std::shared_ptr<GradeRepositoryInterface> repo,
                   std::shared_ptr<SchoolViewModel> school_vm);

    std::vector<Grade> get_all_grades();
    // Throws std::runtime_error when the current file has no school.
    std::vector<Grade> get_school_all_grades();
    std::optional<Grade> get_grade(int grade_id);
    std::string get_grade_name_by_id(int grade_id);
    void add_grade(int stage_id, const std::string& name);
    // A grade has no major: major_id is accepted and stored nowhere.
    void update_grade(int stage_id, int grade_id, std::optional<int> major_id, const std::string& name);
    void delete_grade(int grade_id);

    const std::shared_ptr<GradeRepositoryInterface> repo;
    const std::shared_ptr<SchoolViewModel> school_vm;
};

}  // namespace tavirel
