#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

namespace tavirel {

// The one background thread that downloads pictures by address for any
// caller and keeps them in the file cache (30 days, or for good when asked),
// reporting each result to every receiver of its two signals, which pick out
// their own request ids.
class ImageFetcherThread : public QThread {
    Q_OBJECT
public:
    // The shared instance; the first call creates and starts it. It stops,
    // and is waited for, when the application quits.
    static ImageFetcherThread* instance();

    // Queues a download; the outcome comes later as one image_fetched or one
    // image_failed carrying `request_id`.
    void fetch(const std::string& url, const std::string& request_id,
               const std::string& cache_folder = "images", bool permanent_cache = false);

    // Ends the loop (an unfinished download is abandoned) and waits for it.
    void stop();
    static void shutdown();

    static constexpr int IDLE_POLL_MS = 100;
    static constexpr long long TTL_SECONDS = 2592000;  // 30 days
    static constexpr int CACHE_CAP_MB = 50;

signals:
    void image_fetched(const QString& request_id, const QByteArray& bytes);
    void image_failed(const QString& request_id, const QString& error);

protected:
    void run() override;

private:
    ImageFetcherThread() = default;
    struct Request {
        std::string url;
        std::string id;
        std::string folder;
        bool permanent = false;
    };
    void handle(const Request& request);

    std::mutex queue_mutex_;
    std::condition_variable wake_;
    std::deque<Request> _queue;
    std::atomic<bool> stop_{false};
};

}  // namespace tavirel
