#include "views/components/style/exam_seat_number_attendance_style.h"

#include "views/components/style/embedded_font_face.h"

namespace tavirel {

QString get_exam_seat_number_attendance_style() {
    // No margin under the table: under one that ends just above the foot of
    // its sheet, it would spill alone onto a blank page.
    return embedded_font_face(QStringLiteral("font-weight: 300;\n    font-style: normal;\n")) +
           QStringLiteral(R"css(body {
    margin-bottom: 0;
}
table {
    border-collapse: collapse;
    width: 100%;
    font-family: 'IRANSans', 'Tahoma', sans-serif;
    direction: rtl;
    font-size: 16px;
    color: #222;
}
th, td {
    border: 1px solid #999;
    padding: 8px 10px;
    text-align: center;
    vertical-align: middle;
}
th {
    background-color: #f0f0f0;
}
th.name-header {
    width: 180px;
    max-width: 200px;
    min-width: 180px;
    padding: 10px 12px;
    font-weight: 700;
    vertical-align: middle;
    white-space: nowrap;
}
th.father-name-header {
    width: 130px;
    max-width: 150px;
    min-width: 130px;
    padding: 8px 10px;
    vertical-align: middle;
    white-space: nowrap;
}
th.mobile-name-header {
    width: 130px;
    max-width: 150px;
    min-width: 130px;
    padding: 8px 10px;
    vertical-align: middle;
    white-space: nowrap;
}
th.seat-header {
    width: 80px;
    max-width: 80px;
    min-width: 80px;
    padding: 8px 10px;
    vertical-align: middle;
}
th.lesson-header {
    width: 40px;
    max-width: 40px;
    min-width: 40px;
    padding: 0;
    position: relative;
    height: 100px;
    vertical-align: top;
    overflow: visible;
    font-size: 14px;
}
th.lesson-header > div {
    position: absolute;
    top: 50%;
    right: 50%;
    white-space: nowrap;
    transform: translate(50%, -50%) rotate(-90deg);
    transform-origin: center;
    font-weight: 700;
}
thead {
    display: table-header-group;
}
h3 {
    text-align: center;
    font-family: 'IRANSans', 'Tahoma', sans-serif;
    margin-bottom: 15px;
    font-weight: 700;
}
)css");
}

}  // namespace tavirel
