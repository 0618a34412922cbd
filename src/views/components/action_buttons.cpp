/*
 * Builds styled push buttons and a row that holds up to three of them. The row takes one callback
 * per button and wires it to the click, while the button classes add nothing but their colours to
 * a common style sheet.
 */
#include "views/components/action_buttons.h"

#include <QHBoxLayout>

namespace tavirel {

namespace {

// Without white_text no colour rule is written, so the label keeps its default text colour, as on
// the amber edit button.
QString sheet(const QString& background, bool white_text, const QString& hover) {
    return "QPushButton { padding: 4px 10px; background-color: " + background + ";" +
           (white_text ? QStringLiteral(" color: white;") : QString()) +
           " border: none; border-radius: 5px; font-size: 14px; max-width: 100px; }"
           " QPushButton:hover { background-color: " +
           hover + "; }";
}

}  // namespace

EditButton::EditButton(const QString& text) : QPushButton(text) {
    setStyleSheet(sheet(QStringLiteral("#FFC107"), false, QStringLiteral("#FFB300")));
}

DeleteButton::DeleteButton(const QString& text) : QPushButton(text) {
    setStyleSheet(sheet(QStringLiteral("#D32F2F"), true, QStringLiteral("#B71C1C")));
}

DetailsButton::DetailsButton(const QString& text) : QPushButton(text) {
    setStyleSheet(sheet(QStringLiteral("#1976D2"), true, QStringLiteral("#1565C0")));
}

ActionButtons::ActionButtons(std::function<void()> edit_callback, std::function<void()> delete_callback,
                             std::function<void()> details_callback) {
    auto* row = new QHBoxLayout(this);
    row->setSpacing(8);
    row->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](QPushButton* button, std::function<void()> callback) {
        // The lambda owns its callback, so the caller's function object need not outlive the
        // constructor. It also drops the checked flag that clicked carries.
        connect(button, &QPushButton::clicked, this, [callback = std::move(callback)] { callback(); });
        row->addWidget(button);
    };
    // The test comes before the move and keeps an empty std::function from being wired, since
    // calling one throws. The assignment inside the call sets the member that the show methods
    // test later.
    if (edit_callback) add(edit_btn = new EditButton(), std::move(edit_callback));
    if (delete_callback) add(delete_btn = new DeleteButton(), std::move(delete_callback));
    if (details_callback) add(details_btn = new DetailsButton(), std::move(details_callback));
}

void ActionButtons::show_edit_button(bool visible) {
    if (edit_btn) edit_btn->setVisible(visible);
}

void ActionButtons::show_delete_button(bool visible) {
    if (delete_btn) delete_btn->setVisible(visible);
}

void ActionButtons::show_details_button(bool visible) {
    if (details_btn) details_btn->setVisible(visible);
}

}  // namespace tavirel
