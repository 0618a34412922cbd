#pragma once

#include <QString>

namespace tavirel {

// The cards' measures in CSS pixels (type in points), as their style sets
// them and as their layout (SeatCardLayout) plans a card's lines and height
// by them.
namespace seat_card_style {
// A page's inner spacing and the gap between its rows and columns of cards.
inline constexpr double page_padding = 12, grid_gap = 16;
inline constexpr double border = 1, padding_top = 12, padding_side = 12, padding_bottom = 8;
// The box floated to the card's left that keeps its first lines clear of
// the seat number's circle, and its margins.
inline constexpr double badge_box = 80, badge_margin_top = -4, badge_margin_left = -4, badge_margin_right = 8,
                        badge_margin_bottom = 4;
// The school's line and the room's, and the space under each.
inline constexpr double school_pt = 11, school_gap = 4, room_pt = 10, room_gap = 6;
// A grade's row: its margins, the rule over it and the space under that.
inline constexpr double row_margin = 3, row_rule = 1, row_padding_top = 3;
// In a row, from the right: the dot and its gap, the grade's label and its
// gap, then the names, the fathers' in a smaller type.
inline constexpr double dot = 16, dot_gap = 6, label_pt = 10, label_gap = 4, names_pt = 12,
                        father_scale = 0.75;
}  // namespace seat_card_style

// CSS of the exam seat cards (set in Tahoma, no embedded font).
QString get_exam_seat_card_style();

}  // namespace tavirel
