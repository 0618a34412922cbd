#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavirel {

// A coloured notice strip inside a page, with an optional close mark and an
// optional automatic close.
class MessageCard : public QWidget {
    Q_OBJECT
public:
    explicit MessageCard(const QString& message, const QString& level = QStringLiteral("info"),
                         bool closable = true, bool autClose = false, int duration = 10000,
                         std::optional<int> layout_max_height = std::nullopt);

    // Hides the card and takes it out of its parent.
    void dismiss();

    static QString _get_stylesheet(const QString& level);

    QLabel* label;
    QPushButton* close_btn = nullptr;
};

// A page or dialog that shows message cards; it places message_container in
// its own layout before the first show_message.
struct MessageHost {
    QPointer<MessageCard> message_card;
    QVBoxLayout* message_container = nullptr;
};

// Replaces the host's card with a new one.
void show_message(MessageHost& host, const QString& text, const QString& level = QStringLiteral("info"),
                  bool closable = true, bool autClose = false, int duration = 10000,
                  std::optional<int> layout_max_height = std::nullopt);

}  // namespace tavirel
