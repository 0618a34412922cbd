/*
 * Shows a short message in a rounded, translucent window that closes itself after a delay or at a
 * click on its button. The constructor builds the widgets once and leaves the window hidden;
 * show_message then refills, sizes, places and shows that same window and starts the timer. Both
 * ways of closing merely hide it, so one instance serves message after message through
 * get_toast_message_card.
 */
#include "views/components/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTimer>
#include <cmath>

#include "di/di_container.h"
#include "views/components/message_level.h"

namespace tavirel {

Toast::Toast(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::X11BypassWindowManagerHint);
    // A window switcher may list it even without a frame.
    setWindowTitle(QStringLiteral("تاویرل"));
    // Leaves the area outside the rounded corners see-through; the box itself is drawn in
    // paintEvent.
    setAttribute(Qt::WA_TranslucentBackground);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumWidth(250);
    setMinimumHeight(50);

    main_layout = new QHBoxLayout(this);
    main_layout->setContentsMargins(10, 6, 10, 6);
    main_layout->setSpacing(10);

    label = new QLabel(this);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #333; background: transparent; border: none;"));
    main_layout->addWidget(label);

    close_btn = new QPushButton(QStringLiteral("✖"), this);
    close_btn->setFixedSize(20, 20);
    close_btn->setCursor(Qt::PointingHandCursor);
    close_btn->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; background-color: transparent; font-size: 14px; padding: 0; margin: 0;"
        " color: #666; }\n"
        "QPushButton:hover { color: #000; }"));
    connect(close_btn, &QPushButton::clicked, this, &QWidget::close);
    main_layout->addWidget(close_btn, 0, Qt::AlignTop);

    timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &QWidget::close);

    hide();
}

void Toast::paintEvent(QPaintEvent*) {
    // The level's rounded box behind the text.
    QStyleOption option;
    // Carries the widget's state and rectangle into the option, from which the style draws the
    // sheet's background and border.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

QString Toast::_get_stylesheet(const QString& level) { return level_stylesheet(level, 8); }

void Toast::show_message(const QString& message, const QString& level, int duration, QWidget* parent) {
    // Text and sheet go in before adjustSize, since both affect the size, and the position below
    // is worked out from the resulting width and height.
    label->setText(message);
    setStyleSheet(_get_stylesheet(level));
    adjustSize();
    if (parent) {
        const QRect g = parent->geometry();
        // Half the difference in width, rounded down: a parent at x 100, 800 wide, and a toast 250
        // wide give 100 + 275 = 375. A toast wider than its parent sticks out on both sides.
        const int x = g.x() + int(std::floor((g.width() - width()) / 2.0));
        const int y = g.y() + g.height() - height() - 50;
        move(x, y);
    }
    show();
    raise();
    timer->start(duration);
}

Toast* get_toast_message_card() {
    // Kept by the container until the process ends; never deleted, as a
    // window must not outlive the application object's teardown.
    return DIContainer::get<Toast>("toast_message_card",
                                   [] { return std::shared_ptr<Toast>(new Toast(), [](Toast*) {}); })
        .get();
}

}  // namespace tavirel
