/*
 * Wraps build_feature_card in its wide form; the values fill CardContent by position, so a change
 * to its fields must be followed here and in ItemCard alike.
 */
#include "views/dashboard/components/box_wide_card.h"

#include "views/dashboard/components/box_item_card.h"

namespace tavirel {

WideCard::WideCard(const QString& title, const QString& value, const QString& color,
                   const std::optional<QString>& button_text, std::function<void()> button_callback,
                   bool wrap_text, std::optional<int> max_height, QWidget* parent)
    : QFrame(parent) {
    build_feature_card(
        this, {title, value, color, button_text, std::move(button_callback), wrap_text, max_height}, true);
}

}  // namespace tavirel
