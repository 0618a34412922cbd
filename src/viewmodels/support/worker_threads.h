#pragma once

#include <QObject>
#include <QPointer>
#include <QThread>
#include <vector>

namespace tavirel {

class NetworkWorker;

// Runs workers' run() once each, every one on a new thread of its own. The
// worker is not moved: it stays with the thread that made it, so its signals
// reach that thread's receivers queued. A worker and its thread are deleted
// once the thread has ended and the worker's queued signals were delivered.
// The owner's destruction, and the application's quit, wait for every thread
// still running (a web call ends at the latest with the client's time-out).
class WorkerThreads : public QObject {
    Q_OBJECT

public:
    WorkerThreads();
    ~WorkerThreads() override;

    // Takes ownership of `worker` and starts its thread.
    void start(NetworkWorker* worker);
    // Blocks until every thread started here has ended.
    void wait_all();
    // Threads started here that have not ended yet.
    int running() const;

private:
    std::vector<QPointer<QThread>> threads_;
    std::vector<QPointer<NetworkWorker>> workers_;
};

}  // namespace tavirel
