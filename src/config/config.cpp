/*
 * Works out the program's data folder from the environment, keeps it behind a mutex and builds the
 * database and log paths from it.
 */
#include "config/config.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <mutex>

namespace tavirel::config {

namespace {

std::mutex g_mutex;
std::optional<std::string> g_dir;

std::string compute_dir() {
    QString base = qEnvironmentVariable("APPDATA");
    // An empty APPDATA counts as unset; the home folder is the last resort.
    if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath();
    return QDir(base).filePath(APP_NAME).toStdString();
}

std::string join(const std::string& dir, const char* name) {
    return QDir(QString::fromStdString(dir)).filePath(name).toStdString();
}

}  // namespace

std::string app_data_dir() {
    std::lock_guard lock(g_mutex);
    // Kept after the first call, so a later change of APPDATA shows only after reload().
    if (!g_dir) g_dir = compute_dir();
    return *g_dir;
}

std::string db_path_main() { return join(app_data_dir(), "main_school.db"); }
std::string db_path_aux() { return join(app_data_dir(), "aux_school.db"); }
std::string log_path() { return join(app_data_dir(), "scheduler.log"); }

bool ensure_app_data_dir() {
    QString dir = QString::fromStdString(app_data_dir());
    QFileInfo info(dir);
    // An existing path must be a folder that can be written to; a plain file of that name gives
    // false.
    if (info.exists()) return info.isDir() && info.isWritable();
    return QDir().mkpath(dir);
}

void reload() {
    std::lock_guard lock(g_mutex);
    g_dir = compute_dir();
}

}  // namespace tavirel::config
