#include "views/components/style/exam_seat_card_style.h"

namespace tavirel {

QString get_exam_seat_card_style() {
    using namespace seat_card_style;
    // The numbers go in eight at a time: each arg() reads the whole sheet.
    const auto n = [](double value) { return QString::number(value); };
    // The sheet and its margins are the exporter's page layout's: the
    // engine prints by those, whatever an @page rule asks.
    return QStringLiteral(R"css(body {
    font-family: 'Tahoma', sans-serif;
    direction: rtl;
    margin: 0;
    padding: 0;
    background-color: #fff;
}
.page {
    display: grid;
    grid-template-columns: repeat(3, 1fr);
    gap: %1px;
    padding: %2px;
    page-break-after: always;
}
.card {
    position: relative;
    border: %3px solid #0d47a1;
    background: #f5f5f5;
    border-radius: 10px;
    box-shadow: 0 3px 6px rgba(0,0,0,0.12);
    padding: %4px %5px %6px;
    display: block;
    page-break-inside: avoid;
}
.card::before {
    content: "";
    float: left;
    width: %7px;
    height: %7px;
    margin: %8px %9px %10px %11px;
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
    font-size: %12pt;
    margin-left: 10px;
    margin-bottom: %13px;
    color: #333;
}
.father-name {
    font-size: %14em;
    color: #555;
}
.room-label {
    text-align: center;
    font-size: %15pt;
    color: #666;
    margin-bottom: %16px;
}
.student-row {
    display: flex;
    align-items: center;
    margin: %17px 0;
    font-size: 10.5pt;
    border-top: %18px solid #e0e0e0;
    padding-top: %19px;
}
.avatar {
    width: %20px;
    height: %20px;
    background: #ccc;
    border-radius: 50%;
    margin-left: %21px;
    flex-shrink: 0;
}
.grade-label {
    font-weight: bold;
    margin-left: %22px;
    font-size: %23pt;
    white-space: nowrap;
}
.student-names {
    flex: 1;
    font-size: %24pt;
}
)css")
        .arg(n(grid_gap), n(page_padding), n(border), n(padding_top), n(padding_side), n(padding_bottom),
             n(badge_box), n(badge_margin_top))
        .arg(n(badge_margin_right), n(badge_margin_bottom), n(badge_margin_left), n(school_pt), n(school_gap),
             n(father_scale), n(room_pt), n(room_gap))
        .arg(n(row_margin), n(row_rule), n(row_padding_top), n(dot), n(dot_gap), n(label_gap), n(label_pt),
             n(names_pt));
}

}  // namespace tavirel
