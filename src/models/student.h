#pragma once

#include <optional>
#include <string>

#include "models/classroom.h"
#include "models/grade.h"
#include "models/support/json_writer.h"
#include "models/support/sql_row.h"

namespace tavirel {

// One student (table Students), optionally widened by the student's latest
// discipline step when read by the discipline listings.
struct Student {
    std::optional<int> id;
    std::optional<std::string> name;
    std::optional<std::string> last_name;
    std::optional<std::string> code;
    std::optional<std::string> fathers_name;
    std::optional<std::string> fathers_mobile_number;
    std::optional<std::string> mothers_mobile_number;
    std::optional<std::string> student_mobile_number;
    std::optional<std::string> birthday;
    std::optional<std::string> classroom_name;
    std::optional<std::string> home_phone;
    std::optional<std::string> health_status;
    std::optional<std::string> address;
    std::optional<std::string> important_notes;
    std::optional<int> sort;
    std::optional<std::string> last_discipline_title;
    std::optional<int> last_discipline_step_number;

    // Attached by the student listing when asked for them (the seat
    // numbering reads them); no converter reads or writes these.
    std::optional<Grade> grade;
    std::optional<Classroom> classroom;
    std::optional<int> major_id;

    // Positions 0 to 9 are required (a shorter row throws std::out_of_range);
    // 10 to 16 fill their field only when the row reaches them, so a row of
    // a file not yet migrated leaves the later fields absent.
    static Student from_row(const db::Row& row);

    // The 14 writable columns, name to sort, in the order of the insert and
    // of the update by id.
    db::Params to_row() const;

    // id, student_id (= id), then name to last_discipline_step_number.
    json::Json to_dict() const;

    bool operator==(const Student&) const = default;
};

}  // namespace tavirel
