/*
 * Serves student photos from a folder of ".jpg" files, and downloads a photo only when its file is
 * not there yet. fetch() queues a request that handle() later works through: check the code, look
 * in the folder, download, test the picture, store it, then signal. The static readers look at the
 * same folder directly and bypass the queue. File names and download addresses both go through
 * photo_code(), so different spellings of one code meet in one file.
 */
#include "utils/student_image_fetcher_thread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "config/config.h"
#include "config/settings.h"
#include "database/db.h"
#include "services/api/http_client.h"
#include "utils/unicode_text.h"

namespace tavirel {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

const char* const kBadCode = "کد دانش\u200cآموز برای نام فایل مجاز نیست";
const char* const kNotAnImage = "پاسخ سرویس تصویر، تصویر معتبری نیست";

// A student code as it names a photo file and a photo address: its digits
// (Persian and Arabic-Indic ones read as ASCII), or no value unless it is
// made of digits only.
std::optional<std::string> photo_code(const std::string& student_code) {
    // Converted before the test, so "۱۲۳" and "123" both give "123" and share one stored photo.
    std::string code = text::to_latin_digits(student_code);
    // The empty test is needed because all_of is true for an empty range, which would let a file
    // named just ".jpg" through.
    if (code.empty() || !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return code;
}

}  // namespace

StudentImageFetcherThread::StudentImageFetcherThread() : RequestQueueThread(IDLE_POLL_MS) {
    QDir().mkpath(q(photo_dir()));
}

std::string StudentImageFetcherThread::photo_dir() {
    return QDir(q(config::app_data_dir())).filePath("student_images").toStdString();
}

std::optional<std::string> StudentImageFetcherThread::photo_path(const std::string& student_code) {
    const auto code = photo_code(student_code);
    if (!code) return std::nullopt;
    return QDir(q(photo_dir())).filePath(q(*code) + ".jpg").toStdString();
}

std::string StudentImageFetcherThread::download_url(const std::string& school_code,
                                                    const std::string& student_code) {
    const auto code = photo_code(student_code);
    // fetch() queues the request even with this empty address; handle() turns the same code down
    // before it uses the address.
    if (!code) return {};
    // Trailing slashes are dropped from the configured base, because the path added below starts
    // with its own.
    std::string base = config::setting(config::setting_keys::photo_base);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/ImageStudent/1/1/" + QUrl::toPercentEncoding(q(school_code)).toStdString() + "/" +
           QUrl::toPercentEncoding(q(*code)).toStdString() + ".jpg";
}

void StudentImageFetcherThread::fetch(const std::string& school_code, const std::string& student_code) {
    // The code is queued as the caller wrote it, not in its ASCII form, so the signals carry the
    // spelling that a receiver compares with its own.
    enqueue(StudentImageFetchRequest{download_url(school_code, student_code), student_code});
}

std::optional<QByteArray> StudentImageFetcherThread::get_just_offline_image(const std::string& student_code) {
    auto path = photo_path(student_code);
    if (!path || !QFileInfo::exists(q(*path))) return std::nullopt;
    QFile f(q(*path));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

std::optional<std::string> StudentImageFetcherThread::get_just_offline_image_path(
    const std::string& student_code) {
    auto path = photo_path(student_code);
    if (!path || !QFileInfo::exists(q(*path))) return std::nullopt;
    return path;
}

std::string StudentImageFetcherThread::get_image_base64(
    const std::string& student_code, const std::optional<std::string>& default_image_path) {
    // Throws when the file can't be opened, which takes control to the catch below: an existing
    // photo that can't be read gives "", without a try at the default picture.
    auto read = [](const QString& path) -> std::string {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(f.errorString().toStdString());
        return f.readAll().toBase64().toStdString();
    };
    try {
        auto path = photo_path(student_code);
        if (path && QFileInfo::exists(q(*path))) return read(q(*path));
        if (default_image_path && !default_image_path->empty() && QFileInfo::exists(q(*default_image_path)))
            return read(q(*default_image_path));
    } catch (const std::exception& e) {
        std::string line = "⚠️ خطا در بارگذاری تصویر برای " + student_code + ": " +
                           e.what() + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    return "";
}

void StudentImageFetcherThread::fail(const StudentImageFetchRequest& request, const QString& error) {
    Q_EMIT image_failed(q(request.code), error);
}

// Each return follows exactly one signal, image_fetched or image_failed, so a receiver waiting for
// its code gets one answer per request.
void StudentImageFetcherThread::handle(const StudentImageFetchRequest& request) {
    QString code = q(request.code);
    auto path = photo_path(request.code);
    if (!path) {
        Q_EMIT image_failed(code, QString::fromUtf8(kBadCode));
        return;
    }
    // Repeated for each request, because the folder may have been removed since the constructor
    // made it and QSaveFile does not create missing folders.
    QDir().mkpath(q(photo_dir()));
    // A stored photo ends the request without network access. A second request for the same code,
    // queued before the first was done, is therefore answered from the file that the first one
    // wrote.
    if (QFileInfo::exists(q(*path))) {
        QFile f(q(*path));
        if (!f.open(QIODevice::ReadOnly)) {
            Q_EMIT image_failed(code, f.errorString());
            return;
        }
        Q_EMIT image_fetched(code, f.readAll());
        return;
    }
    // From the download to the stored file, a restore is refused.
    db::WritingWork writing("دریافت عکس دانش\u200cآموزان");
    RawReply reply = picture_transport().get(request.url);
    if (reply.error) {
        Q_EMIT image_failed(code, QString::fromStdString(*reply.error));
        return;
    }
    // Only 200 counts as a photo; another status, such as 404, is reported as "HTTP 404" and
    // nothing is stored.
    if (reply.status_code != 200) {
        Q_EMIT image_failed(code, "HTTP " + QString::number(reply.status_code));
        return;
    }
    // A photo is kept only when it is one: an empty or broken reply would
    // otherwise stand in the store for good.
    if (reply.content.isEmpty() || QImage::fromData(reply.content).isNull()) {
        Q_EMIT image_failed(code, QString::fromUtf8(kNotAnImage));
        return;
    }
    // QSaveFile writes to a temporary file and puts it in place at commit(), so the static readers
    // never see half a photo. When open, write or commit fails, the final name is not created and
    // a later request downloads again.
    QSaveFile out(q(*path));
    if (!out.open(QIODevice::WriteOnly) || out.write(reply.content) != reply.content.size() ||
        !out.commit()) {
        Q_EMIT image_failed(code, out.errorString());
        return;
    }
    // Sent after the commit, so a receiver that asks for the stored path on this signal finds the
    // file.
    Q_EMIT image_fetched(code, reply.content);
}

}  // namespace tavirel
