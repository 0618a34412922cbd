/*
 * Drives one generation run on the worker's thread in two stages: the teacher supply analysis with
 * its question, then the generation with an optional forced retry. While a question is open the
 * run waits for an answer, which arrives through a slot and is stored in one of two flags.
 * Cancellation is checked between the stages, and an exception caught here ends the run with an
 * error signal and a line on standard output.
 */
#include "logic/scheduler/run/hybrid_schedule_generator_worker.h"

#include <iostream>

#include "logic/scheduler/run/hybrid_schedule_generator.h"
#include "viewmodels/day_view_model.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler::v2 {

namespace {
const QString kCancelledAtRetry = QStringLiteral("تولید لغو شد.");

// The failure on standard output, as "<tag> <description>".
void print_failure(const char* tag, const QString& text) {
    // Skips the first line of the text: a prefix line followed by a detail line prints as the tag
    // and the detail, and a text without a line break prints the tag alone.
    const QString description = text.section('\n', 1);
    std::cout << tag << " " << description.toStdString() << std::endl;
}
}  // namespace

HybridScheduleGeneratorWorker::HybridScheduleGeneratorWorker(
    std::shared_ptr<ClassroomViewModel> classroom_vm_in, std::shared_ptr<ScheduleViewModel> schedule_vm_in,
    std::shared_ptr<TeacherViewModel> teacher_vm_in, std::shared_ptr<DayViewModel> day_vm_in,
    std::shared_ptr<SubjectViewModel> subject_vm_in, School school_in, int batch_size_in,
    int max_subject_slots_per_day_in, bool avoid_subject_repeat_per_day_in,
    bool enforce_same_teacher_for_subject_in, GeneratorFactory generator_factory_in,
    std::shared_ptr<scheduler::TeacherDemandAnalyzerInterface> analyzer_in, SolverViewModels view_models)
    : classroom_vm(std::move(classroom_vm_in)),
      schedule_vm(std::move(schedule_vm_in)),
      teacher_vm(std::move(teacher_vm_in)),
      day_vm(std::move(day_vm_in)),
      subject_vm(std::move(subject_vm_in)),
      school(std::move(school_in)),
      batch_size(batch_size_in),
      max_subject_slots_per_day(max_subject_slots_per_day_in),
      avoid_subject_repeat_per_day(avoid_subject_repeat_per_day_in),
      enforce_same_teacher_for_subject(enforce_same_teacher_for_subject_in),
      generator_factory(std::move(generator_factory_in)),
      analyzer(std::move(analyzer_in)),
      view_models_(std::move(view_models)) {
    // The default factory captures this and reads the members when it is called, so it must not be
    // used after the worker is destroyed.
    if (!generator_factory) {
        generator_factory = [this]() -> std::shared_ptr<ScheduleGeneratorV2Interface> {
            auto hybrid = std::make_shared<HybridScheduleGenerator>(
                classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm, school, batch_size,
                max_subject_slots_per_day, avoid_subject_repeat_per_day, enforce_same_teacher_for_subject,
                view_models_);
            // The batch generator keeps the hybrid generator alive.
            return std::shared_ptr<ScheduleGeneratorV2Interface>(hybrid, hybrid->new_generator.get());
        };
    }
    // Building the default analyzer reads through schedule_vm and day_vm, so both must be non-null
    // unless an analyzer is passed in.
    if (!analyzer)
        analyzer = std::make_shared<scheduler::TeacherDemandAnalyzer>(
            schedule_vm, schedule_vm->classroom_repo, day_vm->repo, teacher_vm, schedule_vm->school_vm);
    // Direct: a queued answer would wait for this thread's event loop, which
    // does not run while the worker waits for it. The slots lock for
    // themselves.
    connect(this, &HybridScheduleGeneratorWorker::teacher_decision_received, this,
            &HybridScheduleGeneratorWorker::receive_teacher_decision, Qt::DirectConnection);
    connect(this, &HybridScheduleGeneratorWorker::retry_decision_received, this,
            &HybridScheduleGeneratorWorker::receive_decision, Qt::DirectConnection);
}

