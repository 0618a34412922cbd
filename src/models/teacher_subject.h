#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// One group of subjects allocated to a teacher with its weekly hours (table
// TeacherSubjects). A teacher holds each subject_ids text at most once; the
// text is compared exactly, so "1,2" and "2,1" are two groups.
struct TeacherSubject {
    std::optional<int> id;  // absent for a new group
    int teacher_id = 0;
    std::string subject_ids;  // e.g. "1,2,3"
    int allocated_hours = 0;
    std::optional<std::string> notes;

    // Built from the five columns id, teacher_id, subject_ids,
    // allocated_hours, notes, by position.
    static TeacherSubject from_row(const db::Row& row);

    bool operator==(const TeacherSubject&) const = default;
};

}  // namespace tavirel
