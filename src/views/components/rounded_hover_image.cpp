#include "views/components/rounded_hover_image.h"

#include <QDialog>
#include <QEnterEvent>

#include "views/components/hover_preview.h"

namespace tavirel {

RoundedHoverImage::RoundedHoverImage(int size, QWidget* parent) : QLabel(parent) {
    setFixedSize(size, size);
    setScaledContents(true);
    setStyleSheet(QStringLiteral("border-radius: %1px; background-color: #ccc;").arg(size / 2));
}

void RoundedHoverImage::setPixmap(const QPixmap& pixmap) {
    _original_pixmap = pixmap;
    QLabel::setPixmap(pixmap.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
}

void RoundedHoverImage::enterEvent(QEnterEvent* event) {
    if (!_original_pixmap.isNull()) _show_popup();
    QLabel::enterEvent(event);
}

void RoundedHoverImage::leaveEvent(QEvent* event) {
    if (_hover_popup) {
        _hover_popup->close();
        delete _hover_popup.data();
    }
    QLabel::leaveEvent(event);
}

void RoundedHoverImage::_show_popup() {
    if (_original_pixmap.isNull()) return;
    const QPixmap preview = _original_pixmap.scaled(300, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    _hover_popup =
        detail::show_hover_preview(this, preview, QStringLiteral("border-radius: 60px; background: white;"));
}

}  // namespace tavirel
