#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>

namespace tavirel::bench {

// A 300 by 400 JPEG of about the size a school's photos have, a colour of
// its own for each `i`.
inline QByteArray sample_photo(int i) {
    QImage image(300, 400, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 80, 220));
    QPainter p(&image);
    p.setBrush(Qt::gray);
    p.drawEllipse(90, 60, 120, 140);
    p.drawRect(50, 230, 200, 170);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

}  // namespace tavirel::bench
