/*
 * Turns solved weeks into stored cells, one class at a time: look the class up, ask `unchanged`,
 * write the cells, free the surplus, commit, report. The report follows the commit, so a class is
 * not announced while its batch is still open.
 */
#include "logic/scheduler/common/save_patterns.h"

#include "database/db.h"
#include "logic/scheduler/common/mark_as_free_slot_handler.h"
#include "utils/logging/setup_logger.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler {

void save_patterns_to_db(const Patterns& valid_patterns, const std::vector<int>& day_ids, int num_slots,
                         const std::shared_ptr<ScheduleViewModel>& schedule_vm,
                         ClassroomViewModel& classroom_vm, const SavedClassText& saved_text,
                         const std::function<void(double, const std::string&)>& report,
                         const std::function<bool(int classroom_id, const Pattern& pattern)>& unchanged) {
    for (const auto& [classroom_id, pattern] : valid_patterns) {
        const auto classroom = classroom_vm.get_classroom(classroom_id);
        if (!classroom) {
            logging::get_scheduler_logger().error("کلاس " + std::to_string(classroom_id) +
                                                  " دیگر در پایگاه داده نیست و ذخیره نشد");
            continue;
        }
        if (unchanged && unchanged(classroom_id, pattern)) {
            if (report) report(1.0, saved_text.before + classroom->name.value_or("") + saved_text.after);
            continue;
        }
        // Each class's cells reach the file in one transaction. It opens only
        // for a class that is written: an empty one left undone would count
        // as a rollback and drop the run's cells held in memory.
        db::WriteBatch batch;
        for (int d : day_ids) {
            // A missing day throws here and leaves the current batch uncommitted, while the
            // classes before it in the map have already been committed.
            const auto& day_list = pattern.at(d);
            for (int slot_idx = 0; slot_idx < num_slots; ++slot_idx) {
                // A day list shorter than num_slots is padded with empty entries: with 6 slots and
                // 4 list items, periods 5 and 6 are written with no ids, which clears them.
                const PeriodEntry e =
                    slot_idx < static_cast<int>(day_list.size())
                        ? day_list[static_cast<std::size_t>(slot_idx)].value_or(PeriodEntry{})
                        : PeriodEntry{};
                // Stored periods count from 1. Both subjects come before both teachers here,
                // unlike the field order of PeriodEntry, and the matching types mean a swap would
                // still compile.
                schedule_vm->add_or_update(slot_idx + 1, d, classroom_id, e.sub_id_1, e.sub_id_2, e.t_id_1,
                                           e.t_id_2, CellFlags::cleared);
            }
        }
        // Must follow the cell writes, because the handler works from the class's remaining hours
        // and empty halves. Staying inside the batch commits the free marks together with the
        // cells.
        for (int i = 0; i < 2; ++i) scheduler::MarkAsFreeSlotHandler(schedule_vm).handle(*classroom);
        batch.commit();
        if (report) report(1.0, saved_text.before + classroom->name.value_or("") + saved_text.after);
    }
}

}  // namespace tavirel::scheduler
