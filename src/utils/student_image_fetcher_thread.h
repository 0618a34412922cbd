#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace tavirel {

// The one background thread that downloads student photos from the photo
// service and keeps them in the data folder's "student_images", one file
// per student code. Every result goes to every receiver of the two signals,
// which pick out their own student codes. The same class answers, without
// any network access, what is already stored.
class StudentImageFetcherThread : public QThread {
    Q_OBJECT
public:
    // The shared instance; the first call creates and starts it. It stops,
    // and is waited for, when the application quits.
    static StudentImageFetcherThread* instance();

    // Queues a download; the outcome comes later as one image_fetched or one
    // image_failed carrying `student_code`.
    void fetch(const std::string& school_code, const std::string& student_code);

    // The stored photo's bytes (empty for an empty file), or no value.
    static std::optional<QByteArray> get_just_offline_image(const std::string& student_code);
    // The stored photo's path, or no value when there is none.
    static std::optional<std::string> get_just_offline_image_path(const std::string& student_code);
    // The stored photo, else the default picture, in Base64; else "".
    static std::string get_image_base64(const std::string& student_code,
                                        const std::optional<std::string>& default_image_path = std::nullopt);

    // "student_images" in the data folder.
    static std::string photo_dir();
    // The photo's file for a student code; no value for a code that would
    // leave the folder ("/", "\", "..", control characters) or is empty.
    static std::optional<std::string> photo_path(const std::string& student_code);
    // The download address: the photo service's base, "/ImageStudent/1/1/",
    // the school code, "/", the student code and ".jpg" (each code
    // percent-encoded).
    static std::string download_url(const std::string& school_code, const std::string& student_code);

    // Ends the loop (an unfinished download is abandoned) and waits for it.
    void stop();
    // Stops the shared instance if there is one.
    static void shutdown();

    static constexpr int IDLE_POLL_MS = 1000;

signals:
    void image_fetched(const QString& student_code, const QByteArray& bytes);
    void image_failed(const QString& student_code, const QString& error);

protected:
    void run() override;

private:
    StudentImageFetcherThread() = default;
    struct Request {
        std::string url;
        std::string code;
    };
    void handle(const Request& request);

    std::mutex queue_mutex_;
    std::condition_variable wake_;
    std::deque<Request> _queue;
    std::atomic<bool> stop_{false};
};

}  // namespace tavirel
