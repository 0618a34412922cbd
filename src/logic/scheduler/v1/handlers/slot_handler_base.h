#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "logic/scheduler/v1/core/schedule_updater.h"
#include "logic/scheduler/v1/services/subject_continuer.h"
#include "logic/scheduler/v1/services/subject_picker.h"
#include "logic/scheduler/v1/services/teacher_selector.h"
#include "logic/scheduler/v1/strategy/assignment_strategy.h"
#include "models/classroom.h"
#include "models/day.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel {
class ClassroomViewModel;
class ScheduleViewModel;
class TeacherViewModel;
class DayViewModel;
class SubjectViewModel;
}  // namespace tavirel

namespace tavirel::scheduler::v1 {

// The services a period handler places lessons with, all over the same
// view-models, and the placement of a subject with a half-period partner that
// more than one handler makes.
class SlotHandlerBase {
public:
    SlotHandlerBase(const SlotHandlerBase&) = delete;
    SlotHandlerBase& operator=(const SlotHandlerBase&) = delete;

    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<ClassroomViewModel> classroom_vm;
    AssignmentStrategy assignment_strategy;
    SubjectPicker subject_picker;
    TeacherSelector teacher_selector;
    ScheduleUpdater updater;
    SubjectContinuer continuer;

protected:
    // `half_periods`: whether the updater and the continuer may split a period.
    SlotHandlerBase(std::shared_ptr<ClassroomViewModel> classroom_vm,
                    std::shared_ptr<ScheduleViewModel> schedule_vm,
                    std::shared_ptr<TeacherViewModel> teacher_vm, std::shared_ptr<DayViewModel> day_vm,
                    std::shared_ptr<SubjectViewModel> subject_vm, bool half_periods);
    ~SlotHandlerBase() = default;

    // The cell of a day and period in a class's timetable, if it has one.
    static std::optional<Schedule> cell_at(const StructuredSchedule& schedule, int day_id, int slot);

    // Puts an odd-hour subject of `classroom` into the wholly empty `entry`
    // with a compatible partner: swapped with another class that is free at
    // the same period, else both halves in this class. Every placed subject
    // is carried on. False, after logging why, when no partner or no teachers
    // could be found.
    bool place_with_half_partner(const std::vector<Classroom>& classrooms, const Classroom& classroom,
                                 const Schedule& entry, const Subject& subject, int day_id, int slot);
};

// Whether each teacher of a swapped pair may also teach the other class: the
// first teaches the subject in both classes, the second the pair.
bool swap_respects_bans(const Classroom& own, const Classroom& other, const Teacher& teacher_1,
                        const Teacher& teacher_2);

}  // namespace tavirel::scheduler::v1
