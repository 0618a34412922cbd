/*
 * Turns one JSON item from the web service into an AppVersion. from_api_data refuses anything but
 * an object, then reads the fields through the reply helpers, passing a present version code to
 * whole_number. That picks a conversion by JSON type, and its numeric paths end in checked, the
 * one place where the int range is enforced.
 */
#include "models/app_version.h"

#include <QList>
#include <QString>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "models/support/reply_values.h"

namespace tavirel {

namespace {

[[noreturn]] void not_whole(const json::Json& value) {
    reply::malformed("version_code is not a whole number: " + json::dump(value));
}

// Negating the in-range test also refuses NaN, for which both comparisons are false. The range is
// tested before the cast because casting an out-of-range real to int is undefined.
int checked(long double v, const json::Json& original) {
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())) not_whole(original);
    return static_cast<int>(v);
}

}  // namespace

int AppVersion::whole_number(const json::Json& value) {
    switch (value.type()) {
        case json::Json::value_t::boolean:
            return value.get<bool>() ? 1 : 0;
        case json::Json::value_t::number_integer:
            return checked(value.get<std::int64_t>(), value);
        case json::Json::value_t::number_unsigned:
            return checked(value.get<std::uint64_t>(), value);
        case json::Json::value_t::number_float: {
            double d = value.get<double>();
            if (!std::isfinite(d)) not_whole(value);
            // Cutting comes before the range check, so 2147483647.5 passes as 2147483647, and -3.9
            // gives -3.
            return checked(std::trunc(d), value);
        }
        case json::Json::value_t::string: {
            // Decimal digits of any script (Persian digits included), as
            // the service may send them.
            auto text = QString::fromStdString(reply::strip(value.get<std::string>())).toUcs4();
            qsizetype i = 0;
            bool negative = false;
            if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
            // Refuses empty text and a lone sign, which would otherwise read as 0.
            if (i == text.size()) not_whole(value);
            long double n = 0;
            for (; i < text.size(); ++i) {
                int d = QChar::digitValue(text[i]);
                // isDigit admits decimal digits only, so a character with a digit value alone is
                // not enough.
                if (d < 0 || !QChar::isDigit(text[i])) not_whole(value);
                n = n * 10 + d;
                // Stops overlong text early, far above the int range yet low enough for n to stay
                // exact. "-12" runs through 1 and 12, then is negated.
                if (n > 1e12L) not_whole(value);
            }
            return checked(negative ? -n : n, value);
        }
        default:
            not_whole(value);
    }
}

AppVersion AppVersion::from_api_data(const json::Json& data) {
    reply::require_object(data, "AppVersion");
    AppVersion v;
    v.version_name = reply::stripped_text(data, "version_name");
    const auto* code = reply::member(data, "version_code");
    v.version_code = code ? whole_number(*code) : 0;
    v.changelog = reply::stripped_text(data, "changelog");
    v.download_link = reply::stripped_text(data, "download_link");
    v.created_at = reply::as_received(data, "created_at");
    v.updated_at = reply::as_received(data, "updated_at");
    v.id = reply::as_received(data, "id");
    return v;
}

}  // namespace tavirel
