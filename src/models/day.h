#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// A weekday of the timetable: 1 = Saturday to 6 = Thursday, no Friday.
struct Day {
    std::optional<int> id;
    std::optional<std::string> name;

    // Built from a row of "SELECT * FROM Days", by position; entries past
    // the record's fields are ignored.
    static Day from_row(const db::Row& row);

    bool operator==(const Day&) const = default;
};

}  // namespace tavirel
