/*
 * Redirects APPDATA, then reloads the configuration and switches the database, in that order;
 * destruction does the same for the earlier value.
 */
#include "support/temp_data_dir.h"

#include <QDir>

#include "config/config.h"
#include "database/db.h"

namespace tavirel::testing {

TempDataDir::TempDataDir()
    : old_appdata_(qgetenv("APPDATA")), had_appdata_(qEnvironmentVariableIsSet("APPDATA")) {
    qputenv("APPDATA", dir_.path().toUtf8());
    config::reload();
    config::ensure_app_data_dir();
    db::switch_db(false);
}

TempDataDir::~TempDataDir() {
    // Runs while the temporary folder still exists; dir_ removes it only after this body ends.
    db::close_all_connections();
    if (had_appdata_)
        qputenv("APPDATA", old_appdata_);
    else
        qunsetenv("APPDATA");
    config::reload();
    db::switch_db(false);
}

std::string TempDataDir::root() const { return dir_.path().toStdString(); }

std::string TempDataDir::data_dir() const { return config::app_data_dir(); }

}  // namespace tavirel::testing
