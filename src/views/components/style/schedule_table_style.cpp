/*
 * Supplies fixed CSS for timetable HTML: general table rules first, then rules for the outer and
 * schedule-table classes.
 */
#include "views/components/style/schedule_table_style.h"

namespace tavirel {

// The order matters where tables nest: a schedule-table cell inside table.outer matches both td
// rules with equal weight, so the later one wins and gives 3px padding and middle alignment
// instead of 2px and top.
QString schedule_table_style() {
    return QStringLiteral(R"css(table {
    border-collapse: collapse;
    width: 100%;
}
th, td {
    border: 1px solid #999;
    padding: 5px;
    text-align: center;
}
th {
    background-color: #eee;
}
.day-header {
    background-color: #ddd;
    font-weight: bold;
}
.teacher {
    font-size: 9px;
    color: #888;
    margin-top: 4px;
}
.warning-icon {
    color: red;
    font-weight: bold;
}
table.outer {
    width: 100%;
    border-collapse: collapse;
}
table.outer td {
    padding: 2px;
    vertical-align: top;
}
table.schedule-table {
    width: 100%;
    border-collapse: collapse;
    margin-bottom: 8px;
}
table.schedule-table th, table.schedule-table td {
    border: 1px solid #999;
    padding: 3px;
    text-align: center;
    vertical-align: middle;
}
table.schedule-table th {
    background-color: #f0f0f0;
}
.teacher-name {
    font-size: 10px;
    color: #808080;
    padding-top: 2px;
}
)css");
}

}  // namespace tavirel
