#pragma once

#include <QString>

namespace tavirel {

// The report card's sheet margins, and its body's margin on either side,
// which the planning of its head's room reads too.
constexpr double score_report_margin_mm = 5;
constexpr double score_report_side_px = 10;

// CSS of the report card, with the embedded font; the analysis starts a new page.
QString get_student_score_report_style();

}  // namespace tavirel
