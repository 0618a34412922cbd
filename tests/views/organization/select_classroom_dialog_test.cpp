/*
 * Puts classes straight into the store, opens the dialog on them and reads back its count label,
 * its table and the class it hands over. The dialog is built after the rows are inserted.
 */
#include "views/organization/select_classroom_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "views/shell_fixture.h"

namespace tavirel {
namespace {

class SelectClassroomDialogTest : public testing::ShellTest {
protected:
    static void classroom(const std::string& name, int grade, int major) {
        auto c = db::get_connection();
        c->execute("PRAGMA foreign_keys = OFF");
        c->execute("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (?, ?, ?)",
                   {grade, major, name});
        c->commit();
    }
};

TEST_F(SelectClassroomDialogTest, EmptyListOnlyCancels) {
    SelectClassroomDialog dialog;
    EXPECT_EQ(dialog.total_label->text(), "تعداد کل کلاس\u200cها: 0");
    EXPECT_EQ(dialog.table->rowCount(), 0);
    dialog.reject();
    EXPECT_FALSE(dialog.selected_classroom);
}

TEST_F(SelectClassroomDialogTest, EachRowsButtonPicksItsOwnClass) {
    classroom("1001", 10, 5);
    classroom("", 99, 98);
    classroom("1002", 11, 3);
    SelectClassroomDialog dialog;
    EXPECT_EQ(dialog.total_label->text(), "تعداد کل کلاس\u200cها: 3");
    ASSERT_EQ(dialog.table->rowCount(), 3);
    // By name: the empty name first.
    EXPECT_EQ(dialog.table->item(0, 0)->text(), "—");
    EXPECT_EQ(dialog.table->item(0, 1)->text(), "—");
    EXPECT_EQ(dialog.table->item(0, 2)->text(), "—");
    EXPECT_EQ(dialog.table->item(1, 1)->text(), "دهم");
    EXPECT_EQ(dialog.table->item(1, 2)->text(), "ریاضی");
    // Row 2 is selected but the button of row 1 is clicked: "1001" shows that the button's row
    // decides, not the selection.
    dialog.table->selectRow(2);
    qobject_cast<QPushButton*>(dialog.table->cellWidget(1, 3))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.selected_classroom);
    EXPECT_EQ(dialog.selected_classroom->name, "1001");
}

}  // namespace
}  // namespace tavirel
