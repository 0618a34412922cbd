/*
 * Builds the pieces of one student's entry on a desk card, for the layout to measure and turn into
 * markup.
 */
#include "views/exams/seat_assignment/student_display_name.h"

#include "views/components/farsi_text.h"

namespace tavirel {

namespace {

QString farsi(const std::optional<std::string>& text) { return to_farsi_number(qtext(text)); }

}  // namespace

// The father's span opens in the third piece and closes in the last, so their order keeps the
// markup balanced.
std::vector<SeatCardLayout::Piece> student_display_pieces(const Student& s) {
    return {{farsi(s.name) + QStringLiteral(" ") + farsi(s.last_name), false, true},
            {QStringLiteral(" ")},
            {QStringLiteral("/ "), true, false, QStringLiteral("<span class='father-name'>")},
            {farsi(s.fathers_name), true, true},
            {QStringLiteral(" / ") + farsi(s.classroom_name), true, false, {}, QStringLiteral("</span>")}};
}

}  // namespace tavirel
