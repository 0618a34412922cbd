#pragma once

#include <QString>

namespace tavirel {

// CSS of the exam seat cards (set in Tahoma, no embedded font).
QString get_exam_seat_card_style();

}  // namespace tavirel
