#include "views/components/style/student_report_style_parts.h"

namespace tavirel {

QString student_info_row_css() {
    return QStringLiteral(R"css(.info-row {
    display: flex;
    gap: 15px;
    font-size: 14pt;
    color: #444;
    align-items: center;
    justify-content: flex-start;
}
)css");
}

QString student_photo_css() {
    return QStringLiteral(R"css(.student-photo {
    float: left;
    margin-left: 20px;
    margin-top: -30px;
}
.student-photo img {
    display: inline-block;
    width: 2cm;
    height: 3cm;
    object-fit: cover;
    border: 1px solid #999;
    border-radius: 4px;
}
)css");
}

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
