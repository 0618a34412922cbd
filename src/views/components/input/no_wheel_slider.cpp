/*
 * Leaves the slider's value alone and passes the wheel to the parent.
 */
#include "views/components/input/no_wheel_slider.h"

#include <QWheelEvent>

namespace tavirel {

void NoWheelSlider::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace tavirel
