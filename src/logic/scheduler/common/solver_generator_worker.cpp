#include "logic/scheduler/common/solver_generator_worker.h"

namespace tavirel::scheduler {

void SolverGeneratorWorker::receive_decision(bool retry) { store_answer(_should_retry_failed, retry); }

void SolverGeneratorWorker::run_steps() {
    if (is_cancelled()) return;
    std::shared_ptr<SolverGenerator> generator;
    GeneratorResult result;
    if (!guarded("خطا در تولید برنامه:", [&] {
            generator = generator_factory();
            result = generator->generate_all([this](int percent, const std::string& message) {
                emit progress(percent, QString::fromStdString(message));
            });
        }))
        return;
    // A stop cuts the solves short; their classes count as stopped, not failed.
    if (is_cancelled()) {
        emit progress(0, CANCELLED);
        return;
    }
    _failed_classes = result.failed_classes;
    if (_failed_classes.empty()) return;

    open_question();
    emit failed_classes_report(failed_classes_to_json(_failed_classes));
    const Answer answer = wait_for_answer(_should_retry_failed);
    if (answer.cancelled) return;
    if (!answer.value) {
        report_unplaced_classes(static_cast<int>(_failed_classes.size()));
        return;
    }
    // The mutex is not held during the retry, so that cancel() and the
    // answer slot never wait for it.
    std::size_t left = _failed_classes.size();
    const bool retried = guarded("خطا در اجرای force retry:", [&] {
        const Patterns patterns = generator->retry_with_force(_failed_classes);
        emit retry_result(patterns_to_json(patterns));
        left = 0;
        for (const auto& record : _failed_classes)
            if (!has_lessons(patterns, record.id)) ++left;
    });
    if (!retried || is_cancelled()) return;
    if (left > 0) report_unplaced_classes(static_cast<int>(left));
}

}  // namespace tavirel::scheduler
