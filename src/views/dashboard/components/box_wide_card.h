#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <optional>

namespace tavirel {

// The feature card without width or height limit and without cut texts.
// It takes max_height like ItemCard and sets no limit from it.
class WideCard : public QFrame {
    Q_OBJECT
public:
    WideCard(const QString& title, const QString& value, const QString& color = QStringLiteral("#ffffff"),
             const std::optional<QString>& button_text = std::nullopt,
             std::function<void()> button_callback = {}, bool wrap_text = false,
             std::optional<int> max_height = std::nullopt, QWidget* parent = nullptr);
};

}  // namespace tavirel
