#pragma once

#include <optional>
#include <string>

#include "di/di_container.h"
#include "models/exam/seat_assignment/seat_assignment_result.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/exams/exams_fixture.h"

namespace tavirel::testing {

// The exams page's school file (grades 10 and 11, majors 1 and 2) with
// grade 12 besides, fresh shared view-models and every modal answered.
class ExamViewsFixture : public ExamsFixture {
protected:
    void SetUp() override {
        ExamsFixture::SetUp();
        DIContainer::clear();  // the shared view-models keep a run's results
        sql("INSERT INTO Grades (id, stage_id, name) VALUES (12, 3, 'دوازدهم')");
        clear_answers();
        AlertDialog::answers().set_default(true);
    }
    void TearDown() override {
        clear_answers();
        ExamsFixture::TearDown();
        DIContainer::clear();
    }
    static void clear_answers() {
        AlertDialog::answers().clear();
        ConfirmDialog::answers().clear();
        message_box::answers().clear();
    }

    static int add_student(const std::string& name, const std::string& last, const std::string& classroom) {
        static int next_code = 1;
        return insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, classroom_name) "
            "VALUES (?, ?, ?, 'حسن', '09121111111', ?)",
            {name, last, std::to_string(next_code++), classroom});
    }
    // A subject of the major (none for a general one) for the grade ids
    // given as "10,11".
    static int add_curriculum_subject(const std::string& name, std::optional<int> major_id,
                                      const std::string& grades) {
        return insert(
            "INSERT INTO Subjects (stage_id, major_id, name, applicable_grades) VALUES (3, ?, ?, ?)",
            {major_id, name, grades});
    }
};

// A seated student of the given grade (none for a class without one).
inline SeatAssignmentResult seated(int room, int seat, const std::string& room_name, const std::string& name,
                                   std::optional<Grade> grade = std::nullopt,
                                   const std::string& classroom = "101") {
    Student s;
    s.name = name;
    s.last_name = "رضایی";
    s.fathers_name = "علی";
    s.fathers_mobile_number = "09120000000";
    s.classroom_name = classroom;
    s.grade = grade;
    return {room, seat, s, room_name};
}

inline const Grade tenth{10, 3, "دهم"};
inline const Grade eleventh{11, 3, "یازدهم"};
inline const Grade twelfth{12, 3, "دوازدهم"};

}  // namespace tavirel::testing
