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

signals:
    void focused(const QString& tooltip_text);
    void lost_focus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString _tooltip_text;
};

}  // namespace tavirel
