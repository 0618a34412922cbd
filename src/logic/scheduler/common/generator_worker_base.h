#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>
#include <atomic>
#include <exception>
#include <functional>

#include "models/support/json_writer.h"

namespace tavirel::scheduler {

// What every timetable generator worker shares: the signal set the
// generation page connects, the decision handshake and the end of a run.
//
// One worker serves one run on a QThread of its own: the page connects the
// thread's started to run() and finished to the thread's quit and to the
// worker's deleteLater. run() emits finished exactly once, as its last
// signal, whatever happens; a failure becomes one error signal whose text is
// a prefix line ending in a colon, a line break and a description of the
// failure ending with the error's type and message.
//
// Handshake: before emitting a report a worker opens the question
// (open_question), then waits (wait_for_answer) until an answer slot or
// cancel() has stored something under the mutex. An answer or a cancel that
// arrives between the report and the wait is kept, and a spurious wake-up
// does not end the wait. A cancel takes precedence over an answer.
class GeneratorWorkerBase : public QObject {
    Q_OBJECT

public:
    ~GeneratorWorkerBase() override;

    // Stops the run at its next check point (also a wait for an answer, and
    // a solver search of the run, which ends as at its time limit).
    void cancel();
    bool is_cancelled();

    // The thread entry: run_steps() inside the outer guard, then finished.
    void run();

public slots:
    // The answer to the report that the worker sent; what it answers is the
    // worker's (the demand report for the greedy worker, the failed-classes
    // report for the pattern finder). May be called from any thread.
    virtual void receive_decision(bool value) = 0;

    // The last progress line of a run that left classes or hours out.
    static QString unplaced_classes_text(int count);
    static QString missing_hours_text(int hours);

signals:
    void finished();
    void progress(int percent, const QString& message);
    void error(const QString& text);
    // Connected to receive_decision; answers go through the slot directly,
    // since a queued delivery would wait for the worker thread's event loop,
    // which does not run while the worker waits.
    void decision_received(bool value);
    // {"report": {day name: {"needed", "available", "status"}}, "suggestions": [...]}
    void teacher_demand_report(const tavirel::json::Json& payload);
    // The classes left without a timetable, each with its "name".
    void failed_classes_report(const tavirel::json::Json& classes);
    void retry_result(const tavirel::json::Json& result);
    // The run ended with lessons left out (classes without a timetable, or
    // hours not placed): `summary` says how much, for the page's end line.
    void ended_incomplete(const QString& summary);

protected:
    GeneratorWorkerBase();

    // The steps of one run. May throw: what escapes is reported with
    // UNEXPECTED_PREFIX.
    virtual void run_steps() = 0;

    struct Answer {
        bool cancelled = false;
        bool value = false;  // the flag that answers the question
    };
    // Call before emitting a report: from now on an answer counts.
    void open_question();
    // Blocks until an answer to the open question or a cancel was stored,
    // then reads, under the mutex, the cancel flag and then `flag`.
    Answer wait_for_answer(const bool& flag);
    // Stores an answer into `flag` under the mutex and wakes every waiter.
    void store_answer(bool& flag, bool value);

    // The progress texts of a run that ends early.
    static const QString CANCELLED_BEFORE_START;
    static const QString CANCELLED;
    static const QString STOPPED;

    // After the teacher demand analysis: when some day has fewer teachers
    // than it needs, sends the report and waits for the answer stored in
    // `flag`. False when the run ends here, cancelled or stopped, with its
    // progress reported.
    bool confirm_teacher_demand(const json::Json& analysis, const bool& flag);

    // Runs `step`; a failure is emitted as error(prefix, a line break and
    // the description) and false is returned.
    bool guarded(const char* prefix, const std::function<void()>& step);
    // prefix, "\n", where the failure came from and its type and message.
    static QString failure_text(const char* prefix, const std::exception_ptr& failure);

    static constexpr const char* UNEXPECTED_PREFIX = "خطای غیرمنتظره:";

    // Ends a run whose timetable is not whole: the last progress line says
    // so (never the success line), and ended_incomplete follows.
    void report_unplaced_classes(int count);
    void report_missing_hours(int hours);

    QMutex _mutex;
    QWaitCondition _wait_condition;
    bool _is_cancelled = false;

private:
    // The cancel flag as the solver's search threads read it, without the mutex.
    std::atomic<bool> _stop_requested{false};
    bool _question_open = false;
    bool _answered = false;
};

}  // namespace tavirel::scheduler
