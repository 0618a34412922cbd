#pragma once

#include <QString>
#include <vector>

#include "models/student.h"
#include "views/exams/seat_assignment/seat_card_layout.h"

namespace tavirel {

// How a desk card names a student, as its measure plans it: the full name,
// then in the smaller grey type of "father-name" a slash, the father's
// name, a slash and the class, each field with Persian digits; the
// father's span as markup around its pieces.
std::vector<SeatCardLayout::Piece> student_display_pieces(const Student& s);

}  // namespace tavirel
