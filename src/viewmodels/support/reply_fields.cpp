#include "viewmodels/support/reply_fields.h"

namespace tavirel::reply_fields {

bool status_is_success(const json::Json& reply) {
    auto it = reply.find("status");
    return it != reply.end() && it->is_string() && it->get<std::string>() == "success";
}

QString message_or_default(const json::Json& reply) {
    auto it = reply.find("message");
    if (it == reply.end()) return QStringLiteral("خطایی رخ داده است.");
    return text_of(*it);
}

std::optional<QString> failure_of(const json::Json& reply, const QString& not_an_object) {
    if (!reply.is_object()) return not_an_object;
    if (!status_is_success(reply)) return message_or_default(reply);
    return std::nullopt;
}

QString text_of(const json::Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return QString();
    return QString::fromStdString(value.dump());
}

}  // namespace tavirel::reply_fields
