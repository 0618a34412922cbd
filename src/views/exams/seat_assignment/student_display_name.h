#pragma once

#include <QString>
#include <vector>

#include "models/student.h"
#include "views/components/pdf/printed_cell.h"
#include "views/exams/seat_assignment/seat_card_layout.h"

namespace tavirel {

// How the desk cards and the seat list name a student: the full name, then
// in the smaller grey type of "father-name" a slash, the father's name, a
// slash and the class, each field with Persian digits and escaped.
// `before_span` stands between the full name and the span (a blank on the
// cards, nothing in the list); the two names are set as `name_cell` sets
// them.
QString student_display_name(const Student& s, const QString& before_span,
                             PrintedCell (*name_cell)(const QString&));

// The same as the desk card's measure plans it: the names, and the
// father's span as markup around its pieces.
std::vector<SeatCardLayout::Piece> student_display_pieces(const Student& s);

}  // namespace tavirel
