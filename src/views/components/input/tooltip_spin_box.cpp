#include "views/components/input/tooltip_spin_box.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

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
