/*
 * Runs one generation on a worker thread and lets it pause for a yes or no given from elsewhere.
 * run calls the derived run_steps under a catch-all and emits finished last. open_question,
 * wait_for_answer and store_answer share one mutex and wait condition, and confirm_teacher_demand
 * goes through the asking side of that exchange. cancel takes the same mutex, so it can end a
 * wait, and also sets the atomic flag that the stop request reads.
 */
#include "logic/scheduler/common/generator_worker_base.h"

#include <QMutexLocker>
#include <stdexcept>

#include "logic/scheduler/solver/cp_model.h"
#include "utils/logging/logger.h"

namespace tavirel::scheduler {

const QString GeneratorWorkerBase::CANCELLED_BEFORE_START = QStringLiteral("تولید قبل از شروع لغو شد.");
const QString GeneratorWorkerBase::CANCELLED = QStringLiteral("تولید به خواست کاربر لغو شد.");
const QString GeneratorWorkerBase::STOPPED = QStringLiteral("تولید متوقف شد به خواست کاربر.");

QString GeneratorWorkerBase::unplaced_classes_text(int count) {
    return QStringLiteral(
               "⚠️ تولید پایان یافت، اما برنامه %1 کلاس ساخته نشد.")
        .arg(count);
}

QString GeneratorWorkerBase::missing_hours_text(int hours) {
    return QStringLiteral(
               "⚠️ تولید پایان یافت، اما %1 ساعت درسی در برنامه جا نگرفت.")
        .arg(hours);
}

void GeneratorWorkerBase::report_unplaced_classes(int count) {
    const QString text = unplaced_classes_text(count);
    emit progress(100, text);
    emit ended_incomplete(text);
}

void GeneratorWorkerBase::report_missing_hours(int hours) {
    const QString text = missing_hours_text(hours);
    emit progress(100, text);
    emit ended_incomplete(text);
}

GeneratorWorkerBase::GeneratorWorkerBase() : QObject(nullptr) {
    // The slot is pure virtual here, but the call is dispatched when the signal arrives, so the
    // derived class's override receives it.
    connect(this, &GeneratorWorkerBase::decision_received, this, &GeneratorWorkerBase::receive_decision);
}

GeneratorWorkerBase::~GeneratorWorkerBase() = default;

void GeneratorWorkerBase::cancel() {
    QMutexLocker lock(&_mutex);
    _is_cancelled = true;
    _stop_requested = true;
    // Waking under the mutex means a waiter cannot check the flag, miss this call and then sleep
    // on.
    _wait_condition.wakeAll();
}

bool GeneratorWorkerBase::is_cancelled() {
    QMutexLocker lock(&_mutex);
    return _is_cancelled;
}

void GeneratorWorkerBase::open_question() {
    QMutexLocker lock(&_mutex);
    _question_open = true;
    // Forgets the answer to an earlier question; otherwise the next wait would return at once with
    // the old flag.
    _answered = false;
}

// The flag comes by reference because it is read only after the wait; a copy would hold the value
// from before the answer.
GeneratorWorkerBase::Answer GeneratorWorkerBase::wait_for_answer(const bool& flag) {
    QMutexLocker lock(&_mutex);
    while (!_answered && !_is_cancelled) _wait_condition.wait(&_mutex);
    _question_open = false;
    return {_is_cancelled, flag};
}

void GeneratorWorkerBase::store_answer(bool& flag, bool value) {
    QMutexLocker lock(&_mutex);
    flag = value;
    // With no question open the value is still stored, but it does not count as an answer, so it
    // cannot end a later wait.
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
    cp_model::ScopedStopRequest stop_request([this] { return _stop_requested.load(); });
    try {
        run_steps();
    } catch (...) {
        // Building the text or a directly connected receiver may throw too. Swallowing that keeps
        // finished reachable, and GenerationRun relies on finished to quit the thread it waits
        // for.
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

bool GeneratorWorkerBase::confirm_teacher_demand(const json::Json& analysis, const bool& flag) {
    if (!analysis.is_object()) throw std::runtime_error("the teacher demand analysis gave no map");
    // A missing report counts as an empty one: no day is short and the run goes on without a
    // question.
    const json::Json report = analysis.contains("report") ? analysis["report"] : json::Json::object();
    bool short_day = false;
    for (const auto& [day, entry] : report.items()) {
        // Needed 5 with 4 available is short; an absent number counts as 0. One short day is
        // enough, as the whole report is sent.
        if (entry.value("available", 0) < entry.value("needed", 0)) {
            short_day = true;
            break;
        }
    }
    if (!short_day) return true;
    json::Json payload = json::Json::object();
    payload["report"] = report;
    payload["suggestions"] = analysis.contains("suggestions") ? analysis["suggestions"] : json::Json::array();
    open_question();
    emit teacher_demand_report(payload);
    const Answer answer = wait_for_answer(flag);
    if (answer.cancelled) {
        emit progress(0, CANCELLED);
        return false;
    }
    if (!answer.value) {
        emit progress(0, STOPPED);
        return false;
    }
    return true;
}

}  // namespace tavirel::scheduler
