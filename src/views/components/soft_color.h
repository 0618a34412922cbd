#pragma once

#include <QString>

namespace tavirel {

// "#rrggbb" of a hue in degrees and saturation and lightness as fractions;
// each channel is cut towards zero, not rounded.
QString hsl_to_hex(double h, double s, double l);

// A random light pastel colour for item cards.
QString generate_soft_color();

}  // namespace tavirel
