#pragma once

#include <optional>
#include <string>

#include "database/db.h"
#include "support/empty_school_file_test.h"

namespace tavirel::testing {

// A test whose every case starts on an empty school file of its own.
class RepositoryTest : public EmptySchoolFileTest {
protected:
    // Stages 1-3, grades 1-2 and majors 1-2 of stage 3, study major 1 and
    // the six weekdays, enough for classes, subjects, teachers and cells.
    static void arrange_basics() {
        sql("INSERT INTO Stages (name) VALUES ('s1'), ('s2'), ('s3')");
        sql("INSERT INTO Grades (stage_id, name) VALUES (3, 'g1'), (3, 'g2')");
        sql("INSERT INTO Majors (stage_id, name) VALUES (3, 'm1'), (3, 'm2')");
        sql("INSERT INTO StudyMajors (name) VALUES ('sm')");
        sql("INSERT INTO Days (name) VALUES ('d1'), ('d2'), ('d3'), ('d4'), ('d5'), ('d6')");
    }
    static int insert_teacher(const std::string& first_name, const std::string& last_name,
                              std::optional<std::string> mobile = std::nullopt) {
        return static_cast<int>(sql("INSERT INTO Teachers (gender, first_name, last_name, study_major_id, "
                                    "available_days, available_hours, main_subject_ids, mobile_number) "
                                    "VALUES ('', ?, ?, '1', '1,2', 10, '1', ?)",
                                    {first_name, last_name, mobile})
                                    .last_insert_rowid);
    }
};

}  // namespace tavirel::testing
