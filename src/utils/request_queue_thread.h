#pragma once

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

#include "services/api/http_client.h"

namespace tavirel {

// A shared background thread that takes queued requests one at a time.
// `Derived` gives `void handle(const Request&)` (it reports its own result)
// and `void fail(const Request&, const QString& error)`, which reports what
// an exception out of `handle` said; its constructor is private with this
// class as a friend.
template <typename Derived, typename Request>
class RequestQueueThread : public QThread {
public:
    // The shared instance; the first call creates and starts it. It stops,
    // and is waited for, when the application quits.
    static Derived* instance() {
        if (auto* existing = instance_.load()) return existing;
        std::lock_guard lock(instance_mutex_);
        if (auto* existing = instance_.load()) return existing;
        auto* made = new Derived();
        if (auto* app = QCoreApplication::instance()) {
            made->moveToThread(app->thread());
            QObject::connect(app, &QCoreApplication::aboutToQuit, made, [made] { made->stop(); });
        }
        qAddPostRoutine(&Derived::shutdown);
        made->start();
        instance_ = made;
        return made;
    }

    // Stops the shared instance if there is one.
    static void shutdown() {
        if (auto* t = instance_.load()) t->stop();
    }

    // Ends the loop (an unfinished download is abandoned) and waits for it.
    void stop() {
        {
            std::lock_guard lock(queue_mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        quit();  // also ends the wait of a download in progress
        if (QThread::currentThread() != this) wait();
    }

protected:
    explicit RequestQueueThread(int idle_poll_ms) : idle_poll_ms_(idle_poll_ms) {}

    void enqueue(Request request) {
        std::lock_guard lock(queue_mutex_);
        _queue.push_back(std::move(request));
    }

    void run() override {
        auto& self = static_cast<Derived&>(*this);
        while (!stop_) {
            std::optional<Request> next;
            {
                std::unique_lock lock(queue_mutex_);
                if (_queue.empty()) {
                    // Only a stop wakes the idle thread; a new request waits
                    // for the next look at the queue.
                    wake_.wait_for(lock, std::chrono::milliseconds(idle_poll_ms_),
                                   [this] { return stop_.load(); });
                    continue;
                }
                next = std::move(_queue.front());
                _queue.pop_front();
            }
            try {
                self.handle(*next);
            } catch (const std::exception& e) {
                self.fail(*next, QString::fromUtf8(e.what()));
            } catch (...) {
                self.fail(*next, QStringLiteral("download failed"));
            }
        }
        release_network_thread_state();
    }

private:
    static inline std::mutex instance_mutex_;
    static inline std::atomic<Derived*> instance_{nullptr};

    const int idle_poll_ms_;
    std::mutex queue_mutex_;
    std::condition_variable wake_;
    std::deque<Request> _queue;
    std::atomic<bool> stop_{false};
};

}  // namespace tavirel
