/*
 * Runs the slot handlers over the whole week in a fixed sequence of passes and reports progress
 * after each call. The school's stage picks the sequence: sport, general and last-resort passes
 * for an elementary school, a full-slot and a last-resort pass for the others. The handlers share
 * the same view models, and each pass commits its writes before the next one starts. Once the
 * attempts are over, the free-half handler visits each class twice, and the database connections
 * are closed last.
 */
#include "logic/scheduler/v1/core/schedule_generator.h"

#include <random>

#include "database/db.h"
#include "logic/scheduler/common/log_texts.h"
#include "logic/scheduler/v1/strategy/can_use_half_assign_strategy.h"
#include "repositories/support/run_cache.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/day_view_model.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler::v1 {

// Members are initialised in the order the class declares them, so the two flags must stay
// declared before the handlers that take them. The v1:: prefix is needed because the member of the
// same name hides the function.
ScheduleGenerator::ScheduleGenerator(std::shared_ptr<ClassroomViewModel> classroom_vm,
                                     std::shared_ptr<ScheduleViewModel> schedule_vm,
                                     std::shared_ptr<TeacherViewModel> teacher_vm,
                                     std::shared_ptr<DayViewModel> day_vm,
                                     std::shared_ptr<SubjectViewModel> subject_vm, const School& school)
    : classroom_vm(classroom_vm),
      schedule_vm(schedule_vm),
      teacher_vm(teacher_vm),
      day_vm(day_vm),
      subject_vm(subject_vm),
      can_use_half_assign_strategy(v1::can_use_half_assign_strategy(school)),
      is_elementary_school(school.stage_id == 1),
      last_resort_handler(classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm,
                          can_use_half_assign_strategy, is_elementary_school),
      full_slot_handler(classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm,
                        can_use_half_assign_strategy),
      elementary_handler(classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm,
                         can_use_half_assign_strategy),
      mark_as_free_handler(schedule_vm, can_use_half_assign_strategy) {}

// With max_attempts at 0 or below, the slot passes are skipped but the free halves are still
// handled and the connections closed. A further attempt runs the same passes over the same cells
// again.
void ScheduleGenerator::generate_all(int max_attempts, const ProgressCallback& progress_callback) {
    // The school read once for the run; its cells kept true as it writes.
    repo::RunCache school;
    const auto classrooms = classroom_vm->get_all_classrooms();
    const int total_slots = schedule_vm->get_total_slots_per_day();
    const auto all_days = day_vm->get_all_days();
    // Widened before multiplying, so the product is computed in long rather than int.
    const long cells =
        static_cast<long>(all_days.size()) * total_slots * static_cast<long>(classrooms.size());

    // These weights must match what the passes report. For one attempt with 5 days, 6 periods and
    // 10 classes there are 300 cells: a non-elementary school gets 300 * (5 + 1) + 0.5 * 20 =
    // 1810. A pass added below needs its weight here too.
    double total_weight = 0;
    if (is_elementary_school)
        total_weight += static_cast<double>(cells) * (WEIGHT_SPORT + WEIGHT_ELEMENTARY + WEIGHT_LAST);
    else
        total_weight += static_cast<double>(cells) * (WEIGHT_FILL + WEIGHT_LAST);
    total_weight += WEIGHT_FREE * static_cast<double>(classrooms.size() * 2);
    // Counts the steps reported with a final true: two passes for an elementary school, one for
    // the others. The last-resort and free-half steps do not pass it.
    const long total_heavy_steps = is_elementary_school ? cells * 2 : cells;

    GenerationProgress progress(total_weight, total_heavy_steps, progress_callback, clock_, pick_);

    const auto step_text = [](const char* lead, const Classroom& c, const Day& d, int slot) {
        return std::string(lead) + text_of(c.name) + " - روز " + text_of(d.name) + " زنگ " +
               std::to_string(slot);
    };
    // One whole-week pass of a handler: day, then period, then class.
    // Each pass's cells reach the file in one transaction.
    const auto pass = [&](const auto& call) {
        // The batch lives for one pass, and the commit is reached only when every call has
        // returned; an exception from a handler leaves before it.
        db::WriteBatch batch;
        for (const auto& day : all_days)
            for (int slot = 1; slot <= total_slots; ++slot)
                for (const auto& classroom : classrooms) call(classroom, day, slot);
        batch.commit();
    };

    for (int attempt = 0; attempt < max_attempts; ++attempt) {
        if (is_elementary_school) {
            // Sport is handled for every cell of the week before the general pass reaches its
            // first cell.
            pass([&](const Classroom& c, const Day& d, int slot) {
                elementary_handler.handle_sport(c, d, slot);
                progress.step_done(step_text("ورزش ", c, d, slot), WEIGHT_SPORT, true);
            });
            pass([&](const Classroom& c, const Day& d, int slot) {
                elementary_handler.handle(c, d, slot);
                progress.step_done(step_text("پردازش در کلاس ", c, d, slot), WEIGHT_ELEMENTARY, true);
            });
            // Comes after the other passes, so it meets the week as they left it.
            pass([&](const Classroom& c, const Day& d, int slot) {
                last_resort_handler.handle(c, d, slot, total_slots);
                progress.step_done(step_text("آخرین تلاش ", c, d, slot), WEIGHT_LAST);
            });
        } else {
            pass([&](const Classroom& c, const Day& d, int slot) {
                // This handler also gets the list of all classes, besides the one whose cell is
                // being handled.
                full_slot_handler.handle(classrooms, c, d, slot, total_slots);
                progress.step_done(step_text("پردازش در کلاس ", c, d, slot), WEIGHT_FILL, true);
            });
            pass([&](const Classroom& c, const Day& d, int slot) {
                last_resort_handler.handle(c, d, slot, total_slots);
                progress.step_done(step_text("آخرین تلاش ", c, d, slot) +
                                       " - ویرایشگر دستی برنامه امکان اعلام تداخل و... را دارد. ",
                                   WEIGHT_LAST);
            });
        }
    }

    std::mt19937 fallback_engine(std::random_device{}());
    const auto pick_quick = [&](std::size_t count) {
        // An injected pick replaces the random draw and must return an index below count. The
        // distribution includes both ends, hence count - 1, which would wrap round for a count of
        // 0.
        return pick_ ? pick_(count)
                     : std::uniform_int_distribution<std::size_t>(0, count - 1)(fallback_engine);
    };
    // The free halves of every class in one transaction as well.
    db::WriteBatch free_halves;
    for (const auto& classroom : classrooms) {
        const std::string name = text_of(classroom.name);
        const std::string quick[2] = {
            "🔍 در حال پایان " + name + "   ویرایشگر دستی برنامه امکان اعلام تداخل و... را دارد.",
            "⚡ آخرین بررسی " + name + "امکان چینش برنامه بصورت دستی نیز فراهم است."};
        // Both calls take the same class, and each reports its own half weight; the factor 2 in
        // the total weight stands for this pair.
        mark_as_free_handler.handle(classroom);
        progress.step_done(quick[pick_quick(2)], WEIGHT_FREE);
        mark_as_free_handler.handle(classroom);
        progress.step_done(quick[pick_quick(2)], WEIGHT_FREE);
    }

    // The commit has to come before the connections are closed, as the batch itself lives until
    // the end of the function.
    free_halves.commit();
    db::close_all_connections();
}

}  // namespace tavirel::scheduler::v1
