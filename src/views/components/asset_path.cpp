/*
 * Turns a relative asset name into a path by testing two candidates with isFile, so a folder of
 * the same name never counts as found.
 */
#include "views/components/asset_path.h"

#include <QDir>
#include <QFileInfo>

namespace tavirel {

QString asset_path(const QString& relative_path) {
    const QString on_disk = QDir::current().absoluteFilePath(relative_path);
    if (QFileInfo(on_disk).isFile()) return on_disk;
    const QString built_in = QStringLiteral(":/") + relative_path;
    if (QFileInfo(built_in).isFile()) return built_in;
    return on_disk;
}

}  // namespace tavirel
