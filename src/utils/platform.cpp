#include "utils/platform.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <iostream>
#include <mutex>
#include <stdexcept>

#include "config/config.h"
#include "models/support/user_error.h"

namespace tavirel::platform {

struct UrlOpenRecorder::State {
    mutable std::mutex mutex;
    std::vector<QUrl> opened;
    bool succeed = true;
};

namespace {

std::mutex g_mutex;
std::weak_ptr<UrlOpenRecorder::State> g_recorder;

// The failure as the window shows it, the file or address in its own
// left-to-right order.
std::string not_opened(const QUrl& url) {
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString();
    return "برنامه\u200cای برای باز کردن \u2066" + target.toStdString() + "\u2069 پیدا نشد";
}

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
    if (!url.isValid() || (scheme != "file" && scheme != "http" && scheme != "https" && scheme != "mailto"))
        return "نشانی \u2066" + url.toString().toStdString() + "\u2069 باز نمی\u200cشود";
    std::shared_ptr<UrlOpenRecorder::State> recorder;
    {
        std::lock_guard lock(g_mutex);
        recorder = g_recorder.lock();
    }
    if (recorder) {
        std::lock_guard lock(recorder->mutex);
        recorder->opened.push_back(url);
        if (recorder->succeed) return std::nullopt;
        return not_opened(url);
    }
    if (scheme == "file" && !QFileInfo::exists(url.toLocalFile()))
        return "فایل \u2066" + url.toLocalFile().toStdString() + "\u2069 پیدا نشد";
    if (!QDesktopServices::openUrl(url)) return not_opened(url);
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

namespace {

// A path inside right-to-left text, kept in its own left-to-right order.
std::string ltr(const QString& path) { return "\u2066" + path.toStdString() + "\u2069"; }

QString absolute(const std::string& folder) {
    return QFileInfo(QString::fromStdString(folder)).absoluteFilePath();
}

// Held while folders are swapped, beside the data folder: a restore holds it
// from before its lock is let go until after it is taken again, and a start
// holds it while it looks for a cut-short swap and takes the lock, so that
// one of the two always keeps the folder.
QString guard_path(const QString& folder) { return folder + QStringLiteral(".swap.lock"); }
QString lock_path(const QString& folder) {
    return folder + QLatin1Char('/') + QLatin1String(kDataFolderLockName);
}
QString old_prefix(const QString& folder) { return QFileInfo(folder).fileName() + QStringLiteral(".old-"); }
QString replacement_prefix(const QString& folder) {
    return QFileInfo(folder).fileName() + QStringLiteral(".restore-");
}

// Sorts as the time it was made.
QString stamp() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz")) + QLatin1Char('-') +
           QString::number(QRandomGenerator::global()->bounded(0x10000), 16);
}

// The folders beside `folder` whose names begin with `prefix`, by name.
QStringList beside(const QString& folder, const QString& prefix) {
    QDir parent = QFileInfo(folder).dir();
    QStringList out;
    for (const QString& name : parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        if (name.startsWith(prefix)) out << parent.filePath(name);
    return out;
}

void note(std::vector<std::string>* notes, const std::string& sentence) {
    std::cout << "[setup] " << sentence << std::endl;
    if (notes) notes->push_back(sentence);
}

// A program killed while it wrote its lock leaves a file without its
// process's details, which Qt never counts as stale. Such a file is taken
// over when no live process holds the lock on it.
bool take_over_unreadable_lock(QLockFile& lock, const QString& path) {
    qint64 pid = 0;
    QString host, app;
    if (lock.getLockInfo(&pid, &host, &app)) return false;  // readable: Qt judges it
#ifndef _WIN32
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool unheld = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (unheld) ::unlink(QFile::encodeName(path).constData());
    ::close(fd);
    if (unheld) std::cout << "[setup] a damaged lock of a program that is gone was taken over" << std::endl;
    return unheld;
#else
    (void)path;
    return false;
#endif
}

// True when taken; else lock.error() says why.
bool take(QLockFile& lock, const QString& path, int wait_ms) {
    // A running program holds its lock for hours: only a lock whose process
    // is gone is stale, never one that is merely old.
    lock.setStaleLockTime(0);
    if (lock.tryLock(wait_ms)) return true;
    return lock.error() == QLockFile::LockFailedError && take_over_unreadable_lock(lock, path) &&
           lock.tryLock(0);
}

struct InstanceLock {
    std::unique_ptr<QLockFile> file;
    QString folder;
};

InstanceLock& instance_lock() {
    static InstanceLock lock;
    return lock;
}

std::string already_running() {
    return "تاویرل هم\u200cاکنون باز است و با همین پوشه\u200cی داده\u200cها کار می\u200cکند. "
           "برای جلوگیری از آسیب به اطلاعات مدرسه، این نسخه\u200cی دوم بسته می\u200cشود.\n\n"
           "پنجره\u200cی باز تاویرل را در نوار وظیفه پیدا کنید.";
}

std::optional<std::string> take_instance_lock(const QString& folder) {
    auto& held = instance_lock();
    const QString path = lock_path(folder);
    auto lock = std::make_unique<QLockFile>(path);
    if (take(*lock, path, 0)) {
        held.file = std::move(lock);
        held.folder = folder;
        return std::nullopt;
    }
    if (lock->error() == QLockFile::LockFailedError) return already_running();
    return "برنامه نتوانست پوشه\u200cی داده\u200cها را برای خود نگه دارد و بسته می\u200cشود:\n" + ltr(path) +
           "\n\nدسترسی نوشتن به این پوشه را بررسی کنید.";
}

// The data folder is missing while a swap was cut short between its two
// renames: the old folder, still whole, goes back.
std::optional<std::string> put_back_old_folder(const QString& folder, std::vector<std::string>* notes) {
    if (QFileInfo::exists(folder)) return std::nullopt;
    const QStringList olds = beside(folder, old_prefix(folder));
    if (olds.isEmpty()) return std::nullopt;
    if (!QDir().rename(olds.last(), folder))
        return "بازیابی نسخه\u200cی پشتیبان نیمه\u200cکاره ماند و پوشه\u200cی اطلاعات پیشین به جای خود "
               "برنگشت:\n" +
               ltr(olds.last()) + "\n\nاین پوشه را به نام " + ltr(folder) + " برگردانید.";
    note(notes, "بازیابی نسخه\u200cی پشتیبان نیمه\u200cکاره ماند؛ پوشه\u200cی اطلاعات پیشین سر جایش برگشت.");
    return std::nullopt;
}

// What a swap cut short left beside a data folder that is in place (and
// held by this process): a replacement never put in place, or the old
// folder whose removal had not ended.
void remove_leftovers(const QString& folder, std::vector<std::string>* notes) {
    for (const QString& path : beside(folder, replacement_prefix(folder))) {
        QDir(path).removeRecursively();
        note(notes,
             "بازیابی نسخه\u200cی پشتیبان نیمه\u200cکاره ماند؛ نسخه\u200cی نیمه\u200cکاره پاک شد و "
             "اطلاعات فعلی دست نخورد.");
    }
    for (const QString& path : beside(folder, old_prefix(folder))) {
        QDir(path).removeRecursively();
        note(notes,
             "بازیابی نسخه\u200cی پشتیبان کامل شده بود؛ پوشه\u200cی اطلاعات پیشین که کنار گذاشته "
             "شده بود پاک شد.");
    }
}

}  // namespace

std::optional<std::string> lock_data_folder(const MakeFolder& make_folder, std::vector<std::string>* notes) {
    auto& held = instance_lock();
    if (held.file && held.file->isLocked()) return std::nullopt;
    const QString folder = absolute(config::app_data_dir());
    QLockFile guard(guard_path(folder));
    // Where nothing can be written beside the folder no restore can swap it
    // either; the start goes on without the guard.
    if (!take(guard, guard_path(folder), 3000) && guard.error() == QLockFile::LockFailedError)
        return already_running();
    if (auto failure = put_back_old_folder(folder, notes)) return failure;
    if (make_folder)
        if (auto failure = make_folder()) return failure;
    if (auto failure = take_instance_lock(folder)) return failure;
    remove_leftovers(folder, notes);
    return std::nullopt;
}

void unlock_data_folder() {
    instance_lock().file.reset();
    instance_lock().folder.clear();
}

bool holds_data_folder_lock() {
    const auto& held = instance_lock();
    return held.file && held.file->isLocked();
}

std::string replacement_folder_name(const std::string& folder) {
    const QString abs = absolute(folder);
    return (abs + QStringLiteral(".restore-") + stamp()).toStdString();
}

void replace_folder(const std::string& replacement, const std::string& folder,
                    const std::function<void(const char*)>& on_step) {
    auto step = [&](const char* name) {
        if (on_step) on_step(name);
    };
    const QString target = absolute(folder);
    const QString incoming = absolute(replacement);
    QLockFile guard(guard_path(target));
    if (!take(guard, guard_path(target), 10000) && guard.error() == QLockFile::LockFailedError)
        throw UserError<>(
            "برنامه\u200cی دیگری هم\u200cاکنون با پوشه\u200cی اطلاعات کار می\u200cکند؛ پوشه جایگزین نشد.");
    step("guard taken");
    auto& held = instance_lock();
    const bool ours = holds_data_folder_lock() && held.folder == target;
    auto take_back = [&] {
        if (!ours) return;
        if (auto failure = take_instance_lock(target)) std::cout << "[setup] " << *failure << std::endl;
    };
    if (ours) held.file.reset();
    step("lock released");
    const QString old = target + QStringLiteral(".old-") + stamp();
    const bool had_target = QFileInfo::exists(target);
    if (had_target && !QDir().rename(target, old)) {
        take_back();
        throw UserError<>("پوشه اطلاعات برنامه در حال استفاده است و جایگزین نشد.");
    }
    step("old folder set aside");
    if (!QDir().rename(incoming, target)) {
        if (had_target) QDir().rename(old, target);
        take_back();
        throw UserError<>("پوشه اطلاعات برنامه جایگزین نشد.");
    }
    step("new folder in place");
    take_back();
    step("lock taken again");
    guard.unlock();
    if (had_target) QDir(old).removeRecursively();
}

}  // namespace tavirel::platform
