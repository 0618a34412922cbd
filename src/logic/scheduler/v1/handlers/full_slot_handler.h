#pragma once

#include <memory>
#include <vector>

#include "logic/scheduler/v1/handlers/slot_handler_base.h"
#include "models/classroom.h"
#include "models/day.h"

namespace tavirel::scheduler::v1 {

// Fills one wholly empty period of a class in a school with half periods:
// a whole-period lesson for an even remainder, otherwise two odd-hour
// subjects in the halves, preferably swapped with another class at the same
// period, else both in this class. Every placed subject is carried on.
class FullSlotHandler : public SlotHandlerBase {
public:
    FullSlotHandler(std::shared_ptr<ClassroomViewModel> classroom_vm,
                    std::shared_ptr<ScheduleViewModel> schedule_vm,
                    std::shared_ptr<TeacherViewModel> teacher_vm, std::shared_ptr<DayViewModel> day_vm,
                    std::shared_ptr<SubjectViewModel> subject_vm, bool can_use_half_assign_strategy);

    // True when the cell was written.
    bool handle(const std::vector<Classroom>& classrooms, const Classroom& classroom, const Day& day,
                int slot, int total_slots);

    const bool can_use_half_assign_strategy;
};

}  // namespace tavirel::scheduler::v1
