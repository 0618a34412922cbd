#pragma once

#include <memory>
#include <optional>

#include "models/day.h"
#include "models/schedule.h"
#include "models/teacher.h"

namespace tavirel {
class ScheduleViewModel;
class TeacherViewModel;
class DayViewModel;
}  // namespace tavirel

namespace tavirel::scheduler::v1 {

class TeacherSelector;

// Where the continuation of a placed subject can go next: the teacher's next
// school day, the class's first free period that day open to the teacher,
// and that period's cell. Reads the class's week afresh on every call.
class SlotHelper {
public:
    SlotHelper(std::shared_ptr<ScheduleViewModel> schedule_vm, std::shared_ptr<TeacherViewModel> teacher_vm,
               std::shared_ptr<DayViewModel> day_vm, TeacherSelector& teacher_selector);

    // The first weekday after from_day_id (never wrapping round) on which
    // the teacher is present.
    std::optional<Day> find_next_day_teacher_available(int from_day_id, int teacher_id);
    // The first wholly free period of the class that day.
    std::optional<int> find_free_slot(int classroom_id, int day_id);
    // The first wholly free period of the class that day at which the
    // teacher is free too.
    std::optional<int> find_free_slot_for_teacher(int classroom_id, int day_id, const Teacher& teacher);
    std::optional<Schedule> get_schedule_entry(int classroom_id, int day_id, int slot);

    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<TeacherViewModel> teacher_vm;
    const std::shared_ptr<DayViewModel> day_vm;
    TeacherSelector& teacher_selector;
};

}  // namespace tavirel::scheduler::v1
