#pragma once

#include <memory>
#include <vector>

#include "logic/scheduler/v1/core/schedule_updater.h"
#include "logic/scheduler/v1/services/subject_continuer.h"
#include "logic/scheduler/v1/services/subject_picker.h"
#include "logic/scheduler/v1/services/teacher_selector.h"
#include "logic/scheduler/v1/strategy/assignment_strategy.h"
#include "models/classroom.h"
#include "models/day.h"

namespace tavirel {
class ClassroomViewModel;
class ScheduleViewModel;
class TeacherViewModel;
class DayViewModel;
class SubjectViewModel;
}  // namespace tavirel

namespace tavirel::scheduler::v1 {

// An optional pass that tries the odd-hour subjects of all classes at one
// period before the ordinary allotment; the generation loop does not run it.
// Always works with half periods, whatever the school.
class HalfSlotHandler {
public:
    HalfSlotHandler(std::shared_ptr<ClassroomViewModel> classroom_vm,
                    std::shared_ptr<ScheduleViewModel> schedule_vm,
                    std::shared_ptr<TeacherViewModel> teacher_vm, std::shared_ptr<DayViewModel> day_vm,
                    std::shared_ptr<SubjectViewModel> subject_vm, bool is_elementary_school);
    HalfSlotHandler(const HalfSlotHandler&) = delete;
    HalfSlotHandler& operator=(const HalfSlotHandler&) = delete;

    // Stops at its first placement; true when it wrote one.
    bool handle_half_subjects_first(const std::vector<Classroom>& classrooms, const Day& day, int slot,
                                    int total_slots);

    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<ClassroomViewModel> classroom_vm;
    AssignmentStrategy assignment_strategy;
    SubjectPicker subject_picker;
    TeacherSelector teacher_selector;
    ScheduleUpdater updater;
    SubjectContinuer continuer;
};

}  // namespace tavirel::scheduler::v1
