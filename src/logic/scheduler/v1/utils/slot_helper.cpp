/*
 * Searches days and periods for a class or a teacher and gives an empty result when nothing fits.
 * The cell searches fetch the class's timetable through schedule_vm on each call, look up the day
 * and take the first matching cell in stored order.
 */
#include "logic/scheduler/v1/utils/slot_helper.h"

#include <algorithm>

#include "logic/scheduler/common/scheduler_log.h"
#include "logic/scheduler/v1/services/teacher_selector.h"
#include "viewmodels/day_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::scheduler::v1 {

SlotHelper::SlotHelper(std::shared_ptr<ScheduleViewModel> schedule_vm,
                       std::shared_ptr<TeacherViewModel> teacher_vm, std::shared_ptr<DayViewModel> day_vm,
                       TeacherSelector& teacher_selector)
    : schedule_vm(std::move(schedule_vm)),
      teacher_vm(std::move(teacher_vm)),
      day_vm(std::move(day_vm)),
      teacher_selector(teacher_selector) {}

// Looks only at days with a higher place in id order and does not wrap round: from day 4 of days 1
// to 5, just day 5 is tried. An unknown starting day never sets the flag, so the result is empty.
std::optional<Day> SlotHelper::find_next_day_teacher_available(int from_day_id, int teacher_id) {
    auto days = day_vm->get_all_days();
    std::stable_sort(days.begin(), days.end(),
                     [](const Day& a, const Day& b) { return a.id.value_or(0) < b.id.value_or(0); });
    bool passed = false;
    for (const auto& day : days) {
        if (!passed) {
            passed = day.id == from_day_id;
            continue;
        }
        // Read anew for every day, as the record may change in between.
        const auto teacher = teacher_vm->get_teacher(teacher_id);
        if (teacher && teacher_vm->is_teacher_present_on_day(*teacher, day.id.value_or(0))) return day;
    }
    return std::nullopt;
}

std::optional<int> SlotHelper::find_free_slot(int classroom_id, int day_id) {
    const auto schedule = schedule_vm->get_structured_classroom_schedule(classroom_id);
    const auto it = schedule.find(day_id);
    if (it == schedule.end()) return std::nullopt;
    // A cell with one half filled does not count as free.
    for (const auto& cell : it->second)
        if (cell.get_slot_status() == SlotStatus::BOTH_EMPTY) return cell.slot;
    return std::nullopt;
}

std::optional<int> SlotHelper::find_free_slot_for_teacher(int classroom_id, int day_id,
                                                          const Teacher& teacher) {
    auto& logger = scheduler_log();
    logger.info("یافتن زنگ خالی برای معلم :", teacher.last_name.value_or(""), " روز ", day_id,
                " کلاس : ", classroom_id);
    const auto schedule = schedule_vm->get_structured_classroom_schedule(classroom_id);
    const auto it = schedule.find(day_id);
    if (it == schedule.end()) {
        logger.info("find_free_slot_for_teacher: if day_id not in schedule return None");
        return std::nullopt;
    }
    for (const auto& cell : it->second) {
        if (cell.get_slot_status() != SlotStatus::BOTH_EMPTY) continue;
        // A cell without a number is asked about as period 0, which the marked-periods test treats
        // as open.
        const int slot = cell.slot.value_or(0);
        // This does not cover the teacher's hours left, so a found period says nothing about
        // capacity.
        if (teacher_selector.is_teacher_available(teacher, day_id, slot)) {
            logger.info("slot found!=>", slot);
            return slot;
        }
    }
    return std::nullopt;
}

// Returns a copy of the cell; changing it leaves the timetable as it was.
std::optional<Schedule> SlotHelper::get_schedule_entry(int classroom_id, int day_id, int slot) {
    const auto schedule = schedule_vm->get_structured_classroom_schedule(classroom_id);
    const auto it = schedule.find(day_id);
    if (it == schedule.end()) return std::nullopt;
    for (const auto& cell : it->second)
        if (cell.slot == slot) return cell;
    return std::nullopt;
}

}  // namespace tavirel::scheduler::v1
