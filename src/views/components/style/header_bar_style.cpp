#include "views/components/style/header_bar_style.h"

namespace tavirel {

QString get_header_bar_style() {
    return QStringLiteral(R"css(QWidget {
    background-color: #f4f5f7;
    border-bottom: 1px solid #d1d5d8;
}
QLabel#titleLabel {
    background: transparent;
    border: none;
    font-size: 18px;
    font-weight: bold;
    color: #333;
}
QLabel#schoolNameLabel {
    background: transparent;
    border: none;
    font-size: 14px;
    font-weight: bold;
    color: #333;
}
QPushButton {
    background-color: #e0e0e0;
    border: none;
    padding: 6px 14px;
    border-radius: 6px;
    font-size: 13px;
    color: #444;
    min-width: 80px;
}
QPushButton:hover {
    background-color: #d0d0d0;
}
QPushButton:pressed {
    background-color: #c0c0c0;
}
)css");
}

}  // namespace tavirel
