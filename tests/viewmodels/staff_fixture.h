#pragma once

#include <optional>
#include <string>

#include "database/db.h"
#include "support/empty_school_file_test.h"

namespace tavirel::testing {

// A fresh school file per case with the reference rows the view-models
// look at: three stages, grades 1-12 (id = number), two majors of stage 3,
// three study majors and the six weekdays.
class StaffFileFixture : public EmptySchoolFileTest {
protected:
    void SetUp() override {
        db::init_db();
        sql("INSERT INTO Stages (name) VALUES ('دوره ابتدائی'), ('متوسطه اول'), ('متوسطه دوم')");
        for (int g = 1; g <= 12; ++g)
            sql("INSERT INTO Grades (stage_id, name) VALUES (?, ?)", {g <= 6   ? 1
                                                                      : g <= 9 ? 2
                                                                               : 3,
                                                                      "g" + std::to_string(g)});
        sql("INSERT INTO Majors (stage_id, name) VALUES (3, 'ریاضی'), (3, 'تجربی'), (2, 'عمومی')");
        sql("INSERT INTO StudyMajors (name) VALUES ('انسانی'), ('ریاضی'), ('تجربی')");
        sql("INSERT INTO Days (name) VALUES ('شنبه'), ('یکشنبه'), ('دوشنبه'), ('سه شنبه'), ('چهارشنبه'), "
            "('پنجشنبه')");
    }

    static int add_school(int stage_id = 3, int periods = 4, bool thursday = false) {
        return insert(
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
            "academic_year, type, is_including_thursday) VALUES (?, 'مدرسه', '12345', '09120000000', ?, "
            "'مدیر', '1404-1405', 'دبیرستان', ?)",
            {stage_id, periods, thursday});
    }
    static int add_teacher(const std::string& first, const std::string& last,
                           const std::optional<std::string>& days = "1,2,3,4,5",
                           std::optional<int> hours = 24,
                           const std::optional<std::string>& forbidden = std::nullopt) {
        return insert(
            "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours, main_subject_ids, forbidden_grade_ids) VALUES ('آقای', ?, ?, '1', ?, ?, '1', "
            "?)",
            {first, last, days.value_or(""), hours, forbidden});
    }
    static int add_classroom(const std::string& name, int grade_id = 10, int major_id = 1) {
        return insert("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (?, ?, ?)",
                      {grade_id, major_id, name});
    }
    static int add_subject(const std::string& name, std::optional<int> major_id, int hours,
                           const std::optional<std::string>& grades) {
        return insert(
            "INSERT INTO Subjects (stage_id, major_id, name, hours, applicable_grades) VALUES (3, ?, ?, ?, "
            "?)",
            {major_id, name, hours, grades});
    }
};

}  // namespace tavirel::testing
