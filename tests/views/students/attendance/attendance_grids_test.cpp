/*
 * Ticks and unticks days in the two attendance grids and compares the messages shown and the rows
 * stored afterwards. One grid shows a class for one month, with a row for each student; the other
 * shows one student, with a row for each month. Both load stored absences as ticked boxes, list
 * the differences for confirmation on saving, and write only after a yes. Answers to the
 * confirmation must therefore be queued before the save button is clicked.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include "views/students/attendance/attendance_by_student.h"
#include "views/students/attendance/submit_attendance_dialog.h"
#include "views/students/class_records_fixture.h"

namespace tavirel::testing {
namespace {

class AttendanceGridsTest : public ClassRecordsFixture {
protected:
    // Colour names come back in lower case, so they are raised to match the constants in the
    // checks.
    static QString colour(QTableWidget* t, int row, int col) {
        return t->item(row, col)->background().color().name().toUpper();
    }
    // Builds the record the one-student dialog is opened with: the id its absences are stored
    // under, and the two names its title and messages show.
    static json::Json row_of(int id, const std::string& name, const std::string& last) {
        return {{"student_id", id}, {"name", name}, {"last_name", last}};
    }
};

TEST_F(AttendanceGridsTest, ClassGridShowsStoredDaysAndSavesOnlyConfirmedChanges) {
    // Two students of one name stay apart; a student of another class and
    // another month's absence are not shown.
    const int a = add_student("علی", "احمدی", "701");
    // The class name ends in a blank, yet the student belongs in the grid of 701: names are
    // matched without the blanks around them. This is what makes two rows below.
    const int b = add_student("علی", "احمدی", "701 ");
    const int other = add_student("رضا", "رضایی", "702");
    absence(a, "1", 3, true, "بیمار");
    absence(a, "2", 4);
    absence(other, "1", 3);
    // Inserted in reverse, so the order 701, 702 in the dialog shows that it sorts the names.
    sql("INSERT INTO StudentsClassrooms (name) VALUES ('702'), ('701')");

    AttendanceDialog dialog;
    EXPECT_EQ(dialog.windowState() & Qt::WindowMaximized, Qt::WindowMaximized);
    EXPECT_EQ(dialog.classrooms_names, (QStringList{"701", "702"}));
    EXPECT_EQ(dialog.cmb_month->count(), 9);
    EXPECT_EQ(dialog.cmb_month->itemText(8), "خرداد");
    QTableWidget* t = dialog.table;
    ASSERT_EQ(t->rowCount(), 2);
    // Row number, name and 31 days: day d stands in column d + 1, so day 3 is column 4 and day 31
    // is column 32.
    ASSERT_EQ(t->columnCount(), 33);
    EXPECT_EQ(t->horizontalHeaderItem(1)->text(), "دانش\u200cآموز");
    EXPECT_EQ(t->horizontalHeaderItem(32)->text(), "روز31");
    EXPECT_EQ(t->item(0, 0)->text(), "1");
    EXPECT_EQ(t->item(1, 1)->text(), "علی احمدی");
    // Both rows show the same name, so only the student's id tells which is which. The other
    // student's row is then 1 - row_a.
    const int row_a = dialog.students[0].id == a ? 0 : 1;
    EXPECT_TRUE(box(t, row_a, 4)->isChecked());
    EXPECT_EQ(colour(t, row_a, 4), "#FFCDD2");
    EXPECT_FALSE(box(t, row_a, 5)->isChecked());
    EXPECT_EQ(colour(t, row_a, 5), "#FFFFFF");
    EXPECT_EQ(box(t, row_a, 4)->toolTip(), "علی احمدی - روز 3 از ماه مهر");

    // Ticked and unticked again is no change.
    box(t, row_a, 10)->setChecked(true);
    EXPECT_EQ(colour(t, row_a, 10), "#FFCDD2");
    box(t, row_a, 10)->setChecked(false);
    click(dialog, "✅ ذخیره حضور و غیاب");
    EXPECT_EQ(AlertDialog::answers().shown.back(), "هیچ تغییری برای ذخیره وجود نداشت.");

    box(t, row_a, 4)->setChecked(false);      // the justified day 3 goes
    box(t, 1 - row_a, 32)->setChecked(true);  // day 31 of the other student
    // Refusing must leave the stored rows as they were and the ticks as the user set them, so that
    // the next save offers the same two changes.
    ConfirmDialog::answers().queue(false);
    click(dialog, "✅ ذخیره حضور و غیاب");
    EXPECT_EQ(stored(a), (std::vector<std::string>{"1/3 j بیمار", "2/4"}));
    EXPECT_TRUE(box(t, 1 - row_a, 32)->isChecked());
    // Changes are listed from the top row down, so the first line depends on which of the two
    // students was placed first.
    const QString first = row_a == 0 ? "- علی احمدی | روز 3 → حضور" : "- علی احمدی | روز 31 → غیبت";
    EXPECT_TRUE(ConfirmDialog::answers().shown.back().startsWith("2 تغییر:\n\n" + first + "\n"));
    EXPECT_TRUE(ConfirmDialog::answers().shown.back().endsWith("\n\nآیا مایل به ذخیره هستید؟"));

    ConfirmDialog::answers().queue(true);
    click(dialog, "✅ ذخیره حضور و غیاب");
    EXPECT_EQ(AlertDialog::answers().shown.back(), "2 مورد با موفقیت ذخیره شد.");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Deleting the absence of 1/3 takes its reason and note with it. The one in month 2 was never
    // on the screen and survives the save.
    EXPECT_EQ(stored(a), (std::vector<std::string>{"2/4"}));
    EXPECT_EQ(stored(b), (std::vector<std::string>{"1/31"}));
    EXPECT_EQ(stored(other), (std::vector<std::string>{"1/3"}));
}

// The tick on day 4 of مهر is never saved, so choosing another month loses it; column 3 then shows
// the stored day 2 of خرداد, month 9. Without classes the grid has no rows even though the student
// still exists, and saving reports no change and leaves the dialog's result at its initial
// Rejected.
TEST_F(AttendanceGridsTest, ClassGridMonthChangeDropsTicksAndAnEmptySchoolHasNothingToSave) {
    const int a = add_student("علی", "احمدی", "701");
    absence(a, "9", 2);
    absence(a, "10", 2);
    sql("INSERT INTO StudentsClassrooms (name) VALUES ('701')");
    {
        AttendanceDialog dialog;
        box(dialog.table, 0, 5)->setChecked(true);
        dialog.cmb_month->setCurrentText("خرداد");
        EXPECT_EQ(dialog.selected_month, "خرداد");
        EXPECT_TRUE(box(dialog.table, 0, 3)->isChecked());
        EXPECT_FALSE(box(dialog.table, 0, 5)->isChecked());
    }
    sql("DELETE FROM StudentsClassrooms");
    AttendanceDialog empty;
    EXPECT_EQ(empty.cmb_classroom->count(), 0);
    EXPECT_EQ(empty.table->rowCount(), 0);
    click(empty, "✅ ذخیره حضور و غیاب");
    EXPECT_EQ(AlertDialog::answers().shown.back(), "هیچ تغییری برای ذخیره وجود نداشت.");
    EXPECT_EQ(empty.result(), QDialog::Rejected);
}

// Here column 0 holds the month's name, so day d is column d, and row r is month r + 1: 3/12 is
// row 2, column 12. The ticks at row 0, column 5 and row 8, column 1 must be stored as 1/5 and
// 9/1.
TEST_F(AttendanceGridsTest, StudentGridConfirmsThreeChangesAndWritesTheirMonthNumbers) {
    const int a = add_student("علی", "احمدی", "701");
    absence(a, "3", 12, true, "سفر");
    absence(a, "11", 4);  // مرداد has no row and stays
    AttendanceByStudentDialog dialog(row_of(a, "علی", "احمدی"));
    EXPECT_EQ(dialog.windowTitle(), "📘 مدیریت غیبت دانش\u200cآموز: علی احمدی");
    QTableWidget* t = dialog.table;
    ASSERT_EQ(t->rowCount(), 9);
    ASSERT_EQ(t->columnCount(), 32);
    EXPECT_EQ(t->item(2, 0)->text(), "آذر");
    EXPECT_EQ(t->horizontalHeaderItem(1)->text(), "روز1");
    EXPECT_TRUE(box(t, 2, 12)->isChecked());
    EXPECT_EQ(colour(t, 2, 12), "#FFCDD2");

    click(dialog, "✅ ذخیره تغییرات");
    EXPECT_EQ(AlertDialog::answers().shown.back(), "تغییری برای ذخیره وجود ندارد.");

    box(t, 0, 5)->setChecked(true);
    box(t, 2, 12)->setChecked(false);
    box(t, 8, 1)->setChecked(true);
    // Ticked and unticked again, so it must be missing from the three changes counted below.
    box(t, 0, 31)->setChecked(true);
    box(t, 0, 31)->setChecked(false);
    ConfirmDialog::answers().queue(true);
    click(dialog, "✅ ذخیره تغییرات");
    EXPECT_EQ(ConfirmDialog::answers().shown.back(),
              "3 تغییر:\n\n"
              "- علی احمدی | 5 مهر → غیبت\n"
              "- علی احمدی | 12 آذر → حذف غیبت\n"
              "- علی احمدی | 1 خرداد → غیبت\n\n"
              "آیا ذخیره شود؟");
    EXPECT_EQ(AlertDialog::answers().shown.back(), "تغییرات با موفقیت ذخیره شد.");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(stored(a), (std::vector<std::string>{"1/5", "9/1", "11/4"}));
}

// Three changes are saved together: 1/2 goes, 1/3 and 2/4 come. The trigger lets only the insert
// of day 4 fail, and its ABORT undoes just that statement, so finding 1/2 alone afterwards shows
// that the whole save is rolled back, whatever was written before the failure.
TEST_F(AttendanceGridsTest, AFailedSaveWritesNothingAndSavingAgainGivesTheTickedState) {
    const int a = add_student("علی", "احمدی", "701");
    absence(a, "1", 2);
    AttendanceByStudentDialog dialog(row_of(a, "علی", "احمدی"));
    box(dialog.table, 0, 2)->setChecked(false);
    box(dialog.table, 0, 3)->setChecked(true);
    box(dialog.table, 1, 4)->setChecked(true);
    sql("CREATE TRIGGER fail_day_4 BEFORE INSERT ON Attendances WHEN NEW.day = 4 "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    // A standing yes rather than a queued one, because the save is confirmed twice.
    ConfirmDialog::answers().set_default(true);
    click(dialog, "✅ ذخیره تغییرات");
    EXPECT_TRUE(last_box().contains("ذخیره نشد") && !last_box().contains("disk is full"));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(stored(a), (std::vector<std::string>{"1/2"}));

    sql("DROP TRIGGER fail_day_4");
    // The dialog kept its ticks and still measures them against what is stored, so a second click
    // saves all three changes without ticking anything again.
    click(dialog, "✅ ذخیره تغییرات");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(stored(a), (std::vector<std::string>{"1/3", "2/4"}));
}

}  // namespace
}  // namespace tavirel::testing
