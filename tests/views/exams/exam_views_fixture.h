#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <optional>
#include <string>

#include "di/di_container.h"
#include "models/exam/seat_assignment/seat_assignment_result.h"
#include "support/empty_school_file_test.h"
#include "support/pdf_tools.h"
#include "support/scoped_env.h"
#include "utils/platform.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/dialog/message_box.h"

namespace tavirel::testing {

// A school file with one school of stage 3 (grades 10, 11 and 12, majors
// 1 and 2, a name that needs escaping), a Downloads folder of its own, every
// modal answered and nothing opened.
class ExamViewsFixture : public EmptySchoolFileTest {
protected:
    void SetUp() override {
        EmptySchoolFileTest::SetUp();
        DIContainer::clear();  // the shared view-models keep a run's results
        sql("INSERT INTO Stages (id, name) VALUES (3, 'متوسطه دوم')");
        sql("INSERT INTO Grades (id, stage_id, name) VALUES (10, 3, 'دهم'), (11, 3, 'یازدهم'), "
            "(12, 3, 'دوازدهم')");
        sql("INSERT INTO Majors (id, stage_id, name) VALUES (1, 3, 'ریاضی'), (2, 3, 'تجربی')");
        sql("INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
            "academic_year, type, is_including_thursday) VALUES (3, 'شهید <بهشتی> & یاران', '1234', '0912', 6, "
            "'مدیر', '1404-1405', 'دبیرستان', 0)");
        clear_answers();
        AlertDialog::answers().set_default(true);
    }
    void TearDown() override {
        clear_answers();
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::processEvents();
        DIContainer::clear();
    }
    static void clear_answers() {
        AlertDialog::answers().clear();
        ConfirmDialog::answers().clear();
        message_box::answers().clear();
    }

    static int add_student(const std::string& name, const std::string& last, const std::string& classroom,
                           const std::string& code = "") {
        static int next_code = 1;
        return insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, classroom_name) "
            "VALUES (?, ?, ?, 'حسن', '09121111111', ?)",
            {name, last, code.empty() ? std::to_string(next_code++) : code, classroom});
    }
    static int add_classroom(const std::string& name, int grade_id, int major_id) {
        return insert("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (?, ?, ?)",
                      {grade_id, major_id, name});
    }
    static int add_subject(const std::string& name, std::optional<int> major_id, const std::string& grades) {
        return insert(
            "INSERT INTO Subjects (stage_id, major_id, name, applicable_grades) VALUES (3, ?, ?, ?)",
            {major_id, name, grades});
    }
    static int add_teacher(const std::string& first, const std::string& last) {
        return insert(
            "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours, main_subject_ids) VALUES ('آقای', ?, ?, '1', '1,2,3', 24, '')",
            {first, last});
    }

    template <typename Exporter>
    static QStringList run(Exporter& e) {
        QSignalSpy spy(&e, &Exporter::finished);
        e.start();
        EXPECT_EQ(spy.count(), 0);  // never before its caller can listen
        if (spy.isEmpty()) spy.wait(120000);
        EXPECT_EQ(spy.count(), 1);
        return spy.isEmpty() ? QStringList() : spy[0][0].toStringList();
    }
    // Keeps a copy of a printed file for a person to look at.
    static void keep(const QString& path, const QString& name) {
        QDir().mkpath("/tmp/shots-33");
        QFile::remove("/tmp/shots-33/" + name);
        QFile::copy(path, "/tmp/shots-33/" + name);
    }

    QTemporaryDir downloads;
    ScopedEnv env{"TAVIREL_DOWNLOADS_DIR", downloads.filePath("Downloads").toStdString()};
    platform::UrlOpenRecorder opened;

    QString download(const QString& name) const { return downloads.filePath("Downloads/" + name); }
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
