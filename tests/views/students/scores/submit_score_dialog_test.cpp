/*
 * Runs the score entry dialog against a real database: stored scores are loaded into a grid of
 * spin boxes, edited by code or by key presses, then saved or discarded, and the tables are read
 * back. The grid has a row per subject of the student's class and 33 columns: the subject name,
 * then eight months of four slots, so a score sits in column 1 + 4 * month + slot - 1 with months
 * counted from 0. Scores must be stored before a dialog is built, because it reads them on
 * construction.
 */
#include "views/students/scores/submit_score_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

#include "utils/student_image_fetcher_thread.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/hoverable_image_label.h"
#include "views/components/input/tooltip_spin_box.h"
#include "views/students/scores/scores_fixture.h"

namespace tavirel {
namespace {

// Rows follow the order of these inserts: math is row 0, physics row 1 and chemistry row 2. The
// tests address cells by these numbers, so a new subject for major 3 would change the expected row
// count.
class SubmitScoreDialogTest : public testing::ScoresFixture {
protected:
    int math = 0, physics = 0, chemistry = 0, student_id = 0;
    Student student;

    void SetUp() override {
        ScoresFixture::SetUp();
        math = add_subject("ریاضی", 3, 4);
        physics = add_subject("فیزیک", 3, 3);
        chemistry = add_subject("شیمی", 3, 2);
        add_subject("زیست", 4, 2);  // another major: not this class's
        student_id = add_student("سارا", "احمدی", "101", "0099");
        // The dialog works from this object: the class name selects the subjects, the code finds
        // the photo and the id marks the scores, so the fields must agree with the stored row.
        student.id = student_id;
        student.name = "سارا";
        student.last_name = "احمدی";
        student.fathers_name = "رضا";
        student.classroom_name = "101";
        student.code = "0099";
    }

    // Meant for columns 1 to 32; column 0 holds a plain item, for which this gives null.
    static TooltipSpinBox* cell(SubmitScoreDialog& d, int row, int col) {
        return qobject_cast<TooltipSpinBox*>(d.score_table->cellWidget(row, col));
    }
    // The caption must match exactly, including the emoji and the zero-width non-joiner; otherwise
    // the result is null and the click that follows would crash.
    static QPushButton* button(SubmitScoreDialog& d, const QString& caption) {
        for (auto* b : d.findChildren<QPushButton*>())
            if (b->text() == caption) return b;
        return nullptr;
    }
};

TEST_F(SubmitScoreDialogTest, GridShowsEachSubjectByMonthAndSlot) {
    add_score(student_id, physics, "دی", 2, 17);
    add_score(student_id, physics, "دی", 5, 19);     // slot 5
    add_score(student_id, physics, "خرداد", 1, 18);  // the ninth month
    add_score(student_id, math, "مهر", 1, 12.75);    // whole part shown
    // A stored photo of 200 x 100 is shown within 100 x 100.
    QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
    QPixmap photo(200, 100);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(QString::fromStdString(*StudentImageFetcherThread::photo_path("0099")), "JPG"));
    SubmitScoreDialog d(student);

    // The photo keeps its proportions: the width 200 is halved to 100, and the height goes from
    // 100 to 50.
    EXPECT_EQ(d.image_label->pixmap().size(), QSize(100, 50));
    EXPECT_EQ(d.windowTitle(), "📊 ثبت نمرات برای: سارا احمدی");
    ASSERT_EQ(d.score_table->rowCount(), 3);
    ASSERT_EQ(d.score_table->columnCount(), 33);
    const auto header = [&](int c) { return d.score_table->horizontalHeaderItem(c)->text(); };
    EXPECT_EQ(header(0), "درس");
    EXPECT_EQ(header(1), "مهر 1");
    // دی is month 3 counted from 0, so its slot 2 is in column 1 + 12 + 1 = 14.
    EXPECT_EQ(header(14), "دی 2");
    EXPECT_EQ(header(32), "اردیبهشت 4");
    EXPECT_EQ(d.score_table->item(1, 0)->text(), "فیزیک");
    // Enabled and nothing else: the subject name can be neither edited nor selected.
    EXPECT_EQ(d.score_table->item(1, 0)->flags(), Qt::ItemIsEnabled);

