#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;

namespace tavirel {

// A small frameless window that floats above the program for a few seconds.
class Toast : public QWidget {
    Q_OBJECT
public:
    explicit Toast(QWidget* parent = nullptr);

    // Shows the message in the level's colours; with a parent, centred over
    // it 50 px above its bottom edge. A new message restarts the countdown.
    void show_message(const QString& message, const QString& level = QStringLiteral("info"),
                      int duration = 3000, QWidget* parent = nullptr);

    static QString _get_stylesheet(const QString& level);

    QHBoxLayout* main_layout;
    QLabel* label;
    QPushButton* close_btn;
    QTimer* timer;

protected:
    // A translucent window paints no styled background by itself.
    void paintEvent(QPaintEvent* event) override;
};

// The process's one shared toast, made on first use; it lives until exit.
Toast* get_toast_message_card();

}  // namespace tavirel
