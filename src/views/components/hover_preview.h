#pragma once

#include <QPixmap>
#include <QString>

class QDialog;
class QWidget;

namespace tavirel::detail {

// Builds the borderless preview popup of an image widget and shows it beside
// the pointer, kept left of the right and above the bottom edge of the
// primary screen's free area.
QDialog* show_hover_preview(QWidget* owner, const QPixmap& preview, const QString& label_style);

// Where a popup of that size goes for a pointer at `cursor` on `available`.
QPoint hover_preview_position(QPoint cursor, QSize popup, const QRect& available);

}  // namespace tavirel::detail
