#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// One monthly score of one student in one subject (table Scores). month is
// the Persian month name ("مهر"), unlike Attendance's month number.
struct Score {
    std::optional<int> id;
    std::optional<int> student_id;
    std::optional<int> subject_id;
    std::optional<std::string> month;
    std::optional<int> score_index;
    std::optional<double> score_value;
    std::optional<std::string> recorded_at;

    // Built from a whole Scores row, by position.
    static Score from_row(const db::Row& row);

    bool operator==(const Score&) const = default;
};

}  // namespace tavirel
