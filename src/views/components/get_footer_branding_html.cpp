/*
 * Builds the footer line from the product address in the settings, escaped for HTML.
 */
#include "views/components/get_footer_branding_html.h"

#include <QUrl>

#include "config/settings.h"

namespace tavirel {

QString get_footer_branding_html() {
    const QString address = QString::fromStdString(config::setting(config::setting_keys::product_url));
    QString host = QUrl(address).host();
    // An address without a scheme, such as "example.com", parses with an empty host and is shown
    // whole.
    if (host.isEmpty()) host = address;
    return QStringLiteral("سامانه هوشمند ") + host.toHtmlEscaped();
}

}  // namespace tavirel
