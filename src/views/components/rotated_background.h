#pragma once

#include <QColor>
#include <QWidget>

namespace tavirel {

// A transparent backdrop with five translucent blue circles of random size
// and place, spread from the bottom-left corner in a band tilted upward.
// Each paint draws new circles; nothing is kept between paints.
class ArtisticPaintSplash : public QWidget {
    Q_OBJECT
public:
    explicit ArtisticPaintSplash(QWidget* parent = nullptr);

    double angle = -20;
    QColor base_color{QStringLiteral("#516fe3")};

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavirel
