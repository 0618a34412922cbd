#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// A class of the school; also a class derived from students' class names (StudentsClassrooms), whose grade
// and major stay absent until assigned.
struct Classroom {
    std::optional<int> id;
    std::optional<int> grade_id;
    std::optional<int> major_id;
    std::optional<std::string> name;

    // Built from a row of "SELECT * FROM Classrooms", by position; entries past
    // the record's fields are ignored.
    static Classroom from_row(const db::Row& row);

    bool operator==(const Classroom&) const = default;
};

}  // namespace tavirel
