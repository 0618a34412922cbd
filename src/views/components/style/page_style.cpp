/*
 * Supplies the fixed Qt style sheet of a form, in which buttons, labels and frames are told apart
 * by class names as well as by widget type.
 */
#include "views/components/style/page_style.h"

namespace tavirel {

// A selector such as QPushButton.edit-mode matches a button whose dynamic property "class" holds
// edit-mode. Qt does not look at the property again by itself, so a button switched to view-mode
// after it was shown needs its style polished anew to turn from green to grey.
QString get_page_style() {
    return QStringLiteral(R"css(QWidget {
    background-color: #f5f7fa;
    font-family: 'Segoe UI', Tahoma, Geneva, Verdana, sans-serif;
    color: #2c3e50;
}
QLineEdit, QComboBox {
    border: 1px solid #bdc3c7;
    border-radius: 8px;
    padding: 8px 12px;
    font-size: 14px;
    background-color: white;
}
QLineEdit:disabled, QComboBox:disabled {
    background-color: #ecf0f1;
    color: #7f8c8d;
}
QPushButton {
    font-weight: 600;
    padding: 10px 20px;
    border-radius: 10px;
    font-size: 14px;
    min-width: 140px;
}
QPushButton.edit-mode {
    background-color: #4CAF50;
    color: white;
}
QPushButton.edit-mode:hover {
    background-color: #45a049;
}
QPushButton.view-mode {
    background-color: #888;
    color: white;
}
QPushButton.view-mode:hover {
    background-color: #777;
}
QLabel.field-label {
    font-size: 13px;
    margin-bottom: 4px;
    color: #555;
}
QLabel.section-title {
    font-size: 16px;
    font-weight: bold;
    margin-bottom: 10px;
}
QLabel.section-description {
    font-size: 14px;
    font-weight: normal;
    margin-bottom: 10px;
}
QFrame.card {
    background-color: white;
    border-radius: 16px;
    padding: 25px;
    border: 1px solid #dfe6e9;
    min-width: 600px;
}
QScrollArea {
    border: none;
}
)css");
}

}  // namespace tavirel
