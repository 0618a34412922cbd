#include "views/components/style/embedded_font_face.h"

#include "views/assets/fonts/vazir_base64.h"

namespace tavirel {

QString embedded_font_face(const QString& extra) {
    return QStringLiteral(
               "@font-face {\n    font-family: 'IRANSans';\n    src: url(data:font/woff2;base64,") +
           get_vazir_base_64() + QStringLiteral(") format('woff2');\n") +
           (extra.isEmpty() ? QString() : QStringLiteral("    ") + extra) + QStringLiteral("}\n");
}

}  // namespace tavirel
