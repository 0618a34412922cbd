#include "views/components/soft_color.h"

#include <QRandomGenerator>
#include <cmath>

namespace tavirel {

namespace {

double wrap_unit(double x) {
    double r = std::fmod(x, 1.0);
    return r < 0 ? r + 1.0 : r;
}

double channel(double m1, double m2, double hue) {
    hue = wrap_unit(hue);
    if (hue < 1.0 / 6.0) return m1 + (m2 - m1) * hue * 6.0;
    if (hue < 0.5) return m2;
    if (hue < 2.0 / 3.0) return m1 + (m2 - m1) * (2.0 / 3.0 - hue) * 6.0;
    return m1;
}

}  // namespace

QString hsl_to_hex(double h, double s, double l) {
    const double hue = wrap_unit(h / 360.0);
    double r = l, g = l, b = l;
    if (s != 0.0) {
        const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
        const double m1 = 2.0 * l - m2;
        r = channel(m1, m2, hue + 1.0 / 3.0);
        g = channel(m1, m2, hue);
        b = channel(m1, m2, hue - 1.0 / 3.0);
    }
    auto hex = [](double v) { return QStringLiteral("%1").arg(int(v * 255), 2, 16, QLatin1Char('0')); };
    return QLatin1Char('#') + hex(r) + hex(g) + hex(b);
}

QString generate_soft_color() {
    auto* rng = QRandomGenerator::global();
    const int hue = rng->bounded(0, 361);
    const double saturation = 0.2 + rng->generateDouble() * 0.2;
    const double lightness = 0.85 + rng->generateDouble() * 0.1;
    return hsl_to_hex(hue, saturation, lightness);
}

}  // namespace tavirel
