/*
 * Converts between whole amounts and the text of an input field, taking digits of any script in
 * and giving grouped ASCII digits out. The field is regrouped by reducing it to digits and
 * formatting them anew.
 */
#include "views/student_payments/amount_text.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include "models/support/number_format.h"

namespace tavirel {

QString format_amount(std::int64_t amount) { return QString::fromStdString(numfmt::grouped(amount)); }

QString amount_digits(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c.isDigit()) out += QChar(u'0' + c.digitValue());
    return out;
}

std::optional<std::int64_t> read_amount(const QString& text, int max_digits) {
    QString digits;
    for (const QChar c : text.trimmed()) {
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue());
        else if (c != u',' && c != u'\u066C' && c != u'\u060C' && !c.isSpace())
            return std::nullopt;
    }
    // Eighteen digits always fit in 64 bits, so the conversion cannot overflow even when
    // max_digits is larger. Leading zeros count towards the limit.
    if (digits.isEmpty() || digits.size() > max_digits || digits.size() > 18) return std::nullopt;
    return digits.toLongLong();
}

QValidator* amount_validator(QObject* parent) {
    // Without Unicode properties \d would refuse Persian digits.
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\d,\u066C]*"), QRegularExpression::UseUnicodePropertiesOption),
        parent);
}

void regroup_amount_field(QLineEdit* field, int max_digits) {
    const QString old = field->text();
    // The cursor stays after the same digit, whatever separators came or went.
    const int digits_before = static_cast<int>(amount_digits(old.left(field->cursorPosition())).size());
    QString digits = amount_digits(old).left(max_digits);
    while (digits.size() > 1 && digits.startsWith(u'0')) digits.remove(0, 1);
    const QString text = digits.isEmpty() ? QString() : format_amount(digits.toLongLong());
    if (text == old) return;
    // Walks the new text until as many digits have passed as stood before the cursor. Typing 9
    // into 1,234 gives 1,9234 with two digits before the cursor; in 19,234 it lands after the 9.
    int cursor = 0;
    for (int seen = 0; cursor < text.size() && seen < digits_before; ++cursor)
        if (text[cursor].isDigit()) ++seen;
    // setText would emit textChanged, and a handler that regroups the field would be entered
    // again.
    const QSignalBlocker block(field);
    field->setText(text);
    field->setCursorPosition(cursor);
}

}  // namespace tavirel
