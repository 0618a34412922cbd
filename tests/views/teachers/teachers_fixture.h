/*
 * Gives the teacher page tests a seeded database, the program's look, scripted dialog answers and
 * helpers that insert rows directly by SQL. SetUp runs before any helper, because the helpers'
 * default values point at the reference rows it inserts. Dialog answers are reached through static
 * functions and outlive a single case, so they are cleared both before and after it. Other helpers
 * make writes to a table fail and then work again, read back a single value, or save a picture of
 * a widget.
 */
#pragma once

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QWidget>
#include <optional>
#include <string>

#include "database/db.h"
#include "support/empty_school_file_test.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/program_look.h"

namespace tavirel::testing {

// A school file of its own for every case with the reference rows the
// teacher pages read: stages 1-3, the six weekdays, grades 1-6 of stage 1,
// 7-9 of stage 2 and 10-12 of stage 3 under their own numbers, majors 1
// (stage 1), 2 (stage 2), 3 and 4 (stage 3) and three study majors. Every
// modal box is answered at once and recorded.
class TeachersFixture : public EmptySchoolFileTest {
protected:
    void SetUp() override {
        // The program's own look (font, right to left) while the case runs.
        look_.emplace();
        // Applied before the case builds any widget, so that its widgets start out with this look.
        ProgramLook::apply();
        db::init_db();
        sql("INSERT INTO Stages (id, name) VALUES (1, 'دوره ابتدائی'), (2, 'متوسطه اول'), (3, 'متوسطه دوم')");
        // The days carry no ids, so their order here matters: teachers name days by number, with 1
        // for Saturday and 3 for Monday.
        sql("INSERT INTO Days (name) VALUES ('شنبه'), ('یکشنبه'), ('دوشنبه'), "
            "('سه‌شنبه'), "
            "('چهارشنبه'), "
            "('پنجشنبه')");
        const char* grade_names[] = {"اول",  "دوم",  "سوم", "چهارم", "پنجم",   "ششم",
                                     "هفتم", "هشتم", "نهم", "دهم",   "یازدهم", "دوازدهم"};
        // The stage follows from the grade number: 6 gives stage 1, 7 gives stage 2 and 10 gives
        // stage 3. Names are indexed from zero, hence g - 1.
        for (int g = 1; g <= 12; ++g)
            sql("INSERT INTO Grades (id, stage_id, name) VALUES (?, ?, ?)",
                {g,
                 g <= 6   ? 1
                 : g <= 9 ? 2
                          : 3,
                 std::string(grade_names[g - 1])});
        sql("INSERT INTO Majors (id, stage_id, name) VALUES (1, 1, 'دوره ابتدائی'), (2, 2, 'متوسطه اول'), "
            "(3, 3, 'ریاضی'), (4, 3, 'علوم تجربی')");
        sql("INSERT INTO StudyMajors (id, name) VALUES (1, 'انسانی'), (2, 'ریاضی'), (3, 'تجربی')");
        message_box::answers().clear();
        message_box::answers().set_default(QMessageBox::Ok);
        AlertDialog::answers().clear();
        AlertDialog::answers().set_default(true);
        // Confirm dialogs get no default here, unlike the two kinds above; a case that opens one
        // sets its own answer.
        ConfirmDialog::answers().clear();
    }
    void TearDown() override {
        message_box::answers().clear();
        AlertDialog::answers().clear();
        ConfirmDialog::answers().clear();
        // Windows are closed and pending events handled before the look is dropped, so that late
        // events still run under it.
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::processEvents();
        look_.reset();
    }

    // Reads only the first column of the first row; a query that finds no row gives nullopt.
    static std::optional<std::string> text(const std::string& query, const db::Params& params = {}) {
        const auto r = sql(query, params);
        return r.rows.empty() ? std::nullopt : r.rows.at(0).text_at(0);
    }

