#pragma once

namespace tavirel {

// Whether a teacher may take the first and the last period of one weekday
// (true: allowed).
struct TeacherDayRestriction {
    int day_id = 0;
    bool can_take_first_slot = true;
    bool can_take_last_slot = true;

    bool operator==(const TeacherDayRestriction&) const = default;
};

}  // namespace tavirel
