#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/support/sql_row.h"

namespace tavirel {

// A teacher's availability on one weekday (table TeacherAvailableSlots), one
// row per teacher and day. available_slots holds one flag per period from
// period 1, "1" can teach and "0" cannot, joined by commas ("1,0,1"). A day
// without a row, or with an empty text, means available in every period.
struct TeacherAvailableSlot {
    std::optional<int> id;  // absent for a new row
    int teacher_id = 0;
    int day_id = 0;
    std::string available_slots;
    std::optional<std::string> notes;

    // Built from the five columns id, teacher_id, day_id, available_slots,
    // notes, by position.
    static TeacherAvailableSlot from_row(const db::Row& row);

    // One flag per period of a day of `total_slots` periods, true where he
    // can teach. Blanks are dropped and "-" counts as ","; without a comma
    // every character is one flag. An absent or empty text, or any flag that
    // is not a whole number, opens every period; missing flags are open and
    // flags past the last period are dropped.
    static std::vector<bool> period_flags(const std::optional<std::string>& available_slots, int total_slots);

    bool operator==(const TeacherAvailableSlot&) const = default;
};

}  // namespace tavirel
