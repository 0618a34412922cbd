#include "logic/scheduler/common/generation_run.h"

#include <QCoreApplication>
#include <QThread>

#include "database/db.h"
#include "logic/scheduler/common/generator_worker_base.h"

namespace tavirel::scheduler {

GenerationRun::GenerationRun() : QObject(nullptr) {}

GenerationRun::~GenerationRun() { stop_and_wait(); }

bool GenerationRun::start(GeneratorWorkerBase* worker) {
    if (!worker) return false;
    if (running_) {
        delete worker;
        return false;
    }
    running_ = true;
    writing_ = std::make_unique<db::WritingWork>("ساخت برنامه\u200cی هفتگی");
    stopped_ = false;
    failed_ = false;
    incomplete_ = false;
    incomplete_summary_.clear();
    pending_ = Question::none;
    worker_ = worker;
    thread_ = new QThread;
    worker->moveToThread(thread_);
    connect(thread_, &QThread::started, worker, &GeneratorWorkerBase::run);
    connect(worker, &GeneratorWorkerBase::progress, this, &GenerationRun::progress);
    connect(worker, &GeneratorWorkerBase::teacher_demand_report, this,
            [this](const json::Json& payload) { ask(Question::teacher_demand, payload); });
    connect(worker, &GeneratorWorkerBase::failed_classes_report, this,
            [this](const json::Json& classes) { ask(Question::failed_classes, classes); });
    connect(worker, &GeneratorWorkerBase::retry_result, this, &GenerationRun::retry_result);
    connect(worker, &GeneratorWorkerBase::ended_incomplete, this, [this](const QString& summary) {
        incomplete_ = true;
        incomplete_summary_ = summary;
    });
    connect(worker, &GeneratorWorkerBase::error, this, [this](const QString& text) {
        failed_ = true;
        emit error(text);
    });
    // Direct: quit is thread-safe, and a queued one would never arrive while
    // stop_and_wait() blocks the thread that owns the QThread.
    connect(worker, &GeneratorWorkerBase::finished, thread_, &QThread::quit, Qt::DirectConnection);
    // Queued: the thread has returned from run() when this arrives, after
    // every report of the worker.
    connect(thread_, &QThread::finished, this, &GenerationRun::on_thread_finished, Qt::QueuedConnection);
    thread_->start();
    return true;
}

void GenerationRun::attach(QObject* page) {
    if (page_ == page) return;
    disconnect(page_gone_);
    page_ = page;
    if (!page) return;
    page_gone_ = connect(page, &QObject::destroyed, this, [this] {
        page_ = nullptr;
        cancel_pending();
    });
}

void GenerationRun::ask(Question question, const json::Json& payload) {
    pending_ = question;
    if (!page_) {
        cancel_pending();
        return;
    }
    emit question_asked(question, payload);
}

void GenerationRun::answer(bool value) {
    if (pending_ == Question::none || !worker_) return;
    const Question question = pending_;
    pending_ = Question::none;
    if (question == Question::teacher_demand && !value) stopped_ = true;
    // Each worker's decision slot answers the question it asked last.
    worker_->receive_decision(value);
}

void GenerationRun::cancel_pending() {
    if (pending_ == Question::none) return;
    pending_ = Question::none;
    stop();
}

void GenerationRun::stop() {
    if (!running_) return;
    stopped_ = true;
    if (worker_) worker_->cancel();
}

void GenerationRun::stop_and_wait() {
    if (!running_) return;
    stop();
    if (thread_) thread_->wait();
    // The worker's last reports come first, as they would without the wait.
    if (thread() == QThread::currentThread()) QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    on_thread_finished();
}

void GenerationRun::on_thread_finished() {
    if (!running_) return;
    if (thread_) {
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
    }
    // Deleted here rather than on its thread, so that stop() and answer()
    // never meet a worker that is going away.
    delete worker_;
    worker_ = nullptr;
    running_ = false;
    writing_.reset();
    pending_ = Question::none;
    outcome_ = failed_       ? Outcome::failed
               : stopped_    ? Outcome::stopped
               : incomplete_ ? Outcome::incomplete
                             : Outcome::completed;
    emit finished(outcome_);
}

}  // namespace tavirel::scheduler
