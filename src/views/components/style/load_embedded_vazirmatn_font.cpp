#include "views/components/style/load_embedded_vazirmatn_font.h"

#include <QFontDatabase>
#include <QStringList>
#include <map>
#include <mutex>

namespace tavirel {

std::optional<QString> registered_font_family(const QString& relative_path) {
    // Each file is registered once a process: registering it again reads
    // the whole file anew and adds its families a second time.
    static std::mutex guard;
    static std::map<QString, std::optional<QString>> registered;
    const std::lock_guard lock(guard);
    auto found = registered.find(relative_path);
    if (found == registered.end()) {
        std::optional<QString> family;
        const int id = QFontDatabase::addApplicationFont(asset_path(relative_path));
        if (id != -1) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty()) family = families.first();
        }
        found = registered.emplace(relative_path, family).first;
    }
    return found->second;
}

QFont load_vazirmatn_font_from_file(const QString& relative_path) {
    if (const std::optional<QString> family = registered_font_family(relative_path))
        return QFont(*family, 10);
    return QFont(QStringLiteral("Tahoma"), 10);
}

}  // namespace tavirel
