/*
 * Supplies the fixed Qt style sheet of a line edit, whose focused border changes colour but not
 * width.
 */
#include "views/components/style/search_input_style.h"

namespace tavirel {

QString search_input_style() {
    return QStringLiteral(R"css(QLineEdit {
    padding: 8px 12px;
    font-size: 14px;
    border: 1px solid #ccc;
    border-radius: 10px;
    background-color: #fff;
}
QLineEdit:focus {
    border-color: #4CAF50;
    outline: none;
}
)css");
}

}  // namespace tavirel
