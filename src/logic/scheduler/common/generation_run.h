#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "models/support/json_writer.h"

class QThread;

namespace tavirel::db {
class WritingWork;
}

namespace tavirel::scheduler {

class GeneratorWorkerBase;

// The one timetable run of the program. It owns the running worker and its
// thread, so a run outlives the page that started it (pages are rebuilt on
// every visit): a page attaches itself, receives the run's reports and
// answers its questions, and a page that comes later finds the run still
// going. A question that no page can answer (none attached, or the page was
// discarded before answering) is answered as a stop. One run at a time;
// stop_and_wait() ends a run before the program quits.
class GenerationRun : public QObject {
    Q_OBJECT

public:
    enum class Question { none, teacher_demand, failed_classes };
    // incomplete: the run ended, but its timetable is not whole (see
    // incomplete_summary()).
    enum class Outcome { completed, incomplete, stopped, failed };

    GenerationRun();
    ~GenerationRun() override;

    bool is_running() const { return running_; }

    // Moves the worker to a new thread and starts it. False, with the worker
    // deleted, while another run is going on.
    bool start(GeneratorWorkerBase* worker);

    // The page that shows the run; reports go to it until it is destroyed or
    // another page attaches.
    void attach(QObject* page);
    QObject* attached() const { return page_; }

    // Stops the run (a question no page answers, the program quitting): the
    // worker ends at its next check point, a solver search included.
    void stop();
    // Stops a run and blocks until its thread has ended.
    void stop_and_wait();

    Question pending_question() const { return pending_; }
    // Answers the pending question: go on after the demand report, or retry
    // the failed classes. Ignored when no question is pending. A "no" to the
    // demand report stops the run.
    void answer(bool value);

    // How the run that ended last ended.
    Outcome last_outcome() const { return outcome_; }
    // What the last incomplete run left out, in the worker's words.
    const QString& incomplete_summary() const { return incomplete_summary_; }

signals:
    void progress(int percent, const QString& message);
    void question_asked(tavirel::scheduler::GenerationRun::Question question,
                        const tavirel::json::Json& payload);
    void retry_result(const tavirel::json::Json& patterns);
    void error(const QString& text);
    // After the run's thread has ended; a new run may start from here on.
    void finished(tavirel::scheduler::GenerationRun::Outcome outcome);

private:
    void ask(Question question, const json::Json& payload);
    void cancel_pending();
    void on_thread_finished();

    GeneratorWorkerBase* worker_ = nullptr;  // deleted once its thread has ended
    QThread* thread_ = nullptr;
    QPointer<QObject> page_;
    QMetaObject::Connection page_gone_;
    bool running_ = false;
    // Keeps a restore from replacing the data folder under the run.
    std::unique_ptr<db::WritingWork> writing_;
    bool stopped_ = false;
    bool failed_ = false;
    bool incomplete_ = false;
    QString incomplete_summary_;
    Question pending_ = Question::none;
    Outcome outcome_ = Outcome::completed;
};

}  // namespace tavirel::scheduler
