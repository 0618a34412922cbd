#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointer>

class QDialog;
class QTimer;

namespace tavirel {

// A picture that opens a larger preview beside the pointer 400 ms after the
// pointer rests on it.
class HoverableImageLabel : public QLabel {
    Q_OBJECT
public:
    explicit HoverableImageLabel(QWidget* parent = nullptr);

    // Keeps the picture for the preview; a null picture clears the label.
    void setPixmap(const QPixmap& pixmap);

    QPixmap _original_pixmap;
    QPointer<QDialog> _hover_popup;
    QTimer* _hover_timer;

public slots:
    void _show_popup();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

}  // namespace tavirel
