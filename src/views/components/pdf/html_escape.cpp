/*
 * Makes record text fit for HTML, a missing value becoming empty text.
 */
#include "views/components/pdf/html_escape.h"

#include "views/components/farsi_text.h"

namespace tavirel {

QString escape_html(const QString& text) {
    // The apostrophe comes last, so that the ampersand of its entity is not escaped again.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#x27;"));
}

QString escape_html(const std::optional<std::string>& text) {
    return escape_html(QString::fromStdString(text.value_or(std::string())));
}

// Digits change before escaping, or those in "&#x27;" would turn Persian and break the entity.
QString farsi_escaped(const QString& text) { return escape_html(to_farsi_number(text)); }

QString farsi_escaped(const std::optional<std::string>& text) { return farsi_escaped(qtext(text)); }

}  // namespace tavirel
