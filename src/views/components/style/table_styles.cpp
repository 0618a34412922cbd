/*
 * Builds the Qt style sheet of table widgets and ends it with the shared scroll bar rules.
 */
#include "views/components/style/table_styles.h"

#include "views/components/style/scrollbar_styles.h"

namespace tavirel {

// The pairs :selected:active and :selected:!active carry two states and so outweigh :hover and
// :alternate, which carry one; as one of the pair matches at any time, a selected cell stays blue
// under the pointer and on alternate rows, though :alternate comes later.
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
)css") + get_scroll_bar_rules();
}

}  // namespace tavirel
