/*
 * Runs a generation's steps and lets them pause for a yes-or-no answer from another thread. The
 * steps open a question, then block until an answer is stored or the run is cancelled. One mutex
 * guards these flags, and a step's exception leaves as an error signal.
 */
#include "logic/scheduler/worker/generator_worker_base.h"

#include <QMutexLocker>

#include "utils/logging/logger.h"

namespace tavirel::scheduler {

GeneratorWorkerBase::GeneratorWorkerBase() : QObject(nullptr) {
    connect(this, &GeneratorWorkerBase::decision_received, this, &GeneratorWorkerBase::receive_decision);
}

GeneratorWorkerBase::~GeneratorWorkerBase() = default;

void GeneratorWorkerBase::cancel() {
    QMutexLocker lock(&_mutex);
    _is_cancelled = true;
    _wait_condition.wakeAll();
}

bool GeneratorWorkerBase::is_cancelled() {
    QMutexLocker lock(&_mutex);
    return _is_cancelled;
}

// Call before asking: an answer that arrives ahead of the wait then counts, while opening
// afterwards would erase it.
void GeneratorWorkerBase::open_question() {
    QMutexLocker lock(&_mutex);
    _question_open = true;
    _answered = false;
}

GeneratorWorkerBase::Answer GeneratorWorkerBase::wait_for_answer(const bool& flag) {
    QMutexLocker lock(&_mutex);
    while (!_answered && !_is_cancelled) _wait_condition.wait(&_mutex);
    _question_open = false;
    return {_is_cancelled, flag};
}

void GeneratorWorkerBase::store_answer(bool& flag, bool value) {
    QMutexLocker lock(&_mutex);
    flag = value;
    // Without an open question the flag still changes, but no wait is released by it.
    if (_question_open) _answered = true;
    _wait_condition.wakeAll();
}

QString GeneratorWorkerBase::failure_text(const char* prefix, const std::exception_ptr& failure) {
    return QString::fromUtf8(prefix) + "\n" + QString::fromStdString(logging::describe_exception(failure));
}

bool GeneratorWorkerBase::guarded(const char* prefix, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        emit error(failure_text(prefix, std::current_exception()));
        return false;
    }
}

void GeneratorWorkerBase::run() {
    try {
        run_steps();
    } catch (...) {
        // Building the text or a connected slot may throw too; that is swallowed so that finished
        // is still emitted.
        try {
            emit error(failure_text(UNEXPECTED_PREFIX, std::current_exception()));
        } catch (...) {
        }
    }
    try {
        emit finished();
    } catch (...) {
    }
}

}  // namespace tavirel::scheduler
