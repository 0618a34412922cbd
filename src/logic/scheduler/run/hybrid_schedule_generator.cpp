/*
 * Runs batch generation for all classes, then retries the classes left over in forced mode and
 * merges both outcomes into one result. The constructor builds both generators over the same
 * shared view-models, and the run itself uses only the new one. A failure is logged and passed on
 * to the caller, and the database connections are closed however the run ends.
 */
#include "logic/scheduler/run/hybrid_schedule_generator.h"

#include "database/db.h"
#include "repositories/support/run_cache.h"
#include "utils/logging/setup_logger.h"
#include "viewmodels/classroom_view_model.h"

namespace tavirel::scheduler::v2 {

namespace {

logging::SafeLoggerWrapper& logger() {
    static logging::SafeLoggerWrapper log = logging::get_scheduler_logger();
    return log;
}

}  // namespace

HybridScheduleGenerator::HybridScheduleGenerator(
    std::shared_ptr<ClassroomViewModel> classroom_vm_in, std::shared_ptr<ScheduleViewModel> schedule_vm_in,
    std::shared_ptr<TeacherViewModel> teacher_vm_in, std::shared_ptr<DayViewModel> day_vm_in,
    std::shared_ptr<SubjectViewModel> subject_vm_in, const School& school_in, int batch_size_in,
    int max_subject_slots_per_day, bool avoid_subject_repeat_per_day, bool enforce_same_teacher_for_subject,
    SolverViewModels view_models)
    : classroom_vm(std::move(classroom_vm_in)),
      schedule_vm(std::move(schedule_vm_in)),
      teacher_vm(std::move(teacher_vm_in)),
      day_vm(std::move(day_vm_in)),
      subject_vm(std::move(subject_vm_in)),
      school(school_in),
      batch_size(batch_size_in) {
    // The constructor's pointer arguments have been moved from by now, so both generators are
    // built from the members. The batch size and the three subject rules reach only the new
    // generator.
    new_generator = std::make_unique<ScheduleGeneratorV2>(
        classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm, school, batch_size,
        max_subject_slots_per_day, avoid_subject_repeat_per_day, enforce_same_teacher_for_subject,
        std::move(view_models));
    old_generator = std::make_unique<v1::ScheduleGenerator>(classroom_vm, schedule_vm, teacher_vm, day_vm,
                                                            subject_vm, school);
}

GeneratorResult HybridScheduleGenerator::generate_all_hybrid(int, const ProgressCallback& progress_callback) {
    // Inside this function the name school means this cache, not the member. It is declared before
    // closing, so it is destroyed after the connections are closed.
    repo::RunCache school;
    struct Closing {
        ~Closing() { db::close_all_connections(); }
    } closing;
    try {
        const int total = static_cast<int>(classroom_vm->get_all_classrooms().size());
        // With no classes the result is empty and the callback is never called.
        if (total == 0) return {};
        logger().info("🔄 شروع تولید برنامه با روش جدید...");
        GeneratorResult result = new_generator->generate_all(progress_callback);
        if (!result.failed_classes.empty()) {
            logger().info("🔄 تلاش دوباره با force برای کلاس\u200cهای ناموفق...");
            const Patterns retried = new_generator->retry_with_force(result.failed_classes);
            // A forced pattern replaces one already stored under the same class id.
            for (const auto& [id, pattern] : retried) result.patterns.insert_or_assign(id, pattern);
            std::vector<FailedClass> still_failed;
            // Checks the merged patterns: if classes 3 and 5 failed and the retry placed 5, only 3
            // stays in the list.
            for (const auto& record : result.failed_classes)
                if (!result.patterns.contains(record.id)) still_failed.push_back(record);
            result.failed_classes = std::move(still_failed);
        }
        // (classes done, classes in all) as a percent: total of total.
        if (progress_callback) progress_callback(100, "تکمیل هیبریدی");
        return result;
    } catch (...) {
        logger().exception("Error in hybrid schedule generation");
        throw;
    }
}

}  // namespace tavirel::scheduler::v2
