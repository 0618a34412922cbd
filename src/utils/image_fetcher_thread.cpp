#include "utils/image_fetcher_thread.h"

#include <QCoreApplication>
#include <optional>

#include "services/api/http_client.h"
#include "utils/advanced_file_cache_manager.h"

namespace tavirel {

namespace {

std::mutex g_instance_mutex;
std::atomic<ImageFetcherThread*> g_instance{nullptr};

QString q(const std::string& s) { return QString::fromStdString(s); }

bool plain_folder_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

}  // namespace

ImageFetcherThread* ImageFetcherThread::instance() {
    if (auto* existing = g_instance.load()) return existing;
    std::lock_guard lock(g_instance_mutex);
    if (auto* existing = g_instance.load()) return existing;
    auto* made = new ImageFetcherThread();
    if (auto* app = QCoreApplication::instance()) {
        made->moveToThread(app->thread());
        QObject::connect(app, &QCoreApplication::aboutToQuit, made, [made] { made->stop(); });
    }
    qAddPostRoutine(&ImageFetcherThread::shutdown);
    made->start();
    g_instance = made;
    return made;
}

void ImageFetcherThread::shutdown() {
    if (auto* t = g_instance.load()) t->stop();
}

void ImageFetcherThread::stop() {
    {
        std::lock_guard lock(queue_mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    quit();  // also ends the wait of a download in progress
    if (QThread::currentThread() != this) wait();
}

void ImageFetcherThread::fetch(const std::string& url, const std::string& request_id,
                               const std::string& cache_folder, bool permanent_cache) {
    std::lock_guard lock(queue_mutex_);
    _queue.push_back(Request{url, request_id, cache_folder, permanent_cache});
}

void ImageFetcherThread::run() {
    while (!stop_) {
        std::optional<Request> next;
        {
            std::unique_lock lock(queue_mutex_);
            if (_queue.empty()) {
                wake_.wait_for(lock, std::chrono::milliseconds(IDLE_POLL_MS),
                               [this] { return stop_.load(); });
                continue;
            }
            next = std::move(_queue.front());
            _queue.pop_front();
        }
        try {
            handle(*next);
        } catch (const std::exception& e) {
            Q_EMIT image_failed(q(next->id), QString::fromUtf8(e.what()));
        } catch (...) {
            Q_EMIT image_failed(q(next->id), QStringLiteral("download failed"));
        }
    }
    release_network_thread_state();
}

void ImageFetcherThread::handle(const Request& request) {
    QString id = q(request.id);
    // The folder name comes from the caller: it must stay a subfolder of
    // the cache.
    if (!plain_folder_name(request.folder)) {
        Q_EMIT image_failed(id, QStringLiteral("cache folder not allowed: ") + q(request.folder));
        return;
    }
    std::optional<long long> ttl;
    if (!request.permanent) ttl = TTL_SECONDS;
    AdvancedFileCacheManager cache(request.folder, CACHE_CAP_MB);
    if (auto cached = cache.get(request.url); cached && !cached->isEmpty()) {
        Q_EMIT image_fetched(id, *cached);
        return;
    }
    RawReply reply = get_http_client().client().get(request.url);
    if (reply.error) {
        Q_EMIT image_failed(id, QString::fromStdString(*reply.error));
        return;
    }
    if (reply.status_code != 200) {
        Q_EMIT image_failed(id, "HTTP " + QString::number(reply.status_code));
        return;
    }
    cache.set(request.url, reply.content, ttl);
    Q_EMIT image_fetched(id, reply.content);
}

}  // namespace tavirel
