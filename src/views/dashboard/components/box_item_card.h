#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <optional>

namespace tavirel {

// What a feature card shows; the same for both kinds of card.
struct CardContent {
    QString title;
    QString value;
    QString color = QStringLiteral("#ffffff");
    std::optional<QString> button_text;
    std::function<void()> button_callback;
    bool wrap_text = false;
    std::optional<int> max_height;
};

// Fills `card` with the title, the description and, when there is both a
// caption and an action, the button row. `wide` leaves text and size uncut.
void build_feature_card(QFrame* card, const CardContent& content, bool wide);

// A narrow card (at most 310 px wide) with a bold title, a description and at
// most one button; a long title, and a long description unless it wraps,
// is cut with an ellipsis. Texts are shown as plain text.
class ItemCard : public QFrame {
    Q_OBJECT
public:
    ItemCard(const QString& title, const QString& value, const QString& color = QStringLiteral("#ffffff"),
             const std::optional<QString>& button_text = std::nullopt,
             std::function<void()> button_callback = {}, bool wrap_text = false,
             std::optional<int> max_height = std::nullopt, QWidget* parent = nullptr);
};

}  // namespace tavirel
