#include "views/components/message_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "views/components/message_level.h"

namespace tavirel {

MessageCard::MessageCard(const QString& message, const QString& level, bool closable, bool autClose,
                         int duration, std::optional<int> layout_max_height)
    : QWidget(nullptr) {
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

    if (autClose) QTimer::singleShot(duration, this, &QWidget::close);
}

QString MessageCard::_get_stylesheet(const QString& level) { return level_stylesheet(level, 10); }

void MessageCard::dismiss() {
    hide();
    setParent(nullptr);
}

namespace {

// Keeps a card that floats over its host at the place of the host's message
// container, the container's width, as the host is resized or laid out.
class CardOverlay : public QObject {
public:
    CardOverlay(MessageCard* card, QLayout* container, QWidget* host)
        : QObject(card), card_(card), container_(container), host_(host) {
        host->installEventFilter(this);
        place();
    }

    void place() {
        if (!card_ || !host_) return;
        QRect slot = container_ ? container_->geometry() : QRect();
        if (slot.width() <= 0) {
            const QMargins m = host_->contentsMargins();
            slot = QRect(m.left(), m.top(), host_->width() - m.left() - m.right(), 0);
        }
        const int width = std::max(slot.width(), 0);
        int height = card_->hasHeightForWidth() ? card_->heightForWidth(width) : -1;
        if (height <= 0) height = card_->sizeHint().height();
        height = std::clamp(height, card_->minimumSizeHint().height(), card_->maximumHeight());
        card_->setGeometry(slot.x(), slot.y(), width, height);
        card_->raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest ||
                                 event->type() == QEvent::Show))
            QTimer::singleShot(0, this, [this] { place(); });
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<MessageCard> card_;
    QPointer<QLayout> container_;
    QPointer<QWidget> host_;
};

}  // namespace

void show_message(MessageHost& host, const QString& text, const QString& level, bool closable, bool autClose,
                  int duration, std::optional<int> layout_max_height) {
    if (host.message_card) {
        MessageCard* old = host.message_card;
        old->setParent(nullptr);
        old->deleteLater();
    }
    auto* card = new MessageCard(text, level, closable, autClose, duration, layout_max_height);
    host.message_card = card;
    QWidget* owner = host.message_container->parentWidget();
    if ((!closable && !autClose) || !owner) {
        // A notice that stays is part of the page.
        host.message_container->addWidget(card);
        return;
    }
    // A card that will go again floats over the top of the page: neither
    // its coming nor its going moves what lies under the mouse.
    card->setParent(owner);
    new CardOverlay(card, host.message_container, owner);
    card->show();
}

}  // namespace tavirel
