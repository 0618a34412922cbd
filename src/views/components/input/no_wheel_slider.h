#pragma once

#include <QSlider>

namespace tavirel {

// A slider that the mouse wheel never moves; the wheel scrolls the
// surrounding page instead.
class NoWheelSlider : public QSlider {
    Q_OBJECT
public:
    using QSlider::QSlider;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace tavirel
