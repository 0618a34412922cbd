#pragma once

#include <memory>
#include <vector>

#include "models/schedule.h"
#include "repositories/classroom/classroom_repository_interface.h"
#include "repositories/schedule/schedule_repository_interface.h"
#include "viewmodels/school_view_model.h"

namespace tavirel {

class SubjectViewModel;
class TeacherViewModel;

// The one door to the cells of the weekly timetable (table Schedules).
class ScheduleViewModel {
public:
    ScheduleViewModel(std::shared_ptr<ScheduleRepositoryInterface> repo,
                      std::shared_ptr<SubjectViewModel> subject_vm,
                      std::shared_ptr<ClassroomRepositoryInterface> classroom_repo,
                      std::shared_ptr<TeacherViewModel> teacher_vm,
                      std::shared_ptr<SchoolViewModel> school_vm);

    void delete_classroom_schedule(int classroom_id);
    int get_total_slots_per_day();
    // Every cell of the class, in storage order.
    std::vector<Schedule> get_classroom_schedule(int classroom_id);

    // Leaves a class whose cells cover exactly the school's days and periods
    // untouched; otherwise replaces its cells by an empty grid, day by day
    // and period by period. Needs the school record.
    void create_default_schedule_for_classroom(int classroom_id);

private:
    std::shared_ptr<ScheduleRepositoryInterface> repo_;
    std::shared_ptr<SubjectViewModel> subject_vm_;
    std::shared_ptr<ClassroomRepositoryInterface> classroom_repo_;
    std::shared_ptr<TeacherViewModel> teacher_vm_;
    std::shared_ptr<SchoolViewModel> school_vm_;
};

}  // namespace tavirel
