#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// One row of an exam timetable (table ExamScheduleItems). day_index counts
// from 0 = Saturday to 6 = Friday, so the same weekday's Days id is
// day_index + 1.
struct ExamScheduleItem {
    std::optional<int> id;
    std::optional<int> schedule_id = 0;
    std::optional<int> row_index = 0;
    std::optional<int> day_index = 0;
    std::optional<std::string> date = "";  // Jalali, as typed
    std::optional<std::string> subject = "";
    std::optional<std::string> note = "";

    // From id, schedule_id, row_index, day_index, date, subject, note by
    // position.
    static ExamScheduleItem from_row(const db::Row& row);

    bool operator==(const ExamScheduleItem&) const = default;
};

}  // namespace tavirel
