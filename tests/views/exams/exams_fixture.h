/*
 * Prepares what the exam page tests share: one stored school of stage 3, alerts that answer yes by
 * default, and helpers that insert rows or inspect a printed file. Rows hang together by id, so a
 * test adds a schedule first, gives its id to add_exam and gives the exam's id to add_supervisor.
 * TearDown forgets the alert answers and closes every top-level window, so neither reaches the
 * next test in the process.
 */
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <string>

#include "config/clock.h"
#include "support/pdf_tools.h"
#include "support/printed_output.h"
#include "support/scoped_env.h"
#include "utils/platform.h"
#include "viewmodels/exam/exam_file_fixture.h"
#include "views/components/dialog/alert_dialog.h"

namespace tavirel::testing {

// The exam file of the view-model tests with a school of the upper
// secondary stage (majors ریاضی and تجربی), a Downloads folder of its own,
// a fixed day (1404/05/10), every alert answered and nothing opened.
class ExamsFixture : public ExamFileFixture, protected PrintedOutput {
protected:
    void SetUp() override {
        ExamFileFixture::SetUp();
        // The angle brackets and the ampersand in the name make a print that does not escape them
        // visible; the letters test looks for this name in its escaped form.
        sql("INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
            "academic_year, type, is_including_thursday) VALUES (3, 'شهید <بهشتی> & یاران', '1234', '0912', 6, "
            "'رضا محمدی', '1404-1405', 'دبیرستان', 0)");
        AlertDialog::answers().clear();
        AlertDialog::answers().set_default(true);
    }
    void TearDown() override {
        AlertDialog::answers().clear();
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::processEvents();
    }

    static int add_schedule(int major_id, const std::string& description = "") {
        return insert(
            "INSERT INTO ExamSchedules (title, description, major_id) VALUES ('exam schedule', ?, ?)",
            {description, major_id});
    }
    static int add_exam(int schedule_id, int row_index, int day_index, const std::string& date,
                        const std::string& subject, const std::string& note = "") {
        return insert(
            "INSERT INTO ExamScheduleItems (schedule_id, row_index, day_index, date, subject, note) VALUES (?, ?, "
            "?, ?, ?, ?)",
            {schedule_id, row_index, day_index, date, subject, note});
    }
    static void add_supervisor(int item_id, int teacher_id) {
        sql("INSERT INTO ExamSupervisors (schedule_item_id, teacher_id) VALUES (?, ?)",
            {item_id, teacher_id});
    }
    static bool landscape(const QString& path) {
        // pdfinfo prints the size as width x height: 842 x 595 gives the captures 842 and 595 and
        // so true, 595 x 842 gives false. Output without such a line also gives false.
        const auto m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)")
                           .match(program_output("pdfinfo", {path}));
        return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
    }
    // Keeps a copy for a person to look at.
    static void keep(const QString& path, const QString& name) { keep_copy(path, "/tmp/shots-32", name); }
};

}  // namespace tavirel::testing
