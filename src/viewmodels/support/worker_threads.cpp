#include "viewmodels/support/worker_threads.h"

#include <QCoreApplication>
#include <algorithm>

#include "services/api/http_client.h"
#include "services/api/network_worker.h"

namespace tavirel {

WorkerThreads::WorkerThreads() {
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &WorkerThreads::wait_all);
}

WorkerThreads::~WorkerThreads() {
    wait_all();
    for (auto& w : workers_) delete w.data();
    for (auto& t : threads_) delete t.data();
}

void WorkerThreads::start(NetworkWorker* worker) {
    auto* thread = QThread::create([worker] {
        worker->run();
        release_network_thread_state();
    });
    std::erase_if(threads_, [](const QPointer<QThread>& t) { return t.isNull(); });
    std::erase_if(workers_, [](const QPointer<NetworkWorker>& w) { return w.isNull(); });
    threads_.emplace_back(thread);
    workers_.emplace_back(worker);
    // Both queued to this thread after the worker's own signals, so every
    // handler has run before the worker goes.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void WorkerThreads::wait_all() {
    for (auto& t : threads_)
        if (t) t->wait();
}

int WorkerThreads::running() const {
    return static_cast<int>(std::count_if(threads_.begin(), threads_.end(),
                                          [](const QPointer<QThread>& t) { return t && !t->isFinished(); }));
}

}  // namespace tavirel
