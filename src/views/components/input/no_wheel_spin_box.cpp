/*
 * Ignores wheel events, so Qt passes them on to the parent widget.
 */
#include "views/components/input/no_wheel_spin_box.h"

#include <QWheelEvent>

namespace tavirel {

void NoWheelSpinBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace tavirel
