#pragma once

#include "views/components/input/no_wheel_spin_box.h"

namespace tavirel {

// Spin box for typing small whole numbers into a grid: focus only by click,
// no step buttons, the value committed when editing ends, a tooltip beside
// it while focused, and an empty or non-numeric entry taken as 0.
class TooltipSpinBox : public NoWheelSpinBox {
    Q_OBJECT
public:
    explicit TooltipSpinBox(const QString& tooltip_text = {}, QWidget* parent = nullptr);

    void fixup(QString& input) const override;
    // A number typed past the range is refused as in any spin box, but
    // said: out_of_range carries the refused text and range_notice() is
    // shown beside the box, so that the user does not keep "2" of "25"
    // unawares.
    QValidator::State validate(QString& input, int& pos) const override;
    QString range_notice() const;
    // The value the text in the box gives, typed but not yet committed
    // included: an empty box or "-" is 0.
    int typed_value() const;
    // Replaces the plain "a number from min to max" with the caller's words.
    void set_range_notice(const QString& text) { _range_notice = text; }

signals:
    void focused(const QString& tooltip_text);
    void lost_focus();
    void out_of_range(const QString& typed);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString _tooltip_text;
    QString _range_notice;
};

}  // namespace tavirel
