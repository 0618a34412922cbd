#include "views/components/style/student_attendance_report_style.h"

#include "views/components/style/embedded_font_face.h"
#include "views/components/style/student_report_style_parts.h"

namespace tavirel {

QString get_student_attendance_report_style() {
    // The page begins 30px down: the photo stands that much above the
    // header (student_photo_css) and would be cut at the top of the page.
    // Nothing stands below the footer: under a report that ends just above
    // the foot of its sheet, a margin there would spill alone onto a blank
    // page. A table row or the footer at the foot of a sheet moves whole to
    // the next one.
    //
    // Each cell draws its own rules, below it and at its end, the first of
    // a row also the one at its start, and a table's head the one above
    // it: a row that ends on the lower edge of a sheet keeps its rule. A
    // collapsed rule would lie half in the row below and be cut off there
    // with the sheet. A column takes its text, the padding and one rule, and the
    // table one rule more.
    //
    // Blocks stand at whole pixels (a title's margin is 19px, not its 1em
    // of 18.72px): in a table that begins at a fraction of a pixel, a row
    // the engine moves under a repeated heading starts a pixel below its
    // rule, and the columns' rules stop short of it.
    return embedded_font_face() + QStringLiteral(R"css(body {
    font-family: 'IRANSans', Tahoma, sans-serif;
    font-size: 12pt;
    direction: rtl;
    margin: 30px 20px 0;
    color: #222;
    background-color: #fafafa;
}
h2 {
    color: #0d47a1;
    font-size: 22pt;
    margin-bottom: 10px;
    font-weight: bold;
}
h3 {
    color: #0d47a1;
    margin-top: 20px;
    margin-bottom: 19px;
}
.subheader {
    font-size: 14pt;
    margin-bottom: 25px;
    color: #444;
}
table {
    width: 100%;
    border-collapse: separate;
    border-spacing: 0;
    margin-top: 15px;
    margin-bottom: 40px;
}
th, td {
    border: 0 solid #888;
    border-block-end-width: 1px;
    border-inline-end-width: 1px;
    text-align: center;
    padding: 8px;
}
th:first-child, td:first-child {
    border-inline-start-width: 1px;
}
thead tr:first-child > * {
    border-block-start-width: 1px;
}
tr, .footer {
    break-inside: avoid;
}
th {
    background-color: #e3f2fd;
    color: #0d47a1;
}
tbody tr:nth-child(even) {
    background-color: #f9f9f9;
}
.footer {
    font-size: 11pt;
    color: #666;
    text-align: left;
    border-top: 1px solid #ccc;
    padding-top: 10px;
    font-style: italic;
    margin-top: 40px;
}
.table-fixed {
    table-layout: fixed;
    word-wrap: break-word;
}
.table-compact th, .table-compact td {
    padding: 6px;
    vertical-align: middle;
}
.table-large th, .table-large td {
    padding: 12px;
    font-size: 14pt;
}
.table-alt tbody tr:nth-child(even) {
    background-color: #f1f8ff;
}
.header-container {
    border-bottom: 2px solid #0d47a1;
    padding-bottom: 15px;
    margin-bottom: 25px;
}
)css") + student_info_row_css() +
           QStringLiteral(R"css(.info-item {
    display: flex;
    align-items: center;
    gap: 5px;
    font-weight: 300;
}
)css") + student_photo_css() +
           student_head_css();
}

}  // namespace tavirel
