#include "viewmodels/classroom_view_model.h"

namespace tavirel {

ClassroomViewModel::ClassroomViewModel(std::shared_ptr<ClassroomRepositoryInterface> repo,
                                       std::shared_ptr<ScheduleViewModel> schedule_vm,
                                       std::shared_ptr<SubjectViewModel> subject_vm)
    : repo_(std::move(repo)), schedule_vm_(std::move(schedule_vm)), subject_vm_(std::move(subject_vm)) {}

int ClassroomViewModel::add_classroom(std::optional<int> grade_id, std::optional<int> major_id,
                                      const std::string& name) {
    int new_classroom_id = repo_->create(Classroom{std::nullopt, grade_id, major_id, name});
    schedule_vm_->create_default_schedule_for_classroom(new_classroom_id);
    return new_classroom_id;
}

}  // namespace tavirel
