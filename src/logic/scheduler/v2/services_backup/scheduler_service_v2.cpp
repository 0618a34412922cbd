/*
 * Runs the current solver service under the earlier variant's rules. The constructor checks the
 * batch size, adapts the progress callback and switches the batch rules; build_for then makes sure
 * a run cache is active and hands the solving to the base class.
 */
#include "logic/scheduler/v2/services_backup/scheduler_service_v2.h"

#include <stdexcept>

#include "repositories/support/run_cache.h"
#include "utils/logging/setup_logger.h"

namespace tavirel::scheduler::v2::services_backup {

namespace {

logging::SafeLoggerWrapper& logger() {
    static logging::SafeLoggerWrapper log = logging::get_scheduler_logger();
    return log;
}

// Called among the base constructor's arguments, so a size of 0 throws before any of the base is
// built.
int positive_batch_size(int batch_size) {
    if (batch_size < 1)
        throw std::invalid_argument("a batch holds at least one class, not " + std::to_string(batch_size));
    return batch_size;
}

}  // namespace

// The two-parameter form is called outside the try block, so its exceptions reach the caller. With
// neither form set the call does nothing.
void ProgressCallback::operator()(double progress, const std::string& message) const {
    if (two_) {
        two_(progress, message);
        return;
    }
    if (!three_) return;
    try {
        three_(progress, message, std::nullopt);
    } catch (const std::exception& e) {
        logger().error(std::string("خطا در  progress_callback: ") + e.what());
    } catch (...) {
        logger().error("خطا در  progress_callback: unknown error");
    }
}

// An empty callback is passed on as an empty std::function, since a lambda around it would look
// set to the base. The lambda holds its own copy of the callback.
SchedulerServiceV2::SchedulerServiceV2(std::shared_ptr<TeacherViewModel> teacher_vm_in,
                                       std::shared_ptr<ScheduleViewModel> schedule_vm_in,
                                       std::shared_ptr<SubjectViewModel> subject_vm_in, int num_slots_in,
                                       std::optional<SchedulerOptions> options_in,
                                       ProgressCallback progress_in, int batch_size_in,
                                       SolverViewModels view_models)
    : v2::SchedulerServiceV2(std::move(teacher_vm_in), std::move(schedule_vm_in), std::move(subject_vm_in),
                             num_slots_in, options_in,
                             progress_in
                                 ? v2::SchedulerServiceV2::ProgressCallback(
                                       [progress_in](double p, const std::string& m) { progress_in(p, m); })
                                 : v2::SchedulerServiceV2::ProgressCallback(),
                             positive_batch_size(batch_size_in), 3, true, true, std::move(view_models)) {
    // These are base members, so they can only be changed here, once the base constructor has
    // finished with the defaults.
    rules.prechecks = false;
    rules.unteachable_period_is_empty = false;
    rules.odd_week_allowed = false;
    rules.cap_from_settings = false;
    rules.batch_report_is_share = true;
}

GeneratorResult SchedulerServiceV2::build_for(const std::vector<Classroom>& classrooms, bool force_assign) {
    // Declared outside the if so that a cache opened here lives until the base call returns or
    // throws. When one is already active, the optional stays empty and the caller's cache is left
    // in place.
    std::optional<repo::RunCache> school;
    if (!repo::RunCache::active()) school.emplace();
    return v2::SchedulerServiceV2::build_for(classrooms, force_assign);
}

}  // namespace tavirel::scheduler::v2::services_backup
