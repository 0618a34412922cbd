#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "config/clock.h"
#include "support/scoped_env.h"
#include "utils/platform.h"
#include "utils/student_image_fetcher_thread.h"
#include "views/components/dialog/file_dialog.h"
#include "views/students/student_window_openers.h"
#include "views/students/students_list.h"
#include "views/teachers/teachers_fixture.h"

namespace tavirel::testing {

// A school (code 12345, year 1403-1404) with the reference grades and
// majors, a fixed day (1404/05/10), Downloads of its own, nothing opened,
// every modal box answered, and the windows of other modules replaced by
// recorders.
class StudentsFixture : public TeachersFixture {
protected:
    // The base comes first, as add_school needs what it prepares. Answers are cleared here and
    // again in TearDown, so that none pass from one case to the next.
    void SetUp() override {
        TeachersFixture::SetUp();
        add_school();
        file_dialog::answers().clear();
        classroom_editor_opener() = [this](QWidget*, bool dismissable) { editors.push_back(dismissable); };
    }
    // The openers go back before the base is torn down: the recorder set in SetUp holds this
    // fixture's address, and those set by cases hold references to their local variables.
    void TearDown() override {
        file_dialog::answers().clear();
        StudentsList::exec_hook() = {};
        installed_.restore();
        TeachersFixture::TearDown();
    }

    static int add_student(const std::string& name, const std::string& last_name, const std::string& code,
                           const std::optional<std::string>& classroom = "101",
                           const std::optional<std::string>& birthday = "1390/02/03",
                           const std::optional<std::string>& fathers_mobile = "09121234567") {
        // The values follow the question marks and not the parameters: the father's number comes
        // before the birthday, and the class is last. The father's name and the mother's number
        // are the same for each student.
        return insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
            "mothers_mobile_number, birthday, classroom_name) VALUES (?, ?, ?, 'رضا', ?, '09127654321', ?, ?)",
            {name, last_name, code, fathers_mobile, birthday, classroom});
    }
    static int add_derived_class(const std::string& name, std::optional<int> grade = 10,
                                 std::optional<int> major = 3) {
        // Passing std::nullopt for the grade or the major makes a class that is not ready for
        // scores or certificates.
        return insert("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (?, ?, ?)",
                      {grade, major, name});
    }
    // A small picture in the photo folder under the code (or any bytes).
    static void store_photo(const std::string& code, std::optional<QByteArray> bytes = std::nullopt,
                            QColor colour = Qt::darkCyan, QSize size = {60, 80}) {
        // QFile and QImage do not create missing folders, so the folder must exist before either
        // writes.
        QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
        const QString path = QString::fromStdString(*StudentImageFetcherThread::photo_path(code));
        if (bytes) {
            // Given bytes are written unchanged, which lets a case store a file that is no picture
            // at all.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*bytes);
            return;
        }
        QImage image(size, QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled.
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "JPG"));
    }
    static QString photo_file(const std::string& code) {
        return QString::fromStdString(*StudentImageFetcherThread::photo_path(code));
    }
    QString download(const QString& name) const { return downloads.filePath("Downloads/" + name); }

    // Class editor runs, each with whether it could be dismissed.
    std::vector<bool> editors;
    // Must stay declared above env, whose initialiser asks it for a path; members are built in the
    // order of their declaration.
    QTemporaryDir downloads;
    ScopedEnv env{"TAVIREL_DOWNLOADS_DIR", downloads.filePath("Downloads").toStdString()};
    clock::ScopedFixedClock fixed{QDateTime(QDate(2025, 8, 1), QTime(10, 0))};  // 1404/05/10
    platform::UrlOpenRecorder opened;

private:
    // The openers as the program installs them, put back after each case.
    struct Installed {
        StudentSmsOpener sms = student_sms_opener();
        ClassroomEditorOpener editor = classroom_editor_opener();
        StudentWindowOpener score = student_score_opener();
        StudentWindowOpener discipline = discipline_steps_opener();
        StudentWindowOpener attendance = student_attendance_opener();
        WindowOpener batch = batch_score_opener();
        PaymentDialogOpener payment = student_payment_opener();
        ReportCardExporterMaker report_card = report_card_exporter_maker();
        ClassListConfigOpener list_config = class_list_config_opener();
        ClassListExporterMaker list_exporter = class_list_exporter_maker();
        GroupDeleteOpener group_delete = group_delete_opener();
        TabContentMaker attendance_tab = attendance_tab_maker();
        TabContentMaker discipline_tab = discipline_tab_maker();
        TabContentMaker editor_tab = classroom_editor_tab_maker();
        // Each opener copied above needs its line here. One that a case replaces but that is
        // missing from either list would stay replaced for the cases that follow.
        void restore() const {
            student_sms_opener() = sms;
            classroom_editor_opener() = editor;
            student_score_opener() = score;
            discipline_steps_opener() = discipline;
            student_attendance_opener() = attendance;
            batch_score_opener() = batch;
            student_payment_opener() = payment;
            report_card_exporter_maker() = report_card;
            class_list_config_opener() = list_config;
            class_list_exporter_maker() = list_exporter;
            group_delete_opener() = group_delete;
            attendance_tab_maker() = attendance_tab;
            discipline_tab_maker() = discipline_tab;
            classroom_editor_tab_maker() = editor_tab;
        }
    };
    // Built with the fixture, before SetUp or a case changes an opener, so it holds the openers as
    // they were.
    Installed installed_;
};

}  // namespace tavirel::testing
