/*
 * Sets up the world that the ID-card cases share: a database with stages, a grade, a major and one
 * school, alert answers given in advance, and helpers that add students and photos. The alert
 * answers are shared by the whole program, so they are cleared both before and after each case.
 */
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include "config/clock.h"
#include "support/empty_school_file_test.h"
#include "support/pdf_tools.h"
#include "support/printed_output.h"
#include "support/scoped_env.h"
#include "utils/platform.h"
#include "utils/student_image_fetcher_thread.h"
#include "views/components/dialog/alert_dialog.h"

namespace tavirel::testing {

// A school file with one school (academic year 1404-1405), a Downloads
// folder that does not exist yet, a fixed day (1404/05/10), every alert
// answered and nothing opened.
class IdCardFixture : public EmptySchoolFileTest, protected PrintedOutput {
protected:
    // The base comes first, since the sql calls need its database. Stages go in before the grade,
    // major and school rows that name them by id.
    void SetUp() override {
        EmptySchoolFileTest::SetUp();
        sql("INSERT INTO Stages (id, name) VALUES (1, 'دوره ابتدائی'), (2, 'متوسطه اول')");
        sql("INSERT INTO Grades (id, stage_id, name) VALUES (7, 2, 'هفتم')");
        sql("INSERT INTO Majors (id, stage_id, name) VALUES (1, 2, 'متوسطه اول')");
        sql("INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
            "academic_year, type, is_including_thursday) VALUES (2, 'شهید <بهشتی> & یاران', '1234', '0912', "
            "6, "
            "'مدیر', '1404-1405', 'دبیرستان', 0)");
        AlertDialog::answers().clear();
        AlertDialog::answers().set_default(true);
    }
    // Windows are closed and pending events run before the next case, so that nothing left in the
    // queue reaches it.
    void TearDown() override {
        AlertDialog::answers().clear();
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::processEvents();
    }

    // Gives back what insert returns, which the cases use as the row's id. Pass std::nullopt for a
    // student with no birthday; the student's own number is NULL for everyone.
    static int add_student(const std::string& name, const std::string& last, const std::string& code,
                           const std::string& classroom, std::optional<std::string> birthday = "1390/02/03") {
        return insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
            "mothers_mobile_number, student_mobile_number, birthday, classroom_name) VALUES (?, ?, ?, 'حسن', "
            "'09121111111', '09122222222', NULL, ?, ?)",
            {name, last, code, birthday, classroom});
    }
    // A stored photo for the code (any bytes do).
    static void store_photo(const std::string& code, const QByteArray& bytes = "PHOTO-BYTES") {
        // Opening a file for writing does not create its folder, so the folder is made first.
        QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
        QFile f(QString::fromStdString(*StudentImageFetcherThread::photo_path(code)));
        // A failure here ends only this helper, not the case that called it; the case goes on with
        // a failure recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Keeps a copy for a person to look at.
    static void keep(const QString& path, const QString& name) { keep_copy(path, "/tmp/shots-35", name); }
};

}  // namespace tavirel::testing
