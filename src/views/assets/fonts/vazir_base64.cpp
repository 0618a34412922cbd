#include "views/assets/fonts/vazir_base64.h"

#include <QFile>

namespace tavirel {

const QString& get_vazir_base_64() {
    // The font is compiled into the program, so building a page reads no file.
    static const QString text = [] {
        QFile file(QStringLiteral(":/views/assets/fonts/Vazir-FD.ttf"));
        if (!file.open(QIODevice::ReadOnly)) return QString();
        return QString::fromLatin1(file.readAll().toBase64());
    }();
    return text;
}

}  // namespace tavirel
