#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <functional>
#include <utility>

#include "logic/scheduler/common/generator_worker_base.h"

namespace tavirel::testing {

// A generator worker on a thread of its own, as the generation page runs it:
// the thread's start starts the run, and the worker and the thread are
// deleted once the worker has finished. Signals connected with context() as
// receiver are delivered on this thread while run() serves its events.
class PageThread {
public:
    // `on_finished` is called on this thread when the worker has finished,
    // in the same delivery that ends run(), so that nothing it records is
    // lost.
    PageThread(scheduler::GeneratorWorkerBase* worker, std::function<void()> on_finished)
        : thread_(new QThread) {
        using Worker = scheduler::GeneratorWorkerBase;
        worker->moveToThread(thread_);
        QObject::connect(thread_, &QThread::started, worker, &Worker::run);
        QObject::connect(worker, &Worker::finished, &context_, [this, on_finished = std::move(on_finished)] {
            if (on_finished) on_finished();
            finished_ = true;
        });
        QObject::connect(worker, &Worker::finished, thread_, &QThread::quit);
        QObject::connect(worker, &Worker::finished, worker, &QObject::deleteLater);
        QObject::connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    }

    QObject* context() { return &context_; }

    // Starts the thread and serves this thread's events until the worker has
    // finished or `limit_ms` have passed.
    void run(int limit_ms) {
        QPointer<QThread> thread = thread_;
        thread_->start();
        QElapsedTimer timer;
        timer.start();
        while (!finished_ && timer.elapsed() < limit_ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (thread) thread->wait(5000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QThread* thread_;
    QObject context_;
    bool finished_ = false;
};

}  // namespace tavirel::testing
