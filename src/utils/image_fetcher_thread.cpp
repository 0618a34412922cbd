/*
 * Answers queued picture requests by signal, from the file cache or over HTTP. fetch() just
 * queues; handle() checks the folder name, looks in the cache, downloads on a miss, stores a 200
 * reply and then emits its bytes. Failures are emitted as text and leave the cache unchanged, so a
 * later request for the same address tries the download again.
 */
#include "utils/image_fetcher_thread.h"

#include <optional>

#include "services/api/http_client.h"
#include "utils/advanced_file_cache_manager.h"

namespace tavirel {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Both separators are refused, so "a/../b" fails, while "..data" is a plain name and passes.
bool plain_folder_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

}  // namespace

void ImageFetcherThread::fetch(const std::string& url, const std::string& request_id,
                               const std::string& cache_folder, bool permanent_cache) {
    enqueue(ImageFetchRequest{url, request_id, cache_folder, permanent_cache});
}

QString ImageFetcherThread::status_failure(int status_code) {
    return QStringLiteral("HTTP ") + QString::number(status_code);
}

// Relies on the prefix written by status_failure; change the two together.
bool ImageFetcherThread::is_status_failure(const QString& error) {
    return error.startsWith(QStringLiteral("HTTP "));
}

void ImageFetcherThread::fail(const ImageFetchRequest& request, const QString& error) {
    Q_EMIT image_failed(q(request.id), error);
}

void ImageFetcherThread::handle(const ImageFetchRequest& request) {
    QString id = q(request.id);
    // The folder name comes from the caller: it must stay a subfolder of
    // the cache.
    if (!plain_folder_name(request.folder)) {
        Q_EMIT image_failed(id, QStringLiteral("cache folder not allowed: ") + q(request.folder));
        return;
    }
    // No value means the entry is stored without a time limit.
    std::optional<long long> ttl;
    if (!request.permanent) ttl = TTL_SECONDS;
    AdvancedFileCacheManager cache(request.folder, CACHE_CAP_MB);
    // An empty entry counts as a miss and is downloaded again.
    if (auto cached = cache.get(request.url); cached && !cached->isEmpty()) {
        Q_EMIT image_fetched(id, *cached);
        return;
    }
    RawReply reply = picture_transport().get(request.url);
    if (reply.error) {
        Q_EMIT image_failed(id, QString::fromStdString(*reply.error));
        return;
    }
    if (reply.status_code != 200) {
        Q_EMIT image_failed(id, status_failure(reply.status_code));
        return;
    }
    cache.set(request.url, reply.content, ttl);
    Q_EMIT image_fetched(id, reply.content);
}

}  // namespace tavirel
