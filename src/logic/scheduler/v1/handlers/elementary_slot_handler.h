#pragma once

#include <memory>

#include "logic/scheduler/v1/handlers/slot_handler_base.h"
#include "models/classroom.h"
#include "models/day.h"

namespace tavirel::scheduler::v1 {

// In an elementary school a period is one lesson: gives a wholly empty
// period to the first ranked subject with a free teacher (a sport subject in
// the sport pass) and carries it on.
class ElementarySlotHandler : public SlotHandlerBase {
public:
    ElementarySlotHandler(std::shared_ptr<ClassroomViewModel> classroom_vm,
                          std::shared_ptr<ScheduleViewModel> schedule_vm,
                          std::shared_ptr<TeacherViewModel> teacher_vm, std::shared_ptr<DayViewModel> day_vm,
                          std::shared_ptr<SubjectViewModel> subject_vm, bool can_use_half_assign_strategy);

    bool handle(const Classroom& classroom, const Day& day, int slot);
    bool handle_sport(const Classroom& classroom, const Day& day, int slot);

    const bool can_use_half_assign_strategy;

private:
    bool place(const Classroom& classroom, const Day& day, int slot, bool sport);
};

}  // namespace tavirel::scheduler::v1
