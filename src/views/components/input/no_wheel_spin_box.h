#pragma once

#include <QSpinBox>

namespace tavirel {

// A spin box that the mouse wheel never changes; the wheel scrolls the
// surrounding table or page instead.
class NoWheelSpinBox : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace tavirel
