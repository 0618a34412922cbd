/*
 * Shows a picture and, after a delay, its larger preview. Entering starts a one-shot timer, its
 * timeout opens the popup, and leaving cancels whichever of the two is pending or open.
 */
#include "views/components/hoverable_image_label.h"

#include <QDialog>
#include <QEnterEvent>
#include <QTimer>

#include "views/components/hover_preview.h"

namespace tavirel {

HoverableImageLabel::HoverableImageLabel(QWidget* parent) : QLabel(parent) {
    _hover_timer = new QTimer(this);
    _hover_timer->setSingleShot(true);
    connect(_hover_timer, &QTimer::timeout, this, &HoverableImageLabel::_show_popup);
}

// QLabel::setPixmap is not virtual: a call through a QLabel pointer bypasses this one and leaves
// the preview's picture unchanged.
void HoverableImageLabel::setPixmap(const QPixmap& pixmap) {
    _original_pixmap = pixmap;
    if (!pixmap.isNull())
        QLabel::setPixmap(pixmap);
    else
        QLabel::clear();
}

void HoverableImageLabel::enterEvent(QEnterEvent* event) {
    if (!_original_pixmap.isNull()) _hover_timer->start(400);
    QLabel::enterEvent(event);
}

void HoverableImageLabel::leaveEvent(QEvent* event) {
    // A pointer that leaves within 400 ms opens nothing.
    if (_hover_timer->isActive()) _hover_timer->stop();
    if (_hover_popup) {
        _hover_popup->close();
        // Deleting the popup resets the QPointer to null, so the next leave skips this block.
        delete _hover_popup.data();
    }
    QLabel::leaveEvent(event);
}

void HoverableImageLabel::_show_popup() {
    if (_original_pixmap.isNull()) return;
    const int max_width = 500, max_height = 500;
    QPixmap preview = _original_pixmap;
    // Only shrinks, keeping the proportions: 1000 x 800 becomes 500 x 400, while 300 x 200 stays
    // as it is.
    if (preview.width() > max_width || preview.height() > max_height)
        preview = preview.scaled(max_width, max_height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    _hover_popup =
        detail::show_hover_preview(this, preview, QStringLiteral("border-radius: 16px; background: white;"));
}

}  // namespace tavirel
