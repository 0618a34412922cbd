#pragma once

#include <memory>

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

// In an elementary school a period is one lesson: gives a wholly empty
// period to the first ranked subject with a free teacher (a sport subject in
// the sport pass) and carries it on.
class ElementarySlotHandler {
public:
    ElementarySlotHandler(std::shared_ptr<ClassroomViewModel> classroom_vm,
                          std::shared_ptr<ScheduleViewModel> schedule_vm,
                          std::shared_ptr<TeacherViewModel> teacher_vm, std::shared_ptr<DayViewModel> day_vm,
                          std::shared_ptr<SubjectViewModel> subject_vm, bool can_use_half_assign_strategy);
    ElementarySlotHandler(const ElementarySlotHandler&) = delete;
    ElementarySlotHandler& operator=(const ElementarySlotHandler&) = delete;

    bool handle(const Classroom& classroom, const Day& day, int slot);
    bool handle_sport(const Classroom& classroom, const Day& day, int slot);

    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<ClassroomViewModel> classroom_vm;
    AssignmentStrategy assignment_strategy;
    SubjectPicker subject_picker;
    const bool can_use_half_assign_strategy;
    ScheduleUpdater updater;
    TeacherSelector teacher_selector;
    SubjectContinuer continuer;

private:
    bool place(const Classroom& classroom, const Day& day, int slot, bool sport);
};

}  // namespace tavirel::scheduler::v1
