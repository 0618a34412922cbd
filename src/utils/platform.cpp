#include "utils/platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>

#include "config/config.h"

namespace tavirel::platform {

struct UrlOpenRecorder::State {
    mutable std::mutex mutex;
    std::vector<QUrl> opened;
    bool succeed = true;
};

namespace {

std::mutex g_mutex;
std::weak_ptr<UrlOpenRecorder::State> g_recorder;

}  // namespace

std::string data_dir() { return config::app_data_dir(); }

std::string downloads_dir() {
    QString dir = qEnvironmentVariable("TAVIREL_DOWNLOADS_DIR");
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (dir.isEmpty()) dir = QDir(QDir::homePath()).filePath("Downloads");
    QDir().mkpath(dir);
    return dir.toStdString();
}

std::string temp_dir() { return QDir::tempPath().toStdString(); }

std::optional<std::string> open_url(const QUrl& url) {
    QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "file" && scheme != "http" && scheme != "https"))
        return "address not allowed: " + url.toString().toStdString();
    std::shared_ptr<UrlOpenRecorder::State> recorder;
    {
        std::lock_guard lock(g_mutex);
        recorder = g_recorder.lock();
    }
    if (recorder) {
        std::lock_guard lock(recorder->mutex);
        recorder->opened.push_back(url);
        if (recorder->succeed) return std::nullopt;
        return "the system could not open " + url.toString().toStdString();
    }
    if (scheme == "file" && !QFileInfo::exists(url.toLocalFile()))
        return "no such file: " + url.toLocalFile().toStdString();
    if (!QDesktopServices::openUrl(url)) return "the system could not open " + url.toString().toStdString();
    return std::nullopt;
}

std::optional<std::string> open_file(const std::string& path) {
    return open_url(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath()));
}

UrlOpenRecorder::UrlOpenRecorder(bool succeed) : state_(std::make_shared<State>()) {
    state_->succeed = succeed;
    std::lock_guard lock(g_mutex);
    g_recorder = state_;
}

UrlOpenRecorder::~UrlOpenRecorder() {
    std::lock_guard lock(g_mutex);
    if (g_recorder.lock() == state_) g_recorder.reset();
}

std::vector<QUrl> UrlOpenRecorder::opened() const {
    std::lock_guard lock(state_->mutex);
    return state_->opened;
}

void UrlOpenRecorder::set_succeed(bool succeed) {
    std::lock_guard lock(state_->mutex);
    state_->succeed = succeed;
}

}  // namespace tavirel::platform
