#include "views/components/style/combo_style.h"

namespace tavirel {

QString get_combo_style() {
    return QStringLiteral(R"css(QComboBox, QSpinBox {
    min-height: 28px;
    font-size: 14px;
    border: 1px solid #aaa;
    border-radius: 6px;
    background-color: #ffffff;
    padding: 0px 4px;
}
QComboBox:hover, QSpinBox:hover {
    border: 1px solid #0078d7;
    background-color: #ffffff;
}
QComboBox:focus, QSpinBox:focus {
    border: 1px solid #005a9e;
    background-color: #eef6ff;
}
QSpinBox::up-button {
    subcontrol-origin: border;
    subcontrol-position: top right;
    width: 16px;
    border-left: 1px solid #aaa;
}
QSpinBox::down-button {
    subcontrol-origin: border;
    subcontrol-position: bottom right;
    width: 16px;
    border-left: 1px solid #aaa;
}
QSpinBox::text {
    padding-right: 18px;
}
)css");
}

}  // namespace tavirel
