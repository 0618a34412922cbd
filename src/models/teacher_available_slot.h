#pragma once

#include <optional>
#include <string>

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

    bool operator==(const TeacherAvailableSlot&) const = default;
};

}  // namespace tavirel
