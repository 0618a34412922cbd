#include "views/components/style/exam_seat_card_style.h"

namespace tavirel {

QString get_exam_seat_card_style() {
    return QStringLiteral(R"css(@page {
    size: A4 landscape;
    margin: 10mm;
}
body {
    font-family: 'Tahoma', sans-serif;
    direction: rtl;
    margin: 0;
    padding: 0;
    background-color: #fff;
}
.page {
    display: grid;
    grid-template-columns: repeat(3, 1fr);
    gap: 16px;
    padding: 12px;
    page-break-after: always;
}
.card {
    position: relative;
    border: 1px solid #0d47a1;
    background: #f5f5f5;
    border-radius: 10px;
    box-shadow: 0 3px 6px rgba(0,0,0,0.12);
    padding: 12px 12px 8px;
    display: block;
    page-break-inside: avoid;
}
.card::before {
    content: "";
    float: left;
    width: 80px;
    height: 80px;
    margin: -4px 8px 4px -4px;
}
.seat-number-badge_with_background {
    position: absolute;
    top: 8px;
    left: 8px;
    width: 48px;
    height: 48px;
    background-color: #0d47a1;
    color: white;
    font-size: 15pt;
    font-weight: bold;
    border-radius: 50%;
    display: flex;
    align-items: center;
    justify-content: center;
    box-shadow: 0 3px 6px rgba(0,0,0,0.25);
    z-index: 10;
}
.seat-number-badge {
    position: absolute;
    top: 8px;
    left: 8px;
    width: 80px;
    height: 80px;
    border: 1px solid #0d47a1;
    color: #0d47a1;
    background-color: transparent;
    font-size: 26pt;
    font-weight: bold;
    border-radius: 50%;
    display: flex;
    align-items: center;
    justify-content: center;
    z-index: 10;
}
.school-name {
    text-align: center;
    font-weight: bold;
    font-size: 11pt;
    margin-left: 10px;
    margin-bottom: 4px;
    color: #333;
}
.father-name {
    font-size: 0.75em;
    color: #555;
}
.room-label {
    text-align: center;
    font-size: 10pt;
    color: #666;
    margin-bottom: 6px;
}
.student-row {
    display: flex;
    align-items: center;
    margin: 3px 0;
    font-size: 10.5pt;
    border-top: 1px solid #e0e0e0;
    padding-top: 3px;
}
.avatar {
    width: 16px;
    height: 16px;
    background: #ccc;
    border-radius: 50%;
    margin-left: 6px;
    flex-shrink: 0;
}
.grade-label {
    font-weight: bold;
    margin-left: 4px;
    font-size: 10pt;
    white-space: nowrap;
}
.student-names {
    flex: 1;
    font-size: 12pt;
}
)css");
}

}  // namespace tavirel
