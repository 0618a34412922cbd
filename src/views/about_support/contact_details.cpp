#include "views/about_support/contact_details.h"

#include <QUrl>

#include "services/api/http_client.h"
#include "views/components/pdf/html_escape.h"

namespace tavirel::contact_details {

QString website_url() { return QString::fromStdString(BASE_URL()); }

QString list_html(int indent_px) {
    const QString site = website_url();
    const QString host = QUrl(site).host();
    return QStringLiteral(
               "<ul style='padding-right:%1px; margin-right:%1px;'>"
               "<li>📧 <b>ایمیل:</b> <a href='mailto:%2'>%2</a></li>"
               "<li>📱 <b>پاسخگویی سریع:</b> %3</li>"
               "<li>☎️ <b>تلفن:</b> %4</li>"
               "<li>🌐 <b>وب‌سایت:</b> <a href='%5'>%6</a></li>"
               "</ul>")
        .arg(indent_px)
        .arg(QString::fromLatin1(email), QString::fromLatin1(quick_answer_mobile), QString::fromLatin1(phone),
             escape_html(site), escape_html(host.isEmpty() ? site : host));
}

}  // namespace tavirel::contact_details
