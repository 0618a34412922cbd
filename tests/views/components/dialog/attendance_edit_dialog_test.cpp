/*
 * Drives the absence editing dialog against a real table: rows are inserted with SQL, the dialog
 * is built over a view model and repository, its widgets are changed, and the rows are read back
 * after a button press. Saving must write the ticks and trimmed notes, while cancelling must leave
 * the stored row as it was.
 */
#include "views/components/dialog/attendance_edit_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "repositories/attendance/attendance_repository.h"
#include "support/empty_school_file_test.h"
#include "viewmodels/attendance_view_model.h"

namespace tavirel::testing {
namespace {

class AttendanceEditDialogTest : public EmptySchoolFileTest {
protected:
    // Adds an absence for student 7. The returned id is also the key into the dialog's checkbox,
    // note and frame maps.
    static int absence(const std::string& month, int day, bool justified = false,
                       const std::optional<std::string>& note = std::nullopt) {
        return insert(
            "INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) VALUES (7, ?, "
            "?, 1, ?, "
            "?)",
            {month, day, justified, note});
    }
    // A stored NULL comes back as nullopt, which keeps a cleared note apart from an empty string.
    static std::optional<std::string> note_of(int id) {
        return sql("SELECT note FROM Attendances WHERE id = ?", {id}).rows.at(0).text_at(0);
    }
    static bool justified(int id) {
        return sql("SELECT is_justified FROM Attendances WHERE id = ?", {id}).rows.at(0).int64_at(0) == 1;
    }
    static void click(QDialog& d, const QString& caption) {
        for (auto* b : d.findChildren<QPushButton*>())
            if (b->text() == caption) b->click();
    }
    std::shared_ptr<AttendanceViewModel> vm =
        std::make_shared<AttendanceViewModel>(std::make_shared<AttendanceRepository>());
};

TEST_F(AttendanceEditDialogTest, RowsInSchoolOrderAndSavedNotes) {
    // Inserted out of order on purpose: months count from mehr as "1", so farvardin is "7" and
    // must come last. Showing rows in insertion order would fail the check on dates.
    const int farvardin = absence("7", 2, false, "سفر");
    const int mehr = absence("1", 20, true, "  ");
    const int azar = absence("3", 5, false, "بیمار");
    AttendanceEditDialog dialog(7, vm);
    QStringList dates;
    // Date labels are recognised only by their minimum width of 120, so changing that width in the
    // dialog leaves dates empty.
    for (auto* label : dialog.findChildren<QLabel*>())
        if (label->minimumWidth() == 120) dates << label->text();
    EXPECT_EQ(dates, (QStringList{"مهر 20", "آذر 5", "فروردین 2"}));

    // Ticking must recolour this row's frame at once, before saving, while the unticked azar stays
    // red.
    dialog.checkbox_dict.at(farvardin)->setChecked(true);
    EXPECT_EQ(dialog.item_frames.at(farvardin)->property("class").toString(), "absent-item green");
    EXPECT_EQ(dialog.item_frames.at(azar)->property("class").toString(), "absent-item red");
    dialog.note_dict.at(farvardin)->setText("  اجازه پدر  ");
    dialog.note_dict.at(azar)->clear();
    click(dialog, "✅ ذخیره تغییرات");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(justified(farvardin));
    EXPECT_EQ(note_of(farvardin), "اجازه پدر");
    // An emptied note (or one of blanks) clears what was stored.
    EXPECT_EQ(note_of(azar), std::nullopt);
    // The mehr row was never touched in the dialog, so saving cleans up the notes of unedited rows
    // too, and keeps their tick.
    EXPECT_EQ(note_of(mehr), std::nullopt);
    EXPECT_TRUE(justified(mehr));
}

TEST_F(AttendanceEditDialogTest, CancelWritesNothingAndAStudentWithoutAbsencesSavesNothing) {
    const int id = absence("2", 3, false, "سفر");
    {
        AttendanceEditDialog dialog(7, vm);
        dialog.checkbox_dict.at(id)->setChecked(true);
        dialog.note_dict.at(id)->setText("دیگر");
        click(dialog, "❌ انصراف");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(justified(id));
    EXPECT_EQ(note_of(id), "سفر");
    AttendanceEditDialog empty(8, vm);
    EXPECT_TRUE(empty.absence_items.empty());
    click(empty, "✅ ذخیره تغییرات");
    EXPECT_EQ(empty.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tavirel::testing
