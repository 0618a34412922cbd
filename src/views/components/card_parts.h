#pragma once

#include <QString>
#include <functional>

class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace tavirel {

// What the classroom and teacher cards and their grids share.
namespace card_parts {

// The white 300-pixel tile with its own QLabel rule; returns its layout.
QVBoxLayout* setup_card(QFrame* card, const QString& label_rule, int spacing);
// A label that shows record text as it stands, never as markup.
QLabel* text_label(const QString& text, const QString& style, bool word_wrap);
// The callback called with the record's id; empty for an empty callback.
std::function<void()> bind_id(const std::function<void(int)>& callback, int id);
// The green "انتخاب" button, calling `on_click` when it is given.
QPushButton* select_button(const std::function<void()>& on_click);
// The spacer and the button row at the card's foot, holding `buttons`.
void add_foot(QVBoxLayout* main_layout, QWidget* buttons);

// Empties the host layout and puts the count header, or the red warning
// when there is nothing to show; false then, and no grid follows.
bool start_grid(QBoxLayout* layout, int count, const QString& count_caption, const QString& empty_text);

}  // namespace card_parts
}  // namespace tavirel
