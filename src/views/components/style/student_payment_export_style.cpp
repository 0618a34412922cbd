#include "views/components/style/student_payment_export_style.h"

#include "views/components/style/embedded_font_face.h"
#include "views/components/style/student_report_style_parts.h"

namespace tavirel {

QString get_student_payment_style() {
    // Nothing stands below the report's last line: under a report that ends
    // just above the foot of its sheet, a margin or padding there would
    // spill alone onto a blank page. The footer at the foot of a sheet moves
    // whole to the next one.
    //
    // Each cell draws its own rules, below it and at its end, the first of
    // a row also the one at its start, and a table's head the one above it:
    // a row that ends on the lower edge of a sheet keeps its rule, and the
    // rows under a repeated heading meet its rule. Collapsed rules would be
    // cut off there, and doubled under the repeated heading.
    //
    // The tables begin at whole pixels (the h3's lower margin is 19px, not
    // its 1em of 18.72px; the default one above it prints as none at the
    // top of the page): a row the engine moves under a repeated heading
    // would start a pixel below its rule.
    return embedded_font_face() + QStringLiteral(R"css(body {
    font-family: 'IRANSans', sans-serif;
    direction: rtl;
    margin-bottom: 0;
    padding: 20px 20px 0;
    color: #333;
}
.header-container {
    border-bottom: 2px solid #0d47a1;
    padding-bottom: 15px;
    margin-bottom: 25px;
}
h2 {
    margin: 0 0 10px 0;
    font-weight: 700;
    color: #0d47a1;
    font-size: 24px;
}
)css") + student_info_row_css() +
           QStringLiteral(R"css(.info-item {
    display: flex;
    align-items: center;
    gap: 8px;
    font-weight: 300;
}
)css") + student_photo_css() +
           student_head_css() + QStringLiteral(R"css(.footer {
    margin-top: 40px;
    font-size: 11pt;
    color: #666;
    border-top: 1px solid #ccc;
    padding-top: 10px;
    font-style: italic;
}
)css") + print_time_css() +
           QStringLiteral(R"css(h2, h4 {
    margin: 5px 0;
    color: #444;
}
h3 {
    margin-bottom: 19px;
}
table {
    width: 100%;
    border-collapse: separate;
    border-spacing: 0;
    margin-top: 20px;
    font-size: 11px;
}
th, td {
    border: 0 solid #ccc;
    border-block-end-width: 1px;
    border-inline-end-width: 1px;
    padding: 4px 6px;
    text-align: right;
    vertical-align: middle;
}
th:first-child, td:first-child {
    border-inline-start-width: 1px;
}
thead tr:first-child > * {
    border-block-start-width: 1px;
}
.footer {
    break-inside: avoid;
}
th {
    background-color: #f5f5f5;
    font-weight: bold;
}
)css");
}

}  // namespace tavirel
