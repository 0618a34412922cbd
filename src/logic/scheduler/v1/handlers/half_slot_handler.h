#pragma once

#include <memory>
#include <vector>

#include "logic/scheduler/v1/handlers/slot_handler_base.h"
#include "models/classroom.h"
#include "models/day.h"

namespace tavirel::scheduler::v1 {

// An optional pass that tries the odd-hour subjects of all classes at one
// period before the ordinary allotment; the generation loop does not run it.
// Always works with half periods, whatever the school.
class HalfSlotHandler : public SlotHandlerBase {
public:
    HalfSlotHandler(std::shared_ptr<ClassroomViewModel> classroom_vm,
                    std::shared_ptr<ScheduleViewModel> schedule_vm,
                    std::shared_ptr<TeacherViewModel> teacher_vm, std::shared_ptr<DayViewModel> day_vm,
                    std::shared_ptr<SubjectViewModel> subject_vm, bool is_elementary_school);

    // Stops at its first placement; true when it wrote one.
    bool handle_half_subjects_first(const std::vector<Classroom>& classrooms, const Day& day, int slot,
                                    int total_slots);
};

}  // namespace tavirel::scheduler::v1
