#pragma once

#include <QRegularExpression>
#include <QString>

#include "utils/unicode_text.h"

namespace tavirel::testing {

// The text with each digit of any script (Persian, Arabic-Indic) the Latin
// digit of its value, the rest as it is.
inline QString latin_digits(const QString& text) {
    return QString::fromStdString(text::to_latin_digits(text.toStdString()));
}

// Only the text's digits, as Latin ones.
inline QString digits_of(const QString& text) {
    return latin_digits(text).remove(QRegularExpression(QStringLiteral("[^0-9]")));
}

}  // namespace tavirel::testing
