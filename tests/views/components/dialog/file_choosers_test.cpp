/*
 * Calls the file-picking methods of the import, photo, letter and backup screens and checks the
 * filter each one offers. Replies are queued in file_dialog::answers() and the filters offered are
 * read from file_dialog::shown_filters(). Both are shared by all the tests, so the fixture empties
 * them before and after each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "views/backup_password/backup/backup_restore_window.h"
#include "views/components/dialog/file_dialog.h"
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

// Every chooser offers its one filter, written as the file dialogs of the
// system name them.
TEST_F(FileChoosersTest, EveryChooserOffersItsFilter) {
    struct Case {
        const char* where;
        // Works on a temporary form that is destroyed when the statement ends, so choosing has to
        // finish within the call.
        std::function<void()> choose;
        QString filter;
    };
    const QString excel = QStringLiteral("Excel Files (*.xlsx *.xls)");
    const QString images = QStringLiteral("Images (*.png *.jpg *.jpeg)");
    const QString zip = QStringLiteral("Zip Files (*.zip)");
    const std::vector<Case> cases = {
        {"teachers' list", [] { ImportTeacherForm().select_excel_file(); }, excel},
        {"students' list", [] { ImportStudentsForm().select_excel_file(); }, excel},
        {"SMS numbers", [] { ExcelImportWidget().import_from_excel(); }, excel},
        {"student photo", [] { AddStudentForm()._select_image(); }, images},
        {"signed letter", [] { IdentityVerificationTab()._choose_id_card_image(); }, images},
        {"backup", [] { BackupRestoreWindow()._handle_backup(); }, zip},
        {"restore", [] { BackupRestoreWindow()._handle_restore(); }, zip},
    };
    for (const Case& c : cases) {
        // Emptied for each case, or the list would still hold the previous case's filter.
        file_dialog::shown_filters().clear();
        // The reply has to be waiting before choose() opens the chooser.
        file_dialog::answers().queue(QString());  // cancelled
        c.choose();
        // Exactly one entry is expected, so a chooser that records no filter, or two, fails as
        // well.
        EXPECT_EQ(file_dialog::shown_filters(), QStringList{c.filter}) << c.where;
    }
}

}  // namespace
}  // namespace tavirel::testing
