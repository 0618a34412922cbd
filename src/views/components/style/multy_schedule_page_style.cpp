/*
 * Supplies one fixed Qt style sheet as text; nothing is read or computed, so each call gives the
 * same rules.
 */
#include "views/components/style/multy_schedule_page_style.h"

namespace tavirel {

// QWidget comes first because its ground matches the widgets below it too; the list, button and
// browser rules weigh the same and win only by coming later.
QString get_global_multy_schedule_view() {
    return QStringLiteral(R"css(QWidget {
    background-color: #f9f9fa;
    font-family: 'Vazirmatn', sans-serif;
}
QListWidget {
    background: #ffffff;
    border: 1px solid #999;
    border-radius: 6px;
}
QListWidget::item {
    padding: 6px 8px;
}
QListWidget::item:selected {
    background: #444;
    color: white;
    border-radius: 4px;
}
QPushButton {
    background-color: #222;
    color: white;
    border: none;
    border-radius: 6px;
    padding: 6px 14px;
    font-weight: 600;
}
QPushButton:disabled {
    background-color: #bbb;
    color: #eee;
}
QTextBrowser {
    background: white;
    border: 1px solid #999;
    border-radius: 6px;
    padding: 8px;
}
QLineEdit {
    border: 1px solid #999;
    border-radius: 4px;
    padding: 4px 8px;
}
.warning-icon {
    margin-left: 4px;
    font-weight: bold;
}
.teacher-name {
    font-size: 11px;
    margin-top: 3px;
}
.empty-cell {
    color: #555;
}
)css");
}

}  // namespace tavirel
