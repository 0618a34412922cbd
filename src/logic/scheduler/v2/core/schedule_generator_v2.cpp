/*
 * Hands classes to the solver service and turns its batch reports into one rising percentage for
 * the caller. generate_all solves everything in one call, then walks the classes to send weighted
 * progress with a time estimate, and logs failures and conflicts; retry_with_force repeats the
 * solve in forced mode for the classes that failed. Both call start_progress before solving, since
 * _internal_progress and report depend on the scale and last percent it sets. Both also use a
 * scope guard to close the database connections and clear current_classroom.
 */
#include "logic/scheduler/v2/core/schedule_generator_v2.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "database/db.h"
#include "logic/scheduler/common/generation_progress.h"
#include "repositories/support/run_cache.h"
#include "utils/logging/setup_logger.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler::v2 {

namespace {

logging::SafeLoggerWrapper& logger() {
    // Created on first use and shared by later calls; the language makes this initialisation
    // thread-safe.
    static logging::SafeLoggerWrapper log = logging::get_scheduler_logger();
    return log;
}

// "{(day, period): [(teacher, cell), ...], ...}"
std::string conflicts_text(const ConflictCells& conflicts) {
    std::string out = "{";
    bool first_group = true;
    for (const auto& [key, entries] : conflicts) {
        if (!first_group) out += ", ";
        first_group = false;
        // Teacher 7 clashing in cells 12 and 30 on day 2, period 3 gives "{(2, 3): [(7, 12), (7,
        // 30)]}". A cell without an id is written as 0.
        out += "(" + std::to_string(key.first) + ", " + std::to_string(key.second) + "): [";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i > 0) out += ", ";
            out += "(" + std::to_string(entries[i].first) + ", " +
                   std::to_string(entries[i].second.id.value_or(0)) + ")";
        }
        out += "]";
    }
    return out + "}";
}

// Runs at the end of the scope however it is left.
template <class F>
class Finally {
public:
    explicit Finally(F f) : f_(std::move(f)) {}
    // The callable must not let an exception escape: destructors are noexcept by default, so it
    // would end the program.
    ~Finally() { f_(); }
    // A copy would run the action a second time.
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

private:
    F f_;
};

}  // namespace

