/*
 * Ignoring the wheel event lets it travel on to the parent widget.
 */
#include "views/components/input/no_wheel_combo_box.h"

#include <QWheelEvent>

namespace tavirel {

void NoWheelComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace tavirel
