/*
 * Compares the lesson hours a class still lacks with its empty halves and has the surplus marked
 * free. handle picks the route by the half-assign flag: with it, the schedule view-model does the
 * reserving and marking; without it, handle_whole_periods chooses the periods itself. Both routes
 * return false without a log line when nothing is empty, and log a no-action line when the empties
 * do not exceed the need.
 */
#include "logic/scheduler/common/mark_as_free_slot_handler.h"

#include <set>
#include <utility>

#include "logic/scheduler/common/log_texts.h"
#include "logic/scheduler/common/scheduler_log.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler {

namespace {

void log_done(const Classroom& classroom, int needed, int kept, int freed) {
    scheduler_log().info("🏁 کلاس " + text_of(classroom.name) + ": نیاز=" + std::to_string(needed) +
                         " | نگهداشت=" + std::to_string(kept) + " | آزاد/قفل شد=" + std::to_string(freed));
}

void log_nothing_done(const Classroom& classroom, int empty_count, int needed) {
    scheduler_log().info("⏸ نشان کننده بعنوان خالی بررسی کلاس " +
                         text_of(classroom.name) + ": خالی=" + std::to_string(empty_count) +
                         " ≤ نیاز=" + std::to_string(needed) + " → اقدامی نشد.");
}

}  // namespace

MarkAsFreeSlotHandler::MarkAsFreeSlotHandler(std::shared_ptr<ScheduleViewModel> schedule_vm,
                                             bool can_use_half_assign_strategy)
    : schedule_vm(std::move(schedule_vm)), can_use_half_assign_strategy(can_use_half_assign_strategy) {}

bool MarkAsFreeSlotHandler::handle(const Classroom& classroom) {
    if (!can_use_half_assign_strategy) return handle_whole_periods(classroom);
    const int classroom_id = classroom.id.value_or(0);
    const int needed = schedule_vm->get_remaining_hours_total_for_classroom(classroom_id);
    const int empty_count =
        static_cast<int>(schedule_vm->get_empty_halves_for_classroom(classroom_id).size());
    if (empty_count == 0) return false;
    // Only a strict excess is acted on: 3 empty halves for 3 missing hours leave no surplus, so
    // that case falls through to the no-action line.
    if (empty_count > needed) {
        const auto res = schedule_vm->reserve_needed_empty_halves_and_free_rest(classroom_id);
        log_done(classroom, res.needed, res.kept, res.freed);
        return res.freed > 0;
    }
    log_nothing_done(classroom, empty_count, needed);
    return false;
}

bool MarkAsFreeSlotHandler::handle_whole_periods(const Classroom& classroom) {
    const int classroom_id = classroom.id.value_or(0);
    // Each missing lesson hour needs one period.
    const int needed = schedule_vm->get_remaining_hours_total_for_classroom(classroom_id);
    const auto empties = schedule_vm->get_empty_halves_for_classroom(classroom_id);
    // Collects the entries whose second half is empty, so that the locking loop can tell a wholly
    // empty period from one with a lesson in its second half. An entry without an id cannot be
    // matched and has just its first half marked.
    std::set<int> empty_second_halves;
    for (const auto& e : empties)
        if (e.half == 2 && e.entry.id) empty_second_halves.insert(*e.entry.id);
    std::vector<EmptyHalf> open_periods;
    for (const auto& e : empties)
        if (e.half == 1) open_periods.push_back(e);

    const int empty_count = static_cast<int>(open_periods.size());
    if (empty_count == 0) return false;
    if (empty_count <= needed) {
        log_nothing_done(classroom, empty_count, needed);
        return false;
    }
    int freed = 0;
    // The first `needed` periods stay open, so which ones are kept depends on the order the
    // view-model returns them in. With 5 open periods and 3 needed, indexes 3 and 4 are locked; if
    // both are empty in both halves, freed becomes 4.
    for (std::size_t i = static_cast<std::size_t>(needed); i < open_periods.size(); ++i) {
        const auto& period = open_periods[i];
        schedule_vm->mark_half_as_free(period.entry, 1);
        ++freed;
        if (period.entry.id && empty_second_halves.count(*period.entry.id)) {
            schedule_vm->mark_half_as_free(period.entry, 2);
            ++freed;
        }
    }
    // More periods were open than needed, so the number kept equals the need. That figure counts
    // periods, while freed counts halves.
    log_done(classroom, needed, needed, freed);
    return freed > 0;
}

}  // namespace tavirel::scheduler
