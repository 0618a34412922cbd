/*
 * Places and shows an image popup near the pointer. The position is worked out apart from the
 * widgets, from plain sizes and points.
 */
#include "views/components/hover_preview.h"

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace tavirel::detail {

// Each axis is handled alone. On an area whose right edge is 1919, a popup 500 wide at cursor x
// 1500 would start at 1510 and end at 2010, so it moves to 1919 - 500 - 10 = 1409.
QPoint hover_preview_position(QPoint cursor, QSize popup, const QRect& available) {
    int x = cursor.x() + 10;
    int y = cursor.y() + 10;
    if (x + popup.width() > available.right()) x = available.right() - popup.width() - 10;
    if (y + popup.height() > available.bottom()) y = available.bottom() - popup.height() - 10;
    return {x, y};
}

QDialog* show_hover_preview(QWidget* owner, const QPixmap& preview, const QString& label_style) {
    auto* popup = new QDialog(owner);
    popup->setWindowFlags(Qt::ToolTip);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    popup->setStyleSheet(QStringLiteral("background: transparent;"));

    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel();
    label->setPixmap(preview);
    label->setStyleSheet(label_style);
    layout->addWidget(label);

    // The position depends on the popup's final size, so it is fitted to the picture before the
    // move.
    popup->adjustSize();
    QRect available;
    if (QScreen* screen = QGuiApplication::primaryScreen()) available = screen->availableGeometry();
    popup->move(hover_preview_position(QCursor::pos(), popup->size(), available));
    popup->show();
    return popup;
}

}  // namespace tavirel::detail
