/*
 * Supplies the fixed Qt style sheet of a form with one kind of button.
 */
#include "views/components/style/student_add_from_style.h"

namespace tavirel {

// The QWidget rule also matches the fields and buttons, so it must stay first: the white field and
// green button grounds weigh the same and win by order. QFrame.card and QLabel.section-title name
// a class too and outweigh it wherever they stand.
QString get_student_add_from_style() {
    return QStringLiteral(R"css(QWidget {
    background-color: #f5f7fa;
    font-family: 'Segoe UI', Tahoma, Geneva, Verdana, sans-serif;
    color: #2c3e50;
}
QLineEdit {
    border: 1px solid #bdc3c7;
    border-radius: 8px;
    padding: 8px 12px;
    font-size: 14px;
    background-color: white;
}
QLineEdit:focus {
    border-color: #4CAF50;
    outline: none;
}
QPushButton {
    background-color: #4CAF50;
    color: white;
    font-weight: 600;
    padding: 12px 20px;
    border-radius: 12px;
    font-size: 15px;
    min-width: 120px;
}
QPushButton:hover {
    background-color: #45a049;
}
QPushButton:pressed {
    background-color: #3e8e41;
}
QLabel.section-title {
    font-size: 16px;
    font-weight: 700;
    margin-bottom: 10px;
    color: #34495e;
}
QFrame.card {
    background-color: white;
    border-radius: 16px;
    padding: 25px;
    border: 1px solid #dfe6e9;
    max-width: 600px;
}
QScrollArea {
    border: none;
}
)css");
}

}  // namespace tavirel
