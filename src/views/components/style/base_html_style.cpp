#include "views/components/style/base_html_style.h"

namespace tavirel {

QString base_html_style(const QString& font_family) {
    return QStringLiteral(
               "@font-face {\n"
               "    font-family: '%1';\n"
               "    src: local('%1');\n"
               "}\n"
               "body {\n"
               "    font-family: '%1', Tahoma, sans-serif;\n"
               "    direction: rtl !important;\n"
               "    margin: 0;\n"
               "    padding: 0;\n"
               "    background-color: #fff;\n"
               "    font-size: 11px;\n"
               "}\n")
        .arg(font_family);
}

}  // namespace tavirel
