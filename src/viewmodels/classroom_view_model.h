#pragma once

#include <memory>
#include <optional>
#include <string>

#include "repositories/classroom/classroom_repository_interface.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel {

class SubjectViewModel;

// The timetable classes of the current school file, each kept in step with
// its weekly grid.
class ClassroomViewModel {
public:
    ClassroomViewModel(std::shared_ptr<ClassroomRepositoryInterface> repo,
                       std::shared_ptr<ScheduleViewModel> schedule_vm,
                       std::shared_ptr<SubjectViewModel> subject_vm);

    // Stores the class, then gives it its empty weekly grid; returns its id.
    // When the grid cannot be made (no school record) the error reaches the
    // caller and the class stays stored without cells.
    int add_classroom(std::optional<int> grade_id, std::optional<int> major_id, const std::string& name);

private:
    std::shared_ptr<ClassroomRepositoryInterface> repo_;
    std::shared_ptr<ScheduleViewModel> schedule_vm_;
    std::shared_ptr<SubjectViewModel> subject_vm_;
};

}  // namespace tavirel
