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

// Fills one wholly empty period of a class in a school with half periods:
// a whole-period lesson for an even remainder, otherwise two odd-hour
// subjects in the halves, preferably swapped with another class at the same
// period, else both in this class. Every placed subject is carried on.
class FullSlotHandler {
public:
    FullSlotHandler(std::shared_ptr<ClassroomViewModel> classroom_vm,
                    std::shared_ptr<ScheduleViewModel> schedule_vm,
                    std::shared_ptr<TeacherViewModel> teacher_vm, std::shared_ptr<DayViewModel> day_vm,
                    std::shared_ptr<SubjectViewModel> subject_vm, bool can_use_half_assign_strategy);
    FullSlotHandler(const FullSlotHandler&) = delete;
    FullSlotHandler& operator=(const FullSlotHandler&) = delete;

    // True when the cell was written.
    bool handle(const std::vector<Classroom>& classrooms, const Classroom& classroom, const Day& day,
                int slot, int total_slots);

    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<ClassroomViewModel> classroom_vm;
    AssignmentStrategy assignment_strategy;
    SubjectPicker subject_picker;
    TeacherSelector teacher_selector;
    const bool can_use_half_assign_strategy;
    ScheduleUpdater updater;
    SubjectContinuer continuer;
};

// Whether each teacher of a swapped pair may also teach the other class: the
// first teaches the subject in both classes, the second the pair.
bool swap_respects_bans(const Classroom& own, const Classroom& other, const Teacher& teacher_1,
                        const Teacher& teacher_2);

}  // namespace tavirel::scheduler::v1
