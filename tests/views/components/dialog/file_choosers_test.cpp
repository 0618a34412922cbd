#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <memory>

#include "views/backup_password/backup/backup_restore_window.h"
#include "views/components/dialog/file_dialog.h"
#include "views/persian_title.h"
#include "views/shell_fixture.h"
#include "views/sms/identity_verification/identity_verification_tab.h"
#include "views/sms/recipients/excel_import_widget.h"
#include "views/students/add_students/add_student_form.h"
#include "views/students/add_students/import_students_form.h"
#include "views/teachers/import_teacher_form.h"

namespace tavirel::testing {
namespace {

class FileChoosersTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        add_school(3, 6, true);
        file_dialog::answers().clear();
        file_dialog::shown_filters().clear();
    }
    void TearDown() override {
        file_dialog::answers().clear();
        file_dialog::shown_filters().clear();
        ShellTest::TearDown();
    }
};

// Every chooser names the kind of file it wants in Persian; only the
// patterns in parentheses stay in Latin letters.
TEST_F(FileChoosersTest, EveryChooserNamesItsFilesInPersian) {
    struct Case {
        const char* where;
        std::function<void()> choose;
        QString patterns;
    };
    const std::vector<Case> cases = {
        {"teachers' list", [] { ImportTeacherForm().select_excel_file(); }, "(*.xlsx *.xls)"},
        {"students' list", [] { ImportStudentsForm().select_excel_file(); }, "(*.xlsx *.xls)"},
        {"SMS numbers", [] { ExcelImportWidget().import_from_excel(); }, "(*.xlsx *.xls)"},
        {"student photo", [] { AddStudentForm()._select_image(); }, "(*.png *.jpg *.jpeg)"},
        {"signed letter", [] { IdentityVerificationTab()._choose_id_card_image(); }, "(*.png *.jpg *.jpeg)"},
        {"backup", [] { BackupRestoreWindow()._handle_backup(); }, "(*.zip)"},
        {"restore", [] { BackupRestoreWindow()._handle_restore(); }, "(*.zip)"},
    };
    for (const Case& c : cases) {
        file_dialog::shown_filters().clear();
        file_dialog::answers().queue(QString());  // cancelled
        c.choose();
        ASSERT_EQ(file_dialog::shown_filters().size(), 1) << c.where;
        const QString filter = file_dialog::shown_filters().first();
        EXPECT_TRUE(filter.endsWith(QLatin1Char(' ') + c.patterns))
            << c.where << ": " << filter.toStdString();
        const QString name = filter.chopped(c.patterns.size());
        EXPECT_TRUE(reads_persian(name)) << c.where << ": " << filter.toStdString();
        EXPECT_FALSE(name.contains(QRegularExpression("[A-Za-z]")))
            << c.where << ": " << filter.toStdString();
    }
}

}  // namespace
}  // namespace tavirel::testing
