#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace tavirel {

// A small coloured card: an elided bold title, a value line and, when both a
// caption and a callback are given, one button that calls the callback.
class ItemCard : public QFrame {
    Q_OBJECT
public:
    ItemCard(const QString& title, const QString& value, const QString& color = QStringLiteral("#ffffff"),
             const std::optional<QString>& button_text = std::nullopt,
             std::function<void()> button_callback = {}, bool wrap_text = false,
             std::optional<int> max_height = std::nullopt, QWidget* parent = nullptr);

    QLabel* title_label;
    QLabel* value_label;
    QPushButton* button = nullptr;
};

}  // namespace tavirel
