/*
 * Builds a form's foot bar and its styled buttons; the caller adds the buttons to the returned
 * row.
 */
#include "views/components/form_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

#include "views/components/style/button_style.h"

namespace tavirel {

FormButtonRow form_button_row(QWidget* parent) {
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 10, 0, 0);
    row->setSpacing(10);
    // Placed before the buttons, the stretch takes the spare width and pushes them to the line's
    // end.
    row->addStretch();
    return {bar, row};
}

QPushButton* form_button(const QString& text, const QString& background, int min_width, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setStyleSheet(button_style({.background_color = background}));
    button->setMinimumWidth(min_width);
    return button;
}

}  // namespace tavirel
