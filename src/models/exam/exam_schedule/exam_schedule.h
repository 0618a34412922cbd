#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// The head of one major's exam timetable (table ExamSchedules).
struct ExamSchedule {
    std::optional<int> id;
    std::optional<std::string> title = "";
    std::optional<std::string> description;
    std::optional<std::string> created_at;  // filled by the database, UTC text
    std::optional<int> major_id;

    // From id, title, description, created_at, major_id by position.
    static ExamSchedule from_row(const db::Row& row);

    bool operator==(const ExamSchedule&) const = default;
};

}  // namespace tavirel
