#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointer>

class QDialog;

namespace tavirel {

// A round thumbnail on grey that opens a 300 px preview as soon as the
// pointer rests on it.
class RoundedHoverImage : public QLabel {
    Q_OBJECT
public:
    explicit RoundedHoverImage(int size = 48, QWidget* parent = nullptr);

    // Shows the picture scaled to cover the square and keeps it for the preview.
    void setPixmap(const QPixmap& pixmap);

    QPixmap _original_pixmap;
    QPointer<QDialog> _hover_popup;

public slots:
    void _show_popup();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

}  // namespace tavirel
