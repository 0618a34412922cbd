/*
 * Reads JSON records so that calls chain without checks: the null `member` gives for a lacking key
 * becomes empty text, 0 or a dash.
 */
#include "views/components/pdf/report_html.h"

#include "views/components/pdf/html_escape.h"

namespace tavirel::report_html {

QString text(const json::Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer()) return QString::number(value.get<std::int64_t>());
    return {};
}

std::int64_t amount(const json::Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    // A fraction is cut toward zero: 12.9 gives 12.
    if (value.is_number()) return static_cast<std::int64_t>(value.get<double>());
    return 0;
}

const json::Json& member(const json::Json& object, const char* key) {
    // Static, so that the reference returned for a lacking key outlives the call.
    static const json::Json null_value;
    if (!object.is_object()) return null_value;
    auto it = object.find(key);
    return it == object.end() ? null_value : *it;
}

QString escaped_or_dash(const json::Json& value) {
    const QString t = text(value);
    return t.isEmpty() ? QStringLiteral("-") : escape_html(t);
}

}  // namespace tavirel::report_html
