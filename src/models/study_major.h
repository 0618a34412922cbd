#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// A teacher's field of study.
struct StudyMajor {
    std::optional<int> id;
    std::optional<std::string> name;

    // Built from a row of "SELECT * FROM StudyMajors", by position; entries past
    // the record's fields are ignored.
    static StudyMajor from_row(const db::Row& row);

    bool operator==(const StudyMajor&) const = default;
};

}  // namespace tavirel
