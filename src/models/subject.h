#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// A curriculum subject of one major (table Subjects). A class takes it only
// when the class's grade id is an item of applicable_grades (split at
// commas, not trimmed) and its major equals major_id.
struct Subject {
    std::optional<int> id;
    std::optional<int> stage_id;
    std::optional<int> major_id;
    std::optional<std::string> name;
    std::optional<int> hours = 2;
    bool is_specialized = false;
    std::optional<int> difficulty_level = 2;
    std::optional<std::string> study_major_priorities;  // e.g. "1,2,3"
    std::optional<std::string> applicable_grades;       // e.g. "7,9"

    static Subject from_row(const db::Row& row);

    bool operator==(const Subject&) const = default;
};

}  // namespace tavirel
