/*
 * Checks an address received as text and hands it to the system's browser. open_service_address
 * runs is_web_address first, so an address that fails the check never reaches platform::open_url.
 */
#include "services/api/service_address.h"

#include <QUrl>

#include "services/api/api_log.h"
#include "utils/platform.h"

namespace tavirel {

bool is_web_address(const std::string& url) {
    QUrl u(QString::fromStdString(url), QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty()) return false;
    QString scheme = u.scheme().toLower();
    return scheme == "http" || scheme == "https";
}

std::optional<std::string> open_service_address(const std::string& url) {
    if (!is_web_address(url)) {
        api_log("web client: an address from the service was not opened: " + url, 30);
        return std::string("نشانی دریافتی از سرور معتبر نیست و باز نشد.");
    }
    if (auto failure = platform::open_url(QUrl(QString::fromStdString(url), QUrl::StrictMode)))
        return std::string("مرورگر باز نشد: ") + *failure;
    return std::nullopt;
}

}  // namespace tavirel
