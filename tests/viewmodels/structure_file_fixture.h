#pragma once

#include <optional>
#include <string>

#include "database/db.h"
#include "support/empty_school_file_test.h"

namespace tavirel::testing {

// An empty school file of its own for every case, with quick inserts of the
// reference rows the view-models read.
class StructureFileFixture : public EmptySchoolFileTest {
protected:
    // Stages 1-3, the six weekdays, grades 7-9 of stage 2 and 10-12 of stage
    // 3 under their own numbers, majors 1 (stage 2) and 2-3 (stage 3).
    static void arrange_reference() {
        sql("INSERT INTO Stages (name) VALUES ('ابتدایی'), ('متوسطه اول'), ('متوسطه دوم')");
        sql("INSERT INTO Days (name) VALUES ('شنبه'), ('یکشنبه'), ('دوشنبه'), "
            "('سه‌شنبه'), "
            "('چهارشنبه'), "
            "('پنجشنبه')");
        sql("INSERT INTO Grades (id, stage_id, name) VALUES (7, 2, 'هفتم'), (8, 2, 'هشتم'), (9, 2, 'نهم'), "
            "(10, 3, 'دهم'), (11, 3, 'یازدهم'), (12, 3, 'دوازدهم')");
        sql("INSERT INTO Majors (id, stage_id, name) VALUES (1, 2, 'متوسطه اول'), (2, 3, 'ریاضی'), "
            "(3, 3, 'علوم تجربی')");
    }
    static int add_school(int stage_id, int periods, bool thursday, const std::string& name = "مدرسه نمونه") {
        return insert(
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
            "academic_year, type, is_including_thursday) VALUES (?, ?, '1234', '09120000000', ?, 'مدیر', "
            "'1403-1404', 'دولتی', ?)",
            {stage_id, name, periods, thursday});
    }
    static int add_subject(const std::string& name, std::optional<int> major_id,
                           std::optional<std::string> grades, int hours = 2) {
        return insert(
            "INSERT INTO Subjects (stage_id, major_id, name, hours, is_specialized, difficulty_level, "
            "study_major_priorities, applicable_grades) VALUES (3, ?, ?, ?, 0, 2, '1', ?)",
            {major_id, name, hours, grades});
    }
    static int add_classroom(const std::string& name, int grade_id, int major_id) {
        return insert("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (?, ?, ?)",
                      {grade_id, major_id, name});
    }
    static int add_cell(int classroom_id, int day, int slot, std::optional<int> subject_1 = std::nullopt,
                        std::optional<int> subject_2 = std::nullopt) {
        return insert(
            "INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, subject_id_2) VALUES (?, ?, "
            "?, ?, ?)",
            {slot, day, classroom_id, subject_1, subject_2});
    }
    static int add_student(const std::string& code, std::optional<std::string> classroom_name) {
        return insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
            "classroom_name) "
            "VALUES ('علی', 'احمدی', ?, 'پدر', '09121111111', ?)",
            {code, classroom_name});
    }
    static int add_score(int student_id, int subject_id) {
        return insert(
            "INSERT INTO Scores (student_id, subject_id, month, score_index, score_value) "
            "VALUES (?, ?, 'مهر', 1, 18.5)",
            {student_id, subject_id});
    }
};

}  // namespace tavirel::testing
