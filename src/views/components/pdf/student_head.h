#pragma once

#include <QString>

#include "views/components/style/student_report_style_parts.h"

namespace tavirel {

// The room of the rows of facts of a student paper's head beside the photo
// (student_photo_css, student_head_css), in CSS px, where the page's body
// is `body_width` wide: the photo's box in its frame stands in from the
// body's left edge, and a row, a box of its own beside a float, keeps
// clear of it however tall it grows.
constexpr double head_row_width(double body_width) {
    return body_width - (photo_margin_px + photo_width_cm * 96 / 2.54 + 2 * photo_frame_px);
}

// A name in an item of that head, after its label (or alone), in the type
// its row prints in (`pt`, the one the paper gives student_info_row_css),
// escaped.
// An item that does not fit beside the ones before it goes on to a line of
// the row of its own, and one wider than that line is as wide as the row:
// the name's lines are planned in the row's width (PlannedParagraph), so
// that it takes a break chance only where a line parts it. After a label
// it is the field's value, which goes on whole to the next line where a
// line holds it, as its plain text does; alone, it fills its lines.
QString head_name(const QString& label, const QString& name, double body_width, double pt);

}  // namespace tavirel
