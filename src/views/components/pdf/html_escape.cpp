#include "views/components/pdf/html_escape.h"

namespace tavirel {

QString escape_html(const QString& text) {
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#x27;"));
}

QString escape_html(const std::optional<std::string>& text) {
    return escape_html(QString::fromStdString(text.value_or(std::string())));
}

}  // namespace tavirel
