/*
 * Points the service settings at the local host and gives the run a temporary folder, removed at
 * normal exit. Both act through environment variables, so they must run before the code that reads
 * them.
 */
#include "support/offline_settings.h"

#include <stdlib.h>

#include <QByteArray>
#include <QDir>
#include <QtGlobal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tavirel::testing {

void keep_tests_off_the_network() {
    qputenv("TAVIREL_API_BASE", "http://127.0.0.1:9");
    qputenv("TAVIREL_NTP_HOST", "127.0.0.1");
    qputenv("TAVIREL_NTP_PORT", "9");
    qputenv("TAVIREL_PHOTO_BASE", "http://127.0.0.1:9");
    qputenv("TAVIREL_PRODUCT_URL", "http://127.0.0.1:9");
}

namespace {
std::string& own_temp_folder() {
    static std::string path;
    return path;
}
}  // namespace

void give_the_run_its_own_temp_folder() {
    std::string pattern = QDir::tempPath().toStdString() + "/tavirel-test-XXXXXX";
    if (!mkdtemp(pattern.data())) return;  // the shared folder still works, only less apart
    own_temp_folder() = pattern;
    qputenv("TMPDIR", QByteArray::fromStdString(pattern));
    // Registered after own_temp_folder() was first called, so the static path is destroyed only
    // after this handler has used it.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(own_temp_folder(), ignored);
    });
}

}  // namespace tavirel::testing