void HybridScheduleGeneratorWorker::receive_decision(bool retry) {
    // One slot serves both questions, and the question asked last decides which flag gets the
    // answer. A yes to the failed classes report sets the retry flag and leaves the demand flag
    // alone.
    if (_asked == failed_classes_question) {
        store_answer(_should_retry_failed, retry);
    } else {
        store_answer(_should_continue_after_report, retry);
    }
}

// Writes the demand flag whatever _asked holds, unlike receive_decision.
void HybridScheduleGeneratorWorker::receive_teacher_decision(bool proceed) {
    store_answer(_should_continue_after_report, proceed);
}

void HybridScheduleGeneratorWorker::run_steps() {
    try {
        if (is_cancelled()) {
            emit progress(0, CANCELLED_BEFORE_START);
            return;
        }
        json::Json result;
        // A false return ends the run here, before any question is asked or any generation starts.
        if (!guarded("خطا در تحلیل نیاز معلم\u200cها:",
                     [&] { result = analyzer->analyze_teacher_supply_vs_demand(); }))
            return;

        if (!confirm_teacher_demand(result, _should_continue_after_report)) return;
        // A cancel can arrive while the question is being settled, so it is checked once more
        // before the long generation starts.
        if (is_cancelled()) {
            emit progress(0, CANCELLED);
            return;
        }
    } catch (...) {
        const QString text = failure_text(UNEXPECTED_PREFIX, std::current_exception());
        print_failure("error2=>", text);
        emit error(text);
        return;
    }
    // Stays outside the try block above: run_generation catches its own failures and reports them
    // under its own prefixes.
    run_generation();
}

void HybridScheduleGeneratorWorker::run_generation() {
    try {
        // One generator lives through the generation, the wait for the answer and the retry, so
        // the forced retry runs on the same object that reported the failures.
        auto generator = generator_factory();
        const GeneratorResult result =
            generator->generate_all([this](int percent, const std::string& message) {
                emit progress(percent, QString::fromStdString(message));
            });
        // A stop cuts the solves short; their classes count as stopped, not failed.
        if (is_cancelled()) {
            emit progress(0, CANCELLED);
            return;
        }
        _failed_classes = result.failed_classes;
        if (!_failed_classes.empty()) {
            // Set before the report goes out: the slots are connected directly and may run as soon
            // as the page reacts, and receive_decision would otherwise route the answer by the
            // earlier question.
            _asked = failed_classes_question;
            open_question();
            emit failed_classes_report(failed_classes_to_json(_failed_classes));
            const Answer answer = wait_for_answer(_should_retry_failed);
            if (answer.cancelled) {
                emit progress(0, kCancelledAtRetry);
                return;
            }
            // The mutex is not held during the retry, so that cancel() and
            // the answer slots never wait for it.
            if (!answer.value) {
                // A no ends the run here, with the count of unplaced classes and without the
                // completion message at the end.
                report_unplaced_classes(static_cast<int>(_failed_classes.size()));
                return;
            }
            // The retry has its own try block so that its failure is reported once, under its own
            // prefix and tag, and does not reach the outer handler.
            try {
                const Patterns patterns = generator->retry_with_force(_failed_classes);
                // Sent before the check for leftovers, so the page gets the patterns that were
                // found even when some classes still have none.
                emit retry_result(patterns_to_json(patterns));
                // If classes 2, 4 and 7 had failed and the retry returns patterns for 2 and 7,
                // only 4 is kept and the run ends by reporting 1 unplaced class.
                std::vector<FailedClass> still_failed;
                for (const auto& record : _failed_classes)
                    if (!patterns.contains(record.id)) still_failed.push_back(record);
                _failed_classes = std::move(still_failed);
            } catch (...) {
                const QString text =
                    failure_text("خطا در اجرای force retry (روش جدید):", std::current_exception());
                print_failure("error0=>", text);
                emit error(text);
                return;
            }
            if (!_failed_classes.empty()) {
                report_unplaced_classes(static_cast<int>(_failed_classes.size()));
                return;
            }
        }
        // Reached only when no class failed or when the retry found a pattern for each one that
        // had.
        emit progress(100, QStringLiteral("✅ تولید کامل شد."));
    } catch (...) {
        const QString text = failure_text("خطا در تولید برنامه هیبریدی:", std::current_exception());
        print_failure("error1=>", text);
        emit error(text);
    }
}

}  // namespace tavirel::scheduler::v2