    EXPECT_EQ(cell(d, 1, 14)->value(), 17);
    EXPECT_EQ(cell(d, 1, 14)->text(), "17");
    // The stored 12.75 is cut to 12, not rounded to 13.
    EXPECT_EQ(cell(d, 0, 1)->value(), 12);
    // Zero stands for an empty cell and is shown as a dash. Of the four stored scores only two
    // have a column; slot 5 and the ninth month lie outside the grid.
    int filled = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 1; c < 33; ++c) filled += cell(d, r, c)->value() != 0;
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(cell(d, 2, 3)->text(), "-");

    // آبان slot 3 is column 7.
    EXPECT_EQ(cell(d, 1, 7)->toolTip(), "فیزیک - آبان 3");
    // Every second month is shaded, to set the groups of four columns apart. Before a selection
    // the plain months carry no style at all.
    EXPECT_EQ(cell(d, 1, 1)->styleSheet(), "");
    EXPECT_EQ(cell(d, 1, 5)->styleSheet(), "background-color: #f2f2f2;");

    d.select_row(1);
    EXPECT_EQ(d.lbl_selected_subject->text(), "📘 درس انتخاب\u200cشده: فیزیک");
    for (int c = 1; c < 33; ++c) EXPECT_EQ(cell(d, 1, c)->styleSheet(), "background-color: #e3f2fd;") << c;
    const QStringList shades = {"#ffffff", "#f2f2f2", "#ffffff", "#f2f2f2",
                                "#ffffff", "#f2f2f2", "#ffffff", "#f2f2f2"};
    // Selecting a row restyles the others as well, so plain months now have an explicit white. The
    // first column of each month, 1 + 4 * m, stands for its group.
    for (int m = 0; m < 8; ++m)
        EXPECT_EQ(cell(d, 0, 1 + 4 * m)->styleSheet(), "background-color: " + shades[m] + ";") << m;

    // A click on a score cell selects its row through the focus.
    d.show();
    // Focus changes arrive only in an active window and through the event loop, hence the
    // activation and the processing of events around setFocus.
    d.activateWindow();
    QApplication::processEvents();
    cell(d, 2, 9)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(d.lbl_selected_subject->text(), "📘 درس انتخاب\u200cشده: شیمی");
    EXPECT_EQ(cell(d, 2, 9)->styleSheet(), "background-color: #e3f2fd;");
}

TEST_F(SubmitScoreDialogTest, SavingWritesOnlyTheCellsThatChanged) {
    add_score(student_id, physics, "دی", 2, 17);
    add_score(student_id, math, "مهر", 1, 17.25);
    add_score(student_id, physics, "خرداد", 1, 18);
    add_score(student_id, physics, "دی", 5, 19);
    // The last argument, false, keeps the dialog open after a save, which lets the test save twice
    // from the same grid.
    SubmitScoreDialog d(student, nullptr, false);
    cell(d, 1, 14)->setValue(0);  // دی 2 of physics: deleted
    cell(d, 2, 6)->setValue(15);  // آبان 2 of chemistry: new
    cell(d, 0, 32)->setValue(0);  // nothing stored: nothing happens
    button(d, "✅ ذخیره نمره\u200cها")->click();

    EXPECT_EQ(stored(student_id, physics, "دی", 2), std::nullopt);
    EXPECT_EQ(stored(student_id, chemistry, "آبان", 2), 15.0);
    EXPECT_EQ(stored(student_id, math, "مهر", 1), 17.25);  // shown as 17 and left alone
    EXPECT_EQ(stored(student_id, physics, "خرداد", 1), 18.0);
    EXPECT_EQ(stored(student_id, physics, "دی", 5), 19.0);
    // Four rows before, one deleted and one added. The fifth slot and the ninth month, which the
    // grid can't show, must survive a save.
    EXPECT_EQ(count("Scores"), 4);
    EXPECT_EQ(last_box(), "تمام نمرات با موفقیت ثبت شدند.");
    EXPECT_EQ(cell(d, 2, 6)->value(), 15);  // still open, as entered

    // Saving again writes the same state; a whole score typed over the
    // fraction replaces it.
    cell(d, 0, 1)->setValue(16);
    button(d, "✅ ذخیره نمره\u200cها")->click();
    // Both saves report success. The cell deleted by the first one is still 0 and must not cause a
    // further write.
    EXPECT_EQ(message_box::answers().shown.size(), 2);
    EXPECT_EQ(stored(student_id, math, "مهر", 1), 16.0);
    EXPECT_EQ(stored(student_id, chemistry, "آبان", 2), 15.0);
    EXPECT_EQ(count("Scores"), 4);
    EXPECT_NE(d.result(), QDialog::Accepted);  // stays open
}

