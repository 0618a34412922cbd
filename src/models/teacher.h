#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// One teacher (table Teachers). The list fields hold ids joined by commas,
// e.g. "1,2,3"; their readers trim each item and skip non-digit items.
struct Teacher {
    std::optional<int> id;
    std::optional<std::string> gender;  // the title before the name; empty for imported staff
    std::optional<std::string> first_name;
    std::optional<std::string> last_name;
    // A StudyMajors id, kept in a text column and so read back as text.
    std::optional<std::string> study_major_id;
    std::optional<std::string> available_days;  // weekday ids, 1 = Saturday
    std::optional<int> available_hours;         // official weekly hours
    std::optional<std::string> main_subject_ids;
    std::optional<std::string> forbidden_grade_ids;  // absent or empty: none
    std::optional<std::string> mobile_number;
    std::optional<std::string> limited_to_classrooms;  // absent or empty: no restriction

    // The mobile to show, or none when there is none yet: empty, or the bare
    // "09" the teacher form starts with and the imports store.
    std::optional<std::string> known_mobile_number() const;

    // Built from a row of "SELECT * FROM Teachers", by position.
    static Teacher from_row(const db::Row& row);

    bool operator==(const Teacher&) const = default;
};

}  // namespace tavirel
