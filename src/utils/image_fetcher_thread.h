#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "utils/request_queue_thread.h"

namespace tavirel {

// One queued download of ImageFetcherThread.
struct ImageFetchRequest {
    std::string url;
    std::string id;
    std::string folder;
    bool permanent = false;
};

// The one background thread that downloads pictures by address for any
// caller and keeps them in the file cache (30 days, or for good when asked),
// reporting each result to every receiver of its two signals, which pick out
// their own request ids.
class ImageFetcherThread : public RequestQueueThread<ImageFetcherThread, ImageFetchRequest> {
    Q_OBJECT
public:
    // instance(), stop() and shutdown() come from RequestQueueThread.

    // Queues a download; the outcome comes later as one image_fetched or one
    // image_failed carrying `request_id`.
    void fetch(const std::string& url, const std::string& request_id,
               const std::string& cache_folder = "images", bool permanent_cache = false);

    // The error text of a reply whose status was not 200 ("HTTP 404"), as
    // opposed to a download that got no reply at all.
    static QString status_failure(int status_code);
    static bool is_status_failure(const QString& error);

    static constexpr int IDLE_POLL_MS = 100;
    static constexpr long long TTL_SECONDS = 2592000;  // 30 days
    static constexpr int CACHE_CAP_MB = 50;

signals:
    void image_fetched(const QString& request_id, const QByteArray& bytes);
    void image_failed(const QString& request_id, const QString& error);

private:
    friend RequestQueueThread;
    ImageFetcherThread() : RequestQueueThread(IDLE_POLL_MS) {}
    void handle(const ImageFetchRequest& request);
    void fail(const ImageFetchRequest& request, const QString& error);
};

}  // namespace tavirel
