#pragma once

#include <optional>
#include <string>

#include "database/db.h"
#include "support/empty_school_file_test.h"

namespace tavirel::testing {

// A school file of its own per case with what the exam plans read: grades
// 10 and 11, majors 1 and 2, the six weekdays, and quick inserts of
// teachers, classes, subjects and timetable cells.
class ExamFileFixture : public EmptySchoolFileTest {
protected:
    void SetUp() override {
        EmptySchoolFileTest::SetUp();
        sql("INSERT INTO Stages (id, name) VALUES (3, 'متوسطه دوم')");
        sql("INSERT INTO Grades (id, stage_id, name) VALUES (10, 3, 'دهم'), (11, 3, 'یازدهم')");
        sql("INSERT INTO Majors (id, stage_id, name) VALUES (1, 3, 'ریاضی'), (2, 3, 'تجربی')");
        sql("INSERT INTO StudyMajors (id, name) VALUES (1, 'ریاضی')");
        sql("INSERT INTO Days (name) VALUES ('شنبه'), ('یکشنبه'), ('دوشنبه'), ('سه‌شنبه'), "
            "('چهارشنبه'), "
            "('پنجشنبه')");
    }

    static int add_teacher(const std::string& first, const std::string& last,
                           const std::string& main_subjects = "") {
        return insert(
            "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours, main_subject_ids) VALUES ('آقای', ?, ?, '1', '1,2,3,4,5', 24, ?)",
            {first, last, main_subjects});
    }
    static int add_classroom(const std::string& name, int grade_id = 10, int major_id = 1) {
        return insert("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (?, ?, ?)",
                      {grade_id, major_id, name});
    }
    static int add_subject(const std::string& name) {
        return insert("INSERT INTO Subjects (stage_id, name) VALUES (3, ?)", {name});
    }
    // A whole period: the same subject and teacher in both halves.
    static int add_cell(int classroom_id, int day_id, int subject_id, int teacher_id) {
        return add_halves(classroom_id, day_id, subject_id, teacher_id, subject_id, teacher_id);
    }
    static int add_halves(int classroom_id, int day_id, std::optional<int> subject_1,
                          std::optional<int> teacher_1, std::optional<int> subject_2,
                          std::optional<int> teacher_2) {
        return insert(
            "INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, teacher_id_1, subject_id_2, "
            "teacher_id_2) VALUES (1, ?, ?, ?, ?, ?, ?)",
            {day_id, classroom_id, subject_1, teacher_1, subject_2, teacher_2});
    }
    // A cell the foreign keys would refuse (a class that is gone, subject
    // 0), as an older file may hold.
    static void add_unchecked_halves(int classroom_id, std::optional<int> subject_1,
                                     std::optional<int> teacher_1, std::optional<int> subject_2,
                                     std::optional<int> teacher_2) {
        auto c = db::get_connection();
        c->execute("PRAGMA foreign_keys = OFF");
        c->execute(
            "INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, teacher_id_1, subject_id_2, "
            "teacher_id_2) VALUES (1, 1, ?, ?, ?, ?, ?)",
            {classroom_id, subject_1, teacher_1, subject_2, teacher_2});
        c->commit();
    }
};

}  // namespace tavirel::testing
