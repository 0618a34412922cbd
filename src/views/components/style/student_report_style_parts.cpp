/*
 * Builds CSS fragments that report style sheets join with their own, filling shared measures into
 * numbered markers.
 */
#include "views/components/style/student_report_style_parts.h"

namespace tavirel {

// The gap fills %1 and the type size %2, the reverse of the parameter order; the defaults give
// gap: 15px and font-size: 14pt.
QString student_info_row_css(double pt, double gap_px) {
    return QStringLiteral(R"css(.info-row {
    display: flex;
    gap: %1px;
    font-size: %2pt;
    color: #444;
    align-items: center;
    justify-content: flex-start;
}
)css")
        .arg(gap_px)
        .arg(pt);
}

QString student_photo_css() {
    return QStringLiteral(R"css(.student-photo {
    float: left;
    margin-left: %1px;
    margin-top: -30px;
}
.student-photo img {
    display: inline-block;
    width: %2cm;
    height: 3cm;
    object-fit: cover;
    border: %3px solid #999;
    border-radius: 4px;
}
)css")
        .arg(photo_margin_px)
        .arg(photo_width_cm)
        .arg(photo_frame_px);
}

// Two classes in the selector outweigh .info-item, so display: block replaces its flex wherever
// this text is joined in; the photo must precede the rows as their sibling.
QString student_head_css() {
    return QStringLiteral(R"css(.student-photo ~ .info-row {
    flex-wrap: wrap;
    row-gap: 5px;
}
.student-photo ~ .info-row > * {
    display: block;
}
)css");
}

QString print_time_css() {
    return QStringLiteral(R"css(.print-time {
    display: flex;
    font-size: 11pt;
    color: #555;
    font-style: italic;
}
)css");
}

}  // namespace tavirel
