#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// A year-grade within a stage; seeded grade ids equal their numbers 1 to 12.
struct Grade {
    std::optional<int> id;
    std::optional<int> stage_id;
    std::optional<std::string> name;

    // Built from a row of "SELECT * FROM Grades", by position; entries past
    // the record's fields are ignored.
    static Grade from_row(const db::Row& row);

    bool operator==(const Grade&) const = default;
};

}  // namespace tavirel
