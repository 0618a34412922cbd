#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace tavirel {

// The bar at the foot of a form: its buttons gathered at the end of the
// line, 10 px apart, 10 px below the form.
struct FormButtonRow {
    QWidget* bar;
    QHBoxLayout* row;
};
FormButtonRow form_button_row(QWidget* parent);

// One button of such a bar: its text on the given background, at least
// `min_width` wide.
QPushButton* form_button(const QString& text, const QString& background, int min_width, QWidget* parent);

}  // namespace tavirel