ScheduleGeneratorV2::ScheduleGeneratorV2(std::shared_ptr<ClassroomViewModel> classroom_vm_in,
                                         std::shared_ptr<ScheduleViewModel> schedule_vm_in,
                                         std::shared_ptr<TeacherViewModel> teacher_vm_in,
                                         std::shared_ptr<DayViewModel> day_vm_in,
                                         std::shared_ptr<SubjectViewModel> subject_vm_in,
                                         const School& school_in, int batch_size,
                                         int max_subject_slots_per_day, bool avoid_subject_repeat_per_day,
                                         bool enforce_same_teacher_for_subject, SolverViewModels view_models)
    : classroom_vm(std::move(classroom_vm_in)),
      schedule_vm(std::move(schedule_vm_in)),
      teacher_vm(std::move(teacher_vm_in)),
      day_vm(std::move(day_vm_in)),
      subject_vm(std::move(subject_vm_in)),
      school(school_in) {
    if (!view_models.classroom_vm) view_models.classroom_vm = classroom_vm;
    // The callback captures this, so the service reports to this very object, which also owns it.
    // A school without a slot count passes 0.
    teacherScheduler = std::make_unique<SchedulerServiceV2>(
        teacher_vm, schedule_vm, subject_vm, school.total_slots_per_day.value_or(0), std::nullopt,
        [this](double percent, const std::string& msg) { _internal_progress(percent, msg); }, batch_size,
        max_subject_slots_per_day, avoid_subject_repeat_per_day, enforce_same_teacher_for_subject,
        std::move(view_models));
    clock_ = [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    // The shared engine lets the lambda advance it without being mutable, and copies of the
    // function continue one random sequence. The count must be at least 1, because count - 1 would
    // wrap round for 0.
    pick_ = [engine = std::make_shared<std::mt19937>(std::random_device{}())](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(*engine);
    };
}

void ScheduleGeneratorV2::start_progress(double solve_span) {
    // Without this reset, a second operation on the same object would start from the percent the
    // first one ended on, since report never goes lower.
    last_percent_ = 0;
    solve_span_ = solve_span;
}

void ScheduleGeneratorV2::report(double percent, const std::string& message) {
    // The fraction is cut off, not rounded, so 57.9 is reported as 57. Callers check
    // progress_callback first, because calling an empty std::function throws.
    const int whole = static_cast<int>(std::clamp(percent, 0.0, 100.0));
    last_percent_ = std::max(last_percent_, whole);
    progress_callback(last_percent_, message);
}

// Places a report from within one batch on the scale of the whole operation. An exception from the
// callback passes through to the solver service here, unlike in generate_all's own reports.
void ScheduleGeneratorV2::_internal_progress(double percent, const std::string& msg) {
    if (!progress_callback) return;
    // generate_all sets current_classroom only after the solve, so reports sent during it normally
    // carry the general text.
    const std::string text = current_classroom
                                 ? "در حال پردازش کلاس " + current_classroom->name.value_or("") + ": " + msg
                                 : "در حال پردازش: " + msg;
    // NaN is turned into 0 first, because clamp would let it through and converting it to int in
    // report is undefined.
    double share = std::clamp(std::isnan(percent) ? 0.0 : percent, 0.0, 100.0) / 100.0;
    const SchedulerServiceV2& service = *teacherScheduler;
    // Batches count from 1. Halfway through batch 2 of 4 the share is (1 + 0.5) / 4 = 0.375, which
    // on a span of 90 gives 33.75, reported as 33. Without batch numbers the service's percent is
    // used as it is, which also avoids dividing by zero.
    if (service.current_batch > 0 && service.batch_count > 0)
        share = (service.current_batch - 1 + share) / service.batch_count;
    report(share * solve_span_, text);
}

GeneratorResult ScheduleGeneratorV2::generate_all(ProgressCallback callback) {
    // The school read once for the run; its cells kept true as it writes.
    repo::RunCache school;
    // Kept in a field because the service's reports arrive through _internal_progress. It stays
    // set after the run, and retry_with_force, which takes no callback, reports to it.
    progress_callback = std::move(callback);
    const auto classrooms = classroom_vm->get_all_classrooms();
    const int total_classes = static_cast<int>(classrooms.size());
    if (total_classes == 0) {
        logger().info("ℹ️ هیچ کلاسی برای برنامه\u200cریزی یافت نشد.");
        return {};
    }
    // A class weighs as much as the number of its subjects, so one with many moves the closing
    // progress further.
    double total_weight = 0;
    for (const auto& c : classrooms)
        total_weight +=
            static_cast<double>(schedule_vm->get_classroom_subjects_by_id(c.id.value_or(0)).size());
    double current_weight = 0;
    long completed_heavy_steps = 0;
    std::optional<double> heavy_start_time;
    const long total_heavy_steps = total_classes;
    start_progress(90);

    // Errors of the callback never stop the steps.
    auto safe_progress = [this](double percent, const std::string& msg) {
        if (!progress_callback) return;
        try {
            report(percent, msg);
        } catch (...) {
        }
    };
    // Runs on every exit from here on, a thrown error included. It captures locals by reference,
    // so it must stay declared after safe_progress; it is then destroyed first, while those locals
    // and the run cache are still alive.
    Finally closing([&] {
        safe_progress(100, "🎉 در حال نهایی سازی.....");
        db::close_all_connections();
        current_classroom.reset();
    });

    try {
        // The whole solve happens in this call. The loop below places nothing and only reports on
        // the classes.
        GeneratorResult result = teacherScheduler->build_for(classrooms);

        for (const auto& classroom : classrooms) {
            current_classroom = classroom;
            const std::string msg = "📘 تولید برنامه برای " + classroom.name.value_or("");
            const double weight = static_cast<double>(
                schedule_vm->get_classroom_subjects_by_id(classroom.id.value_or(0)).size());
            current_weight += weight;
            ++completed_heavy_steps;
            if (!heavy_start_time) heavy_start_time = clock_();
            // The current class is already counted as done: at class 2 of 4 with 6 seconds
            // elapsed, the average is 3 and the estimate for the other two is 6. The increment
            // above also keeps the divisor from being 0.
            const double elapsed = clock_() - *heavy_start_time;
            const double avg_per_step = elapsed / static_cast<double>(completed_heavy_steps);
            const double remaining =
                avg_per_step * static_cast<double>(total_heavy_steps - completed_heavy_steps);
            const auto options = scheduler::GenerationProgress::tips(msg, remaining);
            const std::string text = options[pick_(options.size())];
            // Classes without subjects: the share counts as complete.
            const double share = total_weight > 0 ? current_weight / total_weight : 1.0;
            // With weights 5 and 15 the first class gives 10 + 0.25 * 80 = 30 and the second 90.
            // If the solve has already reported more, report repeats that higher value instead.
            safe_progress(10 + static_cast<int>(share * 80), text);
        }

        if (!result.failed_classes.empty()) {
            logger().warning("⚠️ " + std::to_string(result.failed_classes.size()) +
                             " کلاس برنامه\u200cریزی نشدند: " + names_list_text(result.failed_classes));
        }
        // Conflicts are only logged; they neither change the result nor fail the run.
        const auto conflicts = schedule_vm->detect_conflicts();
        if (!conflicts.empty()) logger().warning("⚠️ تداخل\u200cها: " + conflicts_text(conflicts));
        safe_progress(95, "✅ تقریباً همه چیز آماده شد... آخرین بررسی\u200cها.");
        return result;
    } catch (...) {
        logger().exception("Error generating schedules");
        // Rethrown so that the caller learns of the failure; the guard above still runs as the
        // stack unwinds.
        throw;
    }
}

Patterns ScheduleGeneratorV2::retry_with_force(const std::vector<FailedClass>& failed_classes) {
    repo::RunCache school;
    // Set up before the empty check, so the connections are closed on that early return too.
    Finally closing([&] {
        db::close_all_connections();
        current_classroom.reset();
    });
    if (failed_classes.empty()) {
        logger().info("ℹ️ هیچ کلاس ناموفقی برای retry با force وجود ندارد.");
        return {};
    }
    // No phase follows the solve here, so its reports may use the full scale.
    start_progress(100);
    try {
        std::vector<Classroom> classrooms;
        for (const auto& record : failed_classes) {
            // Records with id 0 and classes that can't be loaded are not sent to the solver.
            if (record.id == 0) continue;
            if (auto c = classroom_vm->get_classroom_by_id(record.id)) classrooms.push_back(*c);
        }
        logger().info("🔄 اجرای حالت force برای " + std::to_string(failed_classes.size()) +
                      " کلاس: " + names_list_text(failed_classes));
        const GeneratorResult result = teacherScheduler->build_for(classrooms, true);
        const Patterns& patterns = result.patterns;
        std::vector<FailedClass> still_failed;
        // Goes over the records given, not the classes loaded. With ids 3, 0 and 8 and a pattern
        // only for 3, the warning counts two classes, the skipped one among them.
        for (const auto& record : failed_classes)
            if (!patterns.contains(record.id)) still_failed.push_back(record);
        if (!still_failed.empty()) {
            logger().warning("⚠️ حتی با force، " + std::to_string(still_failed.size()) +
                             " کلاس برنامه\u200cریزی نشدند: " + names_list_text(still_failed));
        }
        // Copied out on return, as the reference points into the local result.
        return patterns;
    } catch (...) {
        logger().exception("Error retrying failed classes with force");
        throw;
    }
}

}  // namespace tavirel::scheduler::v2
