#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "config/clock.h"
#include "support/exporter_run.h"
#include "support/scoped_env.h"
#include "utils/platform.h"

namespace tavirel::testing {

// What a test of printed documents needs around it: a Downloads folder of
// its own that does not exist yet, a fixed day (1404/05/10) and a recorder
// in place of the program that would open the files.
struct PrintedOutput {
    QTemporaryDir downloads;
    ScopedEnv env{"TAVIREL_DOWNLOADS_DIR", downloads.filePath("Downloads").toStdString()};
    clock::ScopedFixedClock fixed{QDateTime(QDate(2025, 8, 1), QTime(10, 0))};
    platform::UrlOpenRecorder opened;

    QString download(const QString& name) const { return downloads.filePath("Downloads/" + name); }

    template <typename Exporter>
    static QStringList run(Exporter& e) {
        return run_export(e);
    }
    static int page_count(const QString& path) { return pdf_page_count(path); }
    // Keeps a copy in `folder` for a person to look at.
    static void keep_copy(const QString& path, const QString& folder, const QString& name) {
        QDir().mkpath(folder);
        QFile::remove(folder + "/" + name);
        QFile::copy(path, folder + "/" + name);
    }
};

}  // namespace tavirel::testing
