#pragma once

#include <QString>

namespace tavirel {

// Rules that the student reports' style sheets share.

// The head's measures: its row's type, which the row's names are planned
// in (head_name), and the room between the row's items; the photo's box,
// 2 cm wide in its frame, standing this far in from the body's left edge,
// which the room beside it is planned from (head_row_width).
constexpr double info_row_pt = 14, info_row_gap_px = 15;
constexpr double photo_margin_px = 20, photo_width_cm = 2, photo_frame_px = 1;

// The row of facts under a report's title, in `pt` with `gap_px` between
// its items: a paper whose rows print in another type plans their names in
// the one it gives here.
QString student_info_row_css(double pt = info_row_pt, double gap_px = info_row_gap_px);
// The student's photo beside the header: a bordered 2 cm by 3 cm box, also
// when the photo is missing and only its alternative text shows (an inline
// block keeps that size in a page with a doctype too, where a plain inline
// image that does not load shrinks to its text).
QString student_photo_css();
// The rows of facts of a head beside the student's photo: a row goes on
// between its items where they do not fit beside the photo, and each item
// sets its label and value in one line of text, so that nothing runs over
// the photo or past the head's edge, and a value never stands beside its
// label as a column of its own.
QString student_head_css();
// The time the report was printed.
QString print_time_css();

}  // namespace tavirel
