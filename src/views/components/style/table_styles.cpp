#include "views/components/style/table_styles.h"

namespace tavirel {

QString get_table_style() {
    return QStringLiteral(R"css(QTableWidget {
    gridline-color: #aaa;
    background-color: #fcfdff;
    border: none;
    selection-background-color: #0078d7;
    selection-color: white;
    alternate-background-color: #f7f9ff;
}
QTableWidget::item {
    border: none;
    padding: 0px;
}
QTableWidget::item:hover {
    background-color: #eaf3ff;
}
QTableWidget::item:selected, QTableWidget::item:selected:active, QTableWidget::item:selected:!active, QTableWidget::item:selected:focus {
    background-color: #0078d7;
    color: white;
}
QTableWidget::item:alternate {
    background-color: #f7f9ff;
}
QHeaderView::section {
    background-color: #f0f0f0;
    border: none;
    padding: 4px 6px;
    font-weight: 600;
}
QTableCornerButton::section {
    background-color: #f0f0f0;
    border: none;
}
QScrollBar:vertical {
    background: transparent;
    width: 10px;
    margin: 0px;
}
QScrollBar::handle:vertical {
    background: #aaa;
    min-height: 20px;
    border-radius: 5px;
}
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {
    height: 0px;
    subcontrol-origin: margin;
}
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {
    background: none;
}
QScrollBar:horizontal {
    background: transparent;
    height: 10px;
    margin: 0px;
}
QScrollBar::handle:horizontal {
    background: #aaa;
    min-width: 20px;
    border-radius: 5px;
}
QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal {
    width: 0px;
    subcontrol-origin: margin;
}
QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal {
    background: none;
}
)css");
}

}  // namespace tavirel
