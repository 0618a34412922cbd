#pragma once

#include <QColor>
#include <QString>

#include "models/support/json_writer.h"

namespace tavirel {

// How the archive and the detail dialog write a sent message's values.

// The value as plain text, or `empty` ("—" by default) for a value that
// tests false (missing, null, empty text, zero).
QString sms_value_text(const json::Json& value, const QString& empty = QStringLiteral("—"));
// The creation time as a Jalali date and Tehran time, or the converter's
// failure text.
QString sms_jalali_time(const json::Json& created_at);
// The Persian label of a status code (the code itself when it has none);
// "—" for a missing status.
QString sms_status_text(const json::Json& status);
QColor sms_status_color(const json::Json& status);

}  // namespace tavirel
