/*
 * Builds a notice strip and swaps it into a host's layout. The constructor makes a card without a
 * parent; show_message detaches the host's previous card, adds the new one to message_container,
 * which must exist by then, and remembers it. Closing or dismissing a card does not delete it:
 * that happens at the next show_message while the host still points to it, or with its parent.
 */
#include "views/components/message_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "views/components/message_level.h"

namespace tavirel {

MessageCard::MessageCard(const QString& message, const QString& level, bool closable, bool autClose,
                         int duration, std::optional<int> layout_max_height)
    : QWidget(nullptr) {
    // A QWidget subclass paints the background and border of its style sheet only with this
    // attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(_get_stylesheet(level));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);

    label = new QLabel(message, this);
    label->setWordWrap(true);
    // The card draws the box; the text sits on it without a frame of its own.
    label->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    layout->addWidget(label);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    // Zero counts as no limit; with 200, the card stops at 200 pixels and its label at 100.
    if (layout_max_height && *layout_max_height != 0) {
        label->setMaximumHeight(100);
        setMaximumHeight(*layout_max_height);
    }

    if (closable) {
        close_btn = new QPushButton(QStringLiteral("✖"), this);
        close_btn->setFixedSize(20, 20);
        close_btn->setCursor(Qt::PointingHandCursor);
        close_btn->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background-color: transparent; font-size: 14px; "
                           "padding: 0; margin: 0; }\n"
                           "QPushButton:hover { background-color: rgba(0,0,0,0.1); border-radius: 4px; }"));
        connect(close_btn, &QPushButton::clicked, this, &QWidget::hide);
        layout->addWidget(close_btn, 0, Qt::AlignTop);
    }

    // The duration is in milliseconds; with the card as context, the timer does nothing once the
    // card is destroyed.
    if (autClose) QTimer::singleShot(duration, this, &QWidget::close);
}

QString MessageCard::_get_stylesheet(const QString& level) { return level_stylesheet(level, 10); }

void MessageCard::dismiss() {
    hide();
    setParent(nullptr);
}

void show_message(MessageHost& host, const QString& text, const QString& level, bool closable, bool autClose,
                  int duration, std::optional<int> layout_max_height) {
    if (host.message_card) {
        MessageCard* old = host.message_card;
        // deleteLater waits for the event loop, so the old card is taken out of the layout now,
        // before the new one goes in.
        old->setParent(nullptr);
        old->deleteLater();
    }
    auto* card = new MessageCard(text, level, closable, autClose, duration, layout_max_height);
    host.message_card = card;
    host.message_container->addWidget(card);
}

}  // namespace tavirel
