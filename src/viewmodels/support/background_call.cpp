#include "viewmodels/support/background_call.h"

#include <QThread>
#include <exception>

#include "services/api/api_log.h"

namespace tavirel {

QThread* start_background_call(QObject* context, NetworkWorker::Function function, ResultHandler on_result,
                               std::function<void()> on_started) {
    auto* thread = new QThread();
    auto* worker = new NetworkWorker(std::move(function));
    worker->moveToThread(thread);
    QObject::connect(thread, &QThread::started, worker, &NetworkWorker::run);
    if (on_started) QObject::connect(worker, &NetworkWorker::started, context, std::move(on_started));
    QObject::connect(worker, &NetworkWorker::finished, context,
                     [on_result = std::move(on_result)](const json::Json& result) {
                         try {
                             on_result(result);
                         } catch (const std::exception& e) {
                             api_log(std::string("web call: the reply could not be handled: ") + e.what(),
                                     40);
                         } catch (...) {
                             api_log("web call: the reply could not be handled", 40);
                         }
                     });
    QObject::connect(worker, &NetworkWorker::finished, thread, &QThread::quit);
    QObject::connect(worker, &NetworkWorker::finished, worker, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}

void finish_background_call(QPointer<QThread>& thread) {
    if (!thread) return;
    QThread* t = thread.data();
    thread = nullptr;
    // Its late signals are queued to an owner that is going: they are
    // dropped with it.
    t->quit();
    t->wait();
    // The thread's own deferred deletion would wait for an event loop that
    // may not run again; what the worker left is gone with the thread's end.
    delete t;
}

}  // namespace tavirel
