#include "viewmodels/schedule_view_model.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "models/support/reference_names.h"

namespace tavirel {

ScheduleViewModel::ScheduleViewModel(std::shared_ptr<ScheduleRepositoryInterface> repo,
                                     std::shared_ptr<SubjectViewModel> subject_vm,
                                     std::shared_ptr<ClassroomRepositoryInterface> classroom_repo,
                                     std::shared_ptr<TeacherViewModel> teacher_vm,
                                     std::shared_ptr<SchoolViewModel> school_vm)
    : repo_(std::move(repo)),
      subject_vm_(std::move(subject_vm)),
      classroom_repo_(std::move(classroom_repo)),
      teacher_vm_(std::move(teacher_vm)),
      school_vm_(std::move(school_vm)) {}

void ScheduleViewModel::delete_classroom_schedule(int classroom_id) {
    repo_->delete_by_classroom_id(classroom_id);
}

int ScheduleViewModel::get_total_slots_per_day() { return school_vm_->get_total_slots_per_day(); }

std::vector<Schedule> ScheduleViewModel::get_classroom_schedule(int classroom_id) {
    return repo_->search({{"classrooms_id", classroom_id}});
}

void ScheduleViewModel::create_default_schedule_for_classroom(int classroom_id) {
    auto school = school_vm_->get_single_school();
    if (!school) throw std::runtime_error("no school is defined in the current school file");
    std::vector<int> days = {1, 2, 3, 4, 5};
    if (school->is_including_thursday) days.push_back(names::day_id_thursday);
    int total = get_total_slots_per_day();

    std::set<std::pair<int, int>> present;
    for (const auto& cell : get_classroom_schedule(classroom_id))
        present.emplace(cell.day_id.value_or(0), cell.slot.value_or(0));
    bool complete = present.size() == days.size() * static_cast<std::size_t>(std::max(total, 0));
    for (int day : days)
        for (int slot = 1; complete && slot <= total; ++slot) complete = present.count({day, slot}) > 0;
    if (complete) return;

    delete_classroom_schedule(classroom_id);
    for (int day : days)
        for (int slot = 1; slot <= total; ++slot) {
            Schedule cell;
            cell.slot = slot;
            cell.day_id = day;
            cell.classrooms_id = classroom_id;
            repo_->create(cell);
        }
}

}  // namespace tavirel
