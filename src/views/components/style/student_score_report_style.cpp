/*
 * Builds the CSS of a report card by joining the embedded font, its own rules and the shared
 * fragments for the info row, the print time and the photo.
 */
#include "views/components/style/student_score_report_style.h"

#include "views/components/style/embedded_font_face.h"
#include "views/components/style/student_report_style_parts.h"

namespace tavirel {

// The arg call belongs to the first literal alone, before anything is joined, so a percent sign in
// the font text cannot be taken for a marker; with score_report_side_px at 10 the body margin
// reads 30px 10px 10px. The fixed table layout takes its column widths from the first row or col
// elements and not from the content, and text too wide for its cell is cut there, not wrapped.
// Class rules such as .subject-col outweigh th, td, so subjects stand at the right while scores
// stay centred.
QString get_student_score_report_style() {
    // The page begins 30px down: the photo stands that much above the
    // header (student_photo_css) and would be cut at the top of the page.
    return embedded_font_face() +
           QStringLiteral(R"css(body {
    font-family: 'IRANSans', sans-serif;
    font-size: 12pt;
    direction: rtl;
    margin: 30px %1px 10px;
    color: #222;
    background-color: #ffff;
}
table {
    border-collapse: collapse;
    table-layout: fixed;
    width: 100%;
    max-width: 100%;
    margin-top: 10px;
}
th, td {
    border: 1px solid #999;
    text-align: center;
    padding: 4px;
    overflow: hidden;
    white-space: nowrap;
}
th {
    font-weight: bold;
    background-color: #e3f2fd;
    color: #0d47a1;
}
.subject-col {
    width: 160px;
    font-weight: bold;
    text-align: right;
    padding-right: 12px;
    background-color: #f7f7f7;
}
.score-col {
    width: 40px;
}
.month-header {
    background-color: #bbdefb;
    color: #0d47a1;
    font-size: 11pt;
}
.score-header {
    background-color: #e3f2fd;
    font-size: 10pt;
    color: #333;
}
.header-container {
    border-bottom: 2px solid #0d47a1;
    padding-bottom: 10px;
    margin-bottom: 10px;
}
h2 {
    margin: 0 0 2px 0;
    font-weight: 700;
    color: #0d47a1;
    font-size: 20px;
}
)css")
               .arg(score_report_side_px) +
           student_info_row_css() + QStringLiteral(R"css(.info-item {
    display: flex;
    align-items: center;
    gap: 8px;
    font-weight: 500;
}
)css") + print_time_css() +
           QStringLiteral(R"css(.icon {
    font-weight: normal;
    color: #1976d2;
}
tbody tr:nth-child(even) {
    background-color: #e3f2fd;
}
.analysis {
    margin-top: 0px;
    font-size: 12pt;
    color: #444;
    direction: rtl;
    border-top: 1px solid #ccc;
    padding-top: 3px;
    page-break-before: always;
}
svg {
    direction: ltr;
}
)css") + student_photo_css() +
           student_head_css();
}

}  // namespace tavirel
