#pragma once

#include <QSize>

class QLabel;

namespace tavirel {

// A label that plays the program's busy animation, scaled to `size` when one
// is given; the label owns the animation, which starts at once.
QLabel* make_loader_label(const QSize& size = QSize());

}  // namespace tavirel