TEST_F(SubmitScoreDialogTest, CancelWritesNothingAndSaveClosesByDefault) {
    add_score(student_id, physics, "دی", 2, 17);
    {
        SubmitScoreDialog d(student);
        cell(d, 1, 14)->setValue(3);
        button(d, "❌ لغو")->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(stored(student_id, physics, "دی", 2), 17.0);
    // A new dialog reads the database again, so it shows 17 and not the discarded 3.
    SubmitScoreDialog again(student);
    EXPECT_EQ(cell(again, 1, 14)->value(), 17);
    cell(again, 1, 13)->setValue(20);
    button(again, "✅ ذخیره نمره\u200cها")->click();
    // Without the third argument a successful save closes the dialog.
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(stored(student_id, physics, "دی", 1), 20.0);

    // A student of no derived class: no rows, and saving still confirms.
    Student stray = student;
    // The subjects are found through the class name, so an unknown class leaves the grid without
    // rows while the columns, which don't depend on it, stay.
    stray.classroom_name = "کلاس ناشناس";
    SubmitScoreDialog none(stray);
    EXPECT_EQ(none.score_table->rowCount(), 0);
    EXPECT_EQ(none.score_table->columnCount(), 33);
    button(none, "✅ ذخیره نمره\u200cها")->click();
    EXPECT_EQ(none.result(), QDialog::Accepted);
}

// Enter in a cell goes on to the next cell and never reaches the buttons:
// the typed scores stay, and the dialog stays open.
TEST_F(SubmitScoreDialogTest, EnterMovesToTheNextCellAndKeepsWhatWasTyped) {
    SubmitScoreDialog d(student);
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    struct Case {
        int row, col;
        Qt::Key key;
        const char* typed;
        int to_row, to_col;
    };
    // All cases run in one dialog, so the scores typed earlier must outlast the later moves. The
    // key of the number pad counts as Enter too.
    for (const Case c : {Case{0, 1, Qt::Key_Return, "15", 0, 2}, Case{1, 7, Qt::Key_Enter, "9", 1, 8},
                         Case{0, 32, Qt::Key_Return, "20", 1, 1},      // the end of a row: the next row
                         Case{2, 32, Qt::Key_Return, "11", 2, 32}}) {  // the last cell keeps the focus
        cell(d, c.row, c.col)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // Keys go to whatever holds the focus, as for a real user, so a cell that failed to take
        // it would show up as a wrong value.
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        QTest::keyClick(QApplication::focusWidget(), c.key);
        QApplication::processEvents();
        EXPECT_TRUE(d.isVisible()) << c.row << "," << c.col;
        EXPECT_EQ(cell(d, c.row, c.col)->value(), QString(c.typed).toInt()) << c.row << "," << c.col;
        QWidget* focus = QApplication::focusWidget();
        // The focus may rest on the spin box or on the line edit inside it; both count as being in
        // the cell.
        EXPECT_TRUE(focus == cell(d, c.to_row, c.to_col) ||
                    focus->parentWidget() == cell(d, c.to_row, c.to_col))
            << c.row << "," << c.col;
    }
    EXPECT_TRUE(ConfirmDialog::answers().shown.isEmpty());
    // Saving shows that the values reached the cells and not just the text fields: column 7 is
    // آبان 3, and column 32 is اردیبهشت 4.
    button(d, "✅ ذخیره نمره‌ها")->click();
    EXPECT_EQ(stored(student_id, math, "مهر", 1), 15.0);
    EXPECT_EQ(stored(student_id, physics, "آبان", 3), 9.0);
    EXPECT_EQ(stored(student_id, math, "اردیبهشت", 4), 20.0);
    EXPECT_EQ(stored(student_id, chemistry, "اردیبهشت", 4), 11.0);
}

// Every way of closing discards what was typed at once: no question, and
// nothing is written. A number past 20 is refused as in any spin box, with
// no notice of its own.
TEST_F(SubmitScoreDialogTest, ClosingDiscardsTypedScoresWithoutAQuestion) {
    add_score(student_id, physics, "دی", 2, 17);
    struct Case {
        const char* how;
        std::function<void(SubmitScoreDialog&)> close;
    };
    const std::vector<Case> closes = {
        {"cancel", [](SubmitScoreDialog& d) { button(d, "❌ لغو")->click(); }},
        {"escape", [](SubmitScoreDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"title bar", [](SubmitScoreDialog& d) { d.close(); }},
    };
    for (const Case& c : closes) {
        // The recorded dialogs are shared by all cases, so they are emptied to judge each way of
        // closing by itself.
        ConfirmDialog::answers().clear();
        message_box::answers().clear();
        SubmitScoreDialog d(student);
        d.show();
        d.activateWindow();
        QApplication::processEvents();
        cell(d, 1, 14)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // The 17 is removed first, so that 25 is typed into an empty field: the 2 is accepted, but
        // the 5 would make 25, above 20, and is refused, which leaves 2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClicks(QApplication::focusWidget(), "25");
        QApplication::processEvents();
        EXPECT_EQ(cell(d, 1, 14)->findChild<QLineEdit*>()->text(), "2") << c.how;
        // No tooltip but the cell's own.
        EXPECT_TRUE(QToolTip::text().isEmpty() || QToolTip::text().startsWith("دانش\u200cآموز: "))
            << QToolTip::text().toStdString();
        c.close(d);
        QApplication::processEvents();
        // Visibility is checked along with the result because a QDialog that was never closed
        // already has the result Rejected.
        EXPECT_FALSE(d.isVisible()) << c.how;
        EXPECT_EQ(d.result(), QDialog::Rejected) << c.how;
        EXPECT_TRUE(ConfirmDialog::answers().shown.isEmpty()) << c.how;
        EXPECT_TRUE(message_box::answers().shown.isEmpty()) << c.how;
        EXPECT_EQ(stored(student_id, physics, "دی", 2), 17.0) << c.how;
    }
}

TEST_F(SubmitScoreDialogTest, AFailedSaveSaysSoWritesNothingAndKeepsTheGrid) {
    add_score(student_id, physics, "دی", 2, 17);
    // Only the value 15 is refused, so one cell of the save fails while the other two could be
    // written. This tests that a save is all or nothing.
    sql("CREATE TRIGGER refuse BEFORE INSERT ON Scores WHEN NEW.score_value = 15 "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    SubmitScoreDialog d(student);
    cell(d, 1, 14)->setValue(12);  // an update
    cell(d, 0, 3)->setValue(11);   // a new score
    cell(d, 2, 6)->setValue(15);   // refused
    button(d, "✅ ذخیره نمره‌ها")->click();

    EXPECT_TRUE(last_box().startsWith("ذخیره نمره‌های سارا احمدی ممکن نشد"))
        << last_box().toStdString();
    // The user is told that nothing was saved, but the raw text of the database error is kept out
    // of the message.
    EXPECT_TRUE(last_box().contains("ذخیره نشد") && !last_box().contains("disk is full"));
    EXPECT_NE(d.result(), QDialog::Accepted);  // open, as typed
    EXPECT_EQ(cell(d, 1, 14)->value(), 12);
    EXPECT_EQ(cell(d, 2, 6)->value(), 15);
    // The update to 12 and the new 11 are gone along with the refused 15: the old 17 is back in
    // place and still the only row.
    EXPECT_EQ(stored(student_id, physics, "دی", 2), 17.0);
    EXPECT_EQ(count("Scores"), 1);

    // Once the file takes writes again, the same press writes every cell.
    sql("DROP TRIGGER refuse");
    // The cells must still count as changed after the failure; otherwise this second press would
    // skip them and write nothing.
    button(d, "✅ ذخیره نمره‌ها")->click();
    EXPECT_EQ(last_box(), "تمام نمرات با موفقیت ثبت شدند.");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(stored(student_id, physics, "دی", 2), 12.0);
    EXPECT_EQ(stored(student_id, math, "مهر", 3), 11.0);
    EXPECT_EQ(stored(student_id, chemistry, "آبان", 2), 15.0);
    // One row updated and two added.
    EXPECT_EQ(count("Scores"), 3);
}

}  // namespace
}  // namespace tavirel
