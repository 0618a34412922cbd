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
}
.subheader {
    font-size: 14pt;
    margin-bottom: 25px;
    color: #444;
}
table {
    width: 100%;
    border-collapse: collapse;
    margin-top: 15px;
    margin-bottom: 40px;
}
th, td {
    border: 1px solid #888;
    text-align: center;
    padding: 8px;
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
)css") + student_photo_css();
}

}  // namespace tavirel
