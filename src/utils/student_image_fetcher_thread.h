#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

#include "utils/request_queue_thread.h"

namespace tavirel {

// One queued download of StudentImageFetcherThread.
struct StudentImageFetchRequest {
    std::string url;
    std::string code;
};

// The one background thread that downloads student photos from the photo
// service and keeps them in the data folder's "student_images", one file
// per student code. Every result goes to every receiver of the two signals,
// which pick out their own student codes. The same class answers, without
// any network access, what is already stored.
class StudentImageFetcherThread
    : public RequestQueueThread<StudentImageFetcherThread, StudentImageFetchRequest> {
    Q_OBJECT
public:
    // instance(), stop() and shutdown() come from RequestQueueThread; the
    // first instance() also makes the photo folder.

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
    // The photo's file for a student code; no value unless the code is
    // digits only (Persian and Arabic-Indic digits count as their ASCII
    // ones), so that no code can leave the folder or name another file.
    static std::optional<std::string> photo_path(const std::string& student_code);
    // The download address: the photo service's base, "/ImageStudent/1/1/",
    // the school code, "/", the student code and ".jpg" (each code
    // percent-encoded); empty for a student code that is not digits only.
    static std::string download_url(const std::string& school_code, const std::string& student_code);

    static constexpr int IDLE_POLL_MS = 1000;

signals:
    void image_fetched(const QString& student_code, const QByteArray& bytes);
    void image_failed(const QString& student_code, const QString& error);

private:
    friend RequestQueueThread;
    StudentImageFetcherThread();
    void handle(const StudentImageFetchRequest& request);
    void fail(const StudentImageFetchRequest& request, const QString& error);
};

}  // namespace tavirel
