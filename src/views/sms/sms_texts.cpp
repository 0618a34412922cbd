/*
 * Turns an archived message's raw JSON values into the text and colour the SMS views show. Each
 * function settles the missing value first and then hands the rest to a shared converter.
 */
#include "views/sms/sms_texts.h"

#include <optional>
#include <string>

#include "models/support/reply_values.h"
#include "utils/persian_date_utils.h"
#include "utils/sms_pattern_utils.h"
#include "viewmodels/support/json_text.h"

namespace tavirel {

QString sms_value_text(const json::Json& value, const QString& empty) {
    return reply::is_empty(value) ? empty : json_qtext(value);
}

QString sms_jalali_time(const json::Json& created_at) {
    // A missing time goes to the converter too, which names the failure.
    const std::optional<std::string> text =
        created_at.is_null() ? std::nullopt : std::optional<std::string>(json_text(created_at));
    return QString::fromStdString(convert_to_jalali(text));
}

QString sms_status_text(const json::Json& status) {
    if (reply::is_empty(status)) return QStringLiteral("—");
    return QString::fromStdString(_get_status_label(json_text(status)));
}

// Unlike the label, the colour is looked up by string statuses only: null or a number is passed on
// as empty text.
QColor sms_status_color(const json::Json& status) {
    return _get_status_color(status.is_string() ? status.get<std::string>() : std::string());
}

}  // namespace tavirel
