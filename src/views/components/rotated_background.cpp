/*
 * Paints five translucent circles in base_color, turned by angle, over a transparent ground. Size,
 * place and opacity are drawn anew in each paint event and not kept, so a repaint changes the
 * picture.
 */
#include "views/components/rotated_background.h"

#include <QPainter>
#include <QRandomGenerator>
#include <cmath>
#include <numbers>

namespace tavirel {

namespace {

double uniform(double low, double high) {
    return low + QRandomGenerator::global()->generateDouble() * (high - low);
}

}  // namespace

ArtisticPaintSplash::ArtisticPaintSplash(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void ArtisticPaintSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect();
    const double w = r.width();
    const double h = r.height();
    painter.fillRect(r, Qt::transparent);
    // With the origin at the bottom left corner, the rotation turns about that corner.
    painter.translate(r.bottomLeft());
    painter.rotate(angle);
    for (int i = 0; i < 5; ++i) {
        const double radius = uniform(3, 100);
        const double distance = uniform(0, 1.2 * w);
        const double direction = uniform(-std::numbers::pi / 4, std::numbers::pi / 4);
        const double x = distance * std::cos(direction);
        // Negative y goes up from the corner: at a height of 200, up to 140 before the rotation.
        const double y = -uniform(0, 0.7 * h);
        QColor color = base_color;
        // The upper bound is excluded: alpha runs from 30 to 80.
        color.setAlpha(QRandomGenerator::global()->bounded(30, 81));
        painter.setBrush(QBrush(color, Qt::SolidPattern));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(x, y), radius, radius);
    }
    painter.end();
}

}  // namespace tavirel
