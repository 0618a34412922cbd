#pragma once

#include <optional>

#include "models/enums.h"
#include "models/support/sql_row.h"

namespace tavirel {

// One cell of the weekly timetable (table Schedules): one period of one
// weekday for one class. A period has two halves, each with its own subject,
// teacher and "keep free" flag. A half is empty when it has no subject and
// is not forbidden; a forbidden half never holds a subject or teacher.
struct Schedule {
    std::optional<int> id;
    std::optional<int> slot;           // period within the day, from 1
    std::optional<int> day_id;         // 1 = Saturday ... 6 = Thursday
    std::optional<int> classrooms_id;  // Classrooms id
    std::optional<int> subject_id_1;
    std::optional<int> subject_id_2;
    std::optional<int> teacher_id_1;
    std::optional<int> teacher_id_2;
    bool is_forbidden_slot_1 = false;
    bool is_forbidden_slot_2 = false;

    // Built from a row of "SELECT * FROM Schedules"; the flags by truth
    // (null and 0 give false). A row of fewer than ten entries throws
    // std::out_of_range; entries after the tenth are ignored.
    static Schedule from_row(const db::Row& row);

    SlotStatus get_slot_status() const;

    bool operator==(const Schedule&) const = default;
};

// What writing a cell by its position does to its two "keep free" flags:
// `kept` as they are (the manual editor's writes), or `cleared` (a solved
// week: the cell is the solver's, so no half it gives a lesson stays locked
// and no lock of an earlier run remains; the end-of-generation pass locks
// what the class does not need).
enum class CellFlags { kept, cleared };

}  // namespace tavirel
