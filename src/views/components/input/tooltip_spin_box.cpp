#include "views/components/input/tooltip_spin_box.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "views/components/farsi_text.h"

namespace tavirel {

namespace {

bool only_digits(const QString& text) {
    const QList<uint> cps = text.toUcs4();
    if (cps.isEmpty()) return false;
    for (uint c : cps)
        if (QChar::digitValue(char32_t(c)) < 0) return false;
    return true;
}

}  // namespace

TooltipSpinBox::TooltipSpinBox(const QString& tooltip_text, QWidget* parent)
    : NoWheelSpinBox(parent), _tooltip_text(tooltip_text) {
    setFocusPolicy(Qt::ClickFocus);
    setKeyboardTracking(false);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
}

void TooltipSpinBox::fixup(QString& input) const {
    if (input.trimmed().isEmpty()) {
        input = QStringLiteral("0");
        return;
    }
    NoWheelSpinBox::fixup(input);
}

QValidator::State TooltipSpinBox::validate(QString& input, int& pos) const {
    const QValidator::State state = NoWheelSpinBox::validate(input, pos);
    if (state != QValidator::Invalid) return state;
    QString digits = input;
    if (!prefix().isEmpty() && digits.startsWith(prefix())) digits.remove(0, prefix().size());
    if (!suffix().isEmpty() && digits.endsWith(suffix())) digits.chop(suffix().size());
    digits = digits.trimmed();
    if (!only_digits(digits)) return state;
    // Each digit by its value, so that Persian digits count too.
    long long value = 0;
    for (uint c : digits.toUcs4())
        value = std::min<long long>(value * 10 + QChar::digitValue(char32_t(c)), 1LL << 40);
    if (value <= maximum()) return state;
    // Said after the key has been handled, not from inside the check.
    auto* self = const_cast<TooltipSpinBox*>(this);
    QTimer::singleShot(0, self, [self, digits] {
        QToolTip::showText(self->mapToGlobal(self->rect().bottomRight()), self->range_notice(), self);
        emit self->out_of_range(digits);
    });
    return state;
}

int TooltipSpinBox::typed_value() const {
    QString text = lineEdit()->text();
    if (text.trimmed().isEmpty() || (!specialValueText().isEmpty() && text == specialValueText())) return 0;
    int pos = 0;
    return validate(text, pos) == QValidator::Acceptable ? valueFromText(text) : value();
}

QString TooltipSpinBox::range_notice() const {
    if (!_range_notice.isEmpty()) return _range_notice;
    return QStringLiteral("عددی از %1 تا %2 وارد کنید.")
        .arg(to_farsi_number(minimum()), to_farsi_number(maximum()));
}

void TooltipSpinBox::focusInEvent(QFocusEvent* event) {
    NoWheelSpinBox::focusInEvent(event);
    emit focused(_tooltip_text);
    if (!_tooltip_text.isEmpty()) QToolTip::showText(mapToGlobal(rect().bottomRight()), _tooltip_text, this);
    // After the click that gave the focus has been handled: an empty field
    // to type into, the cursor at its start.
    // A box that lost the focus meanwhile (a grid closing its editor) must
    // not take it back.
    QTimer::singleShot(0, this, [this] {
        QLineEdit* edit = lineEdit();
        if (!hasFocus() && !edit->hasFocus()) return;
        const QString text = edit->text();
        if (text.isEmpty() || text == specialValueText()) edit->clear();
        edit->setFocus(Qt::OtherFocusReason);
        edit->setCursorPosition(0);
    });
}

void TooltipSpinBox::mousePressEvent(QMouseEvent* event) {
    NoWheelSpinBox::mousePressEvent(event);
    QTimer::singleShot(0, this, [this] { lineEdit()->setFocus(Qt::MouseFocusReason); });
}

void TooltipSpinBox::focusOutEvent(QFocusEvent* event) {
    NoWheelSpinBox::focusOutEvent(event);
    QToolTip::hideText();
    if (!only_digits(lineEdit()->text())) setValue(0);
    emit lost_focus();
}

}  // namespace tavirel
