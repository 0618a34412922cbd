#include "logic/scheduler/v1/core/schedule_updater.h"

#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler::v1 {

ScheduleUpdater::ScheduleUpdater(std::shared_ptr<ScheduleViewModel> schedule_vm,
                                 bool can_use_half_assign_strategy)
    : schedule_vm(std::move(schedule_vm)), can_use_half_assign_strategy(can_use_half_assign_strategy) {}

void ScheduleUpdater::update(const Schedule& entry, std::optional<int> subject_id_1,
                             std::optional<int> subject_id_2, std::optional<int> teacher_id_1,
                             std::optional<int> teacher_id_2) {
    if (!can_use_half_assign_strategy) {
        subject_id_2.reset();
        teacher_id_2.reset();
    }
    schedule_vm->update_schedule(entry.id.value_or(0), entry.slot.value_or(0), entry.day_id.value_or(0),
                                 entry.classrooms_id.value_or(0), subject_id_1, subject_id_2, teacher_id_1,
                                 teacher_id_2, entry.is_forbidden_slot_1, entry.is_forbidden_slot_2);
}

}  // namespace tavirel::scheduler::v1
