#include "views/components/style/load_embedded_vazirmatn_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace tavirel {

QFont load_vazirmatn_font_from_file(const QString& relative_path) {
    const int id = QFontDatabase::addApplicationFont(asset_path(relative_path));
    if (id != -1) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) return QFont(families.first(), 10);
    }
    return QFont(QStringLiteral("Tahoma"), 10);
}

}  // namespace tavirel