    // The stage must be one that SetUp inserted. The values are bound in the order of the SQL
    // columns, so the name goes second although it is the last parameter.
    static int add_school(int stage_id = 3, int periods = 4, bool thursday = false,
                          const std::string& name = "شهید بهشتی") {
        return insert(
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
            "academic_year, type, is_including_thursday) VALUES (?, ?, '12345', '09120000000', ?, "
            "'رضا کریمی', '1403-1404', 'دبیرستان', ?)",
            {stage_id, name, periods, thursday});
    }
    // Subjects always belong to stage 3, which the default grade 10 fits. A missing major or grade
    // list is passed on as null.
    static int add_subject(const std::string& name, std::optional<int> major_id, int hours,
                           const std::optional<std::string>& grades = "10") {
        return insert(
            "INSERT INTO Subjects (stage_id, major_id, name, hours, is_specialized, difficulty_level, "
            "applicable_grades) VALUES (3, ?, ?, ?, 0, 2, ?)",
            {major_id, name, hours, grades});
    }
    // Grade 10 and major 3 both belong to stage 3; a caller changing one should pick the other to
    // match, as nothing here compares them.
    static int add_classroom(const std::string& name, int grade_id = 10, int major_id = 3) {
        return insert("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (?, ?, ?)",
                      {grade_id, major_id, name});
    }
    // Days, subjects and similar lists are comma-separated text. Missing days or subjects are
    // stored as empty text, while a missing mobile, forbidden grades or classroom limit is passed
    // on as null. The binding order differs from the parameter order: the forbidden grades come
    // before the mobile and the classroom limit comes last.
    static int add_teacher(const std::string& first, const std::string& last,
                           const std::optional<std::string>& mobile = "09121234567",
                           const std::optional<std::string>& days = "1,2,3", int hours = 24,
                           const std::optional<std::string>& subjects = "1",
                           const std::optional<std::string>& forbidden = std::nullopt,
                           const std::optional<std::string>& limited = std::nullopt,
                           const std::string& gender = "آقای", const std::string& study_major = "2") {
        return insert(
            "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours, main_subject_ids, forbidden_grade_ids, mobile_number, limited_to_classrooms) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {gender, first, last, study_major, days.value_or(""), hours, subjects.value_or(""), forbidden,
             mobile, limited});
    }
    // Makes every write to the table fail with the given message.
    static void break_writes(const std::string& table, const std::string& message = "disk is full") {
        // Adds one trigger per operation, such as fail_INSERT_Teachers, which aborts the statement
        // with the message. SQLite fires them per row, so an update or delete that matches no row
        // still succeeds. The message is placed inside a quoted SQL literal and must hold no
        // apostrophe. Heal the table before breaking it again, because the trigger names would
        // already exist.
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            sql("CREATE TRIGGER fail_" + std::string(op) + "_" + table + " BEFORE " + op + " ON " + table +
                " BEGIN SELECT RAISE(ABORT, '" + message + "'); END");
    }

    static void heal_writes(const std::string& table) {
        // Rebuilds the same trigger names; IF EXISTS lets it run on a table that was never broken.
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            sql("DROP TRIGGER IF EXISTS fail_" + std::string(op) + "_" + table);
    }

    // Optional so that the look starts in SetUp and ends in TearDown rather than living as long as
    // the fixture object.
    std::optional<ProgramLook> look_;

    // The last text shown in a message box, or empty.
    static QString last_box() {
        // Covers message_box only; alert and confirm dialogs keep their own answers. The empty
        // check is needed because back() requires an element.
        const auto& shown = message_box::answers().shown;
        return shown.isEmpty() ? QString() : shown.back();
    }
};

// Saves a picture of the widget for a person to look at.
inline void grab_to(QWidget& w, const QString& name) {
    // Showing the widget and handling events lets layout and pending updates settle before the
    // grab. The extension in the name selects the image format.
    w.show();
    QApplication::processEvents();
    w.grab().save(QStringLiteral("/tmp/") + name);
}

}  // namespace tavirel::testing
