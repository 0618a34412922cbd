#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// One discipline step taken with a student (table DisciplineSteps).
struct DisciplineStep {
    std::optional<int> id;
    std::optional<int> student_id;
    std::optional<std::string> title;
    std::optional<std::string> description = "";
    std::optional<std::string> note = "";
    // When the step was carried out; present (even empty) means completed.
    std::optional<std::string> completed_at;
    // Set by the repository at insert, local time "%Y-%m-%d %H:%M:%S".
    std::optional<std::string> recorded_at;
    std::optional<int> step;  // 1 to 8 on the ladder

    bool is_completed() const { return completed_at.has_value(); }

    // Built from id, student_id, title, description, note, completed_at,
    // recorded_at, step, by position.
    static DisciplineStep from_row(const db::Row& row);

    bool operator==(const DisciplineStep&) const = default;
};

}  // namespace tavirel
