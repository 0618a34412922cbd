/*
 * Gives the repository tests a common base whose static helpers each insert one row with raw SQL
 * and return the result of insert, which tests use as the new row's id. Nothing here goes through
 * a repository, so a test can set up rows apart from the code it checks. Grades and majors take a
 * stage id and teachers a study major id, so the parent row has to be added first.
 */
#pragma once

#include <optional>
#include <string>

#include "database/db.h"
#include "support/empty_school_file_test.h"

namespace tavirel::testing {

// A fresh school file with every table and no rows, plus quick inserts of
// the rows the repositories under test refer to.
class SchoolFileTest : public EmptySchoolFileTest {
protected:
    static int add_student(const std::string& name, const std::string& last_name, const std::string& code,
                           const std::optional<std::string>& classroom = std::nullopt,
                           const std::optional<int>& sort = std::nullopt) {
        // Father's name and mobile are built from the arguments: name "علی" with code "1" gives
        // "پدر علی" and "09121". Codes are not compared with stored ones, so a test can put one
        // code in twice.
        return insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
            "classroom_name, sort)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)",
            {name, last_name, code, "پدر " + name, "0912" + code, classroom, sort});
    }

    static int add_stage() { return insert("INSERT INTO Stages (name) VALUES ('متوسطه دوم')"); }
    static int add_major(int stage_id) {
        return insert("INSERT INTO Majors (stage_id, name) VALUES (?, 'ریاضی')", {stage_id});
    }
    static int add_grade(int stage_id) {
        return insert("INSERT INTO Grades (stage_id, name) VALUES (?, 'دهم')", {stage_id});
    }
    static int add_subject(const std::string& name = "ریاضی") {
        return insert("INSERT INTO Subjects (name) VALUES (?)", {name});
    }
    static int add_study_major() { return insert("INSERT INTO StudyMajors (name) VALUES ('ریاضی')"); }
    static int add_teacher(int study_major_id, const std::string& last_name = "معلمی") {
        // The study major id is bound as text, 3 becoming "3".
        return insert(
            "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours,"
            " main_subject_ids) VALUES ('مرد', 'حسن', ?, ?, '1,2', 10, '1')",
            {last_name, std::to_string(study_major_id)});
    }
};

}  // namespace tavirel::testing
