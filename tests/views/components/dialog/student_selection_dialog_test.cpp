/*
 * Runs the student picker against a school file holding three students, in its multiple and single
 * modes. Typing in the search box refilters the table at once; students are then chosen by check
 * boxes and the confirm button, or by a button in the row. Warnings go through the message box
 * store, whose default answer keeps them from waiting for a user.
 */
#include "views/components/dialog/student_selection_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include "di/di_container.h"
#include "support/empty_school_file_test.h"
#include "views/components/dialog/message_box.h"

namespace tavirel::testing {
namespace {

// Each test starts with an emptied container and the same three students. The third has no class,
// and her father's name equals the first student's own name.
class StudentSelectionDialogTest : public EmptySchoolFileTest {
protected:
    void SetUp() override {
        EmptySchoolFileTest::SetUp();
        DIContainer::clear();
        message_box::answers().clear();
        // Set after the clear, so that it is the one answer in force for any warning a test
        // raises.
        message_box::answers().set_default(QMessageBox::Ok);
        for (const auto& [name, last, father, code, klass] : std::vector<
                 std::tuple<std::string, std::string, std::string, std::string, std::optional<std::string>>>{
                 {"علی", "احمدی", "حسن", "0012345678", "Class A"},
                 {"مینا", "بهرامی", "رضا", "0087654321", "دهم ب"},
                 {"سارا", "توکلی", "علی", "0011111111", std::nullopt}})
            sql("INSERT INTO Students (name, last_name, fathers_name, code, classroom_name) VALUES (?, ?, ?, "
                "?, ?)",
                {name, last, father, code, klass});
    }
    void TearDown() override {
        message_box::answers().clear();
        DIContainer::clear();
    }
    // Column 2 holds the last name, and the rows are read in the order shown.
    static QStringList last_names(StudentSelectionDialog& d) {
        QStringList names;
        for (int r = 0; r < d.table->rowCount(); ++r) names << d.table->item(r, 2)->text();
        return names;
    }
};

TEST_F(StudentSelectionDialogTest, SearchCoversNamesCodeAndClassButNotTheFather) {
    StudentSelectionDialog dialog(true);
    EXPECT_EQ(last_names(dialog), (QStringList{"احمدی", "بهرامی", "توکلی"}));
    // A student without a class gets an empty cell, not a missing one.
    EXPECT_EQ(dialog.table->item(2, 5)->text(), "");
    // Matching ignores case, a query of blanks filters nothing, and Persian digits do not find a
    // code stored in ASCII digits. 0011 occurs only in the third code, since the first begins
    // 0012.
    const std::pair<QString, QStringList> cases[] = {
        {"class a", {"احمدی"}},
        {"   ", {"احمدی", "بهرامی", "توکلی"}},
        {"حسن", {}},
        {"۰۰۱۲", {}},
        {"0011", {"توکلی"}},
        {"دهم", {"بهرامی"}},
    };
    for (const auto& [query, expected] : cases) {
        dialog.search_input->setText(query);
        EXPECT_EQ(last_names(dialog), expected) << query.toStdString();
    }
}

TEST_F(StudentSelectionDialogTest, MultipleSelectionReturnsTheCheckedRowsShown) {
    StudentSelectionDialog dialog(true);
    qobject_cast<QCheckBox*>(dialog.table->cellWidget(0, 0))->setChecked(true);
    dialog.search_input->setText("0011");
    // The cell widget is fetched again after the search instead of keeping the earlier pointer,
    // because the row may now show another student.
    EXPECT_FALSE(qobject_cast<QCheckBox*>(dialog.table->cellWidget(0, 0))->isChecked())
        << "a search clears checks";
    dialog.ok_btn->click();
    // value(0) yields an empty string if no warning was logged, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(message_box::answers().shown.value(0), "هیچ دانش\u200cآموزی انتخاب نشده است.");
    EXPECT_EQ(dialog.result(), 0);
    // Ticks only the rows that passed the search, so one student of three is returned.
    dialog.select_all_btn->click();
    dialog.ok_btn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.get_selected_students().size(), 1u);
    EXPECT_EQ(dialog.get_selected_students()[0].last_name, "توکلی");
}

TEST_F(StudentSelectionDialogTest, SingleSelectionChoosesByTheRowButton) {
    StudentSelectionDialog dialog(false);
    EXPECT_FALSE(dialog.select_all_btn);
    // In single mode column 0 holds a push button instead of a check box, and clicking it accepts
    // the dialog straight away.
    qobject_cast<QPushButton*>(dialog.table->cellWidget(1, 0))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.get_selected_students().size(), 1u);
    EXPECT_EQ(dialog.get_selected_students()[0].code, "0087654321");
    // "تأیید" in single mode closes with nobody chosen.
    StudentSelectionDialog other(false);
    other.ok_btn->click();
    EXPECT_EQ(other.result(), QDialog::Accepted);
    EXPECT_TRUE(other.get_selected_students().empty());
}

}  // namespace
}  // namespace tavirel::testing
