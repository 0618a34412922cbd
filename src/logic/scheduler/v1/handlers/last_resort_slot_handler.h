#pragma once

#include <memory>

#include "logic/scheduler/v1/handlers/slot_handler_base.h"
#include "models/classroom.h"
#include "models/day.h"

namespace tavirel::scheduler::v1 {

// The last attempt at a period: fills its free half or halves with looser
// rules (a half without partner, any free teacher of the day for a whole
// period). A lesson already placed in the other half of the period is kept.
// Without half periods a lesson lives in the first half alone, so only a
// period whose first half is free and whose second holds nothing is touched.
class LastResortSlotHandler : public SlotHandlerBase {
public:
    LastResortSlotHandler(std::shared_ptr<ClassroomViewModel> classroom_vm,
                          std::shared_ptr<ScheduleViewModel> schedule_vm,
                          std::shared_ptr<TeacherViewModel> teacher_vm, std::shared_ptr<DayViewModel> day_vm,
                          std::shared_ptr<SubjectViewModel> subject_vm, bool can_use_half_assign_strategy,
                          bool is_elementary_school);

    // True when the cell was written.
    bool handle(const Classroom& classroom, const Day& day, int slot, int total_slots);

    const bool can_use_half_assign_strategy;

private:
    bool place_half(const Schedule& entry, SlotStatus status, const Subject& subject,
                    const Classroom& classroom, int day_id, int slot);
    bool place_whole(const Schedule& entry, const Subject& subject, const Classroom& classroom, int day_id,
                     int slot);
};

}  // namespace tavirel::scheduler::v1
