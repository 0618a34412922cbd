#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// One absence of one student on one day of one school month (table
// Attendances). month is the school month's number as text: "1" for Mehr
// up to "12" for Shahrivar.
struct Attendance {
    std::optional<int> id;
    std::optional<int> student_id;
    std::optional<std::string> month;
    std::optional<int> day;
    bool is_absent = false;
    bool is_justified = false;
    std::optional<std::string> note;

    // Reads id, student_id, month, day, is_absent, is_justified, note by
    // position (a file may store is_justified after note, so readers name
    // the columns in this order). The two flags are true when non-zero.
    static Attendance from_row(const db::Row& row);

    bool operator==(const Attendance&) const = default;
};

}  // namespace tavirel
