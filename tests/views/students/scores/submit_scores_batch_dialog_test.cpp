/*
 * Opens the batch score dialog on a small store and checks what its grid shows, how keys move
 * through it and what saving writes. Each test starts from four students in class 101, two
 * subjects, and class 102, which has no subjects. Scores go into the store before the dialog is
 * built, because the grid is read on opening and again when a combo box changes. Input then goes
 * through cells, editors or buttons, and the outcome is read back from the cells, the store and
 * the recorded message boxes.
 */
#include "views/students/scores/submit_scores_batch_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "views/components/dialog/confirm_dialog.h"
#include "views/students/scores/scores_fixture.h"

namespace tavirel {
namespace {

class BatchScoresTest : public testing::ScoresFixture {
protected:
    int math = 0, physics = 0;
    // In order of insertion, not of rows: ids[1] is on row 0, ids[3] on row 1, ids[2] on row 2 and
    // ids[0] on row 3.
    std::vector<int> ids;

    void SetUp() override {
        ScoresFixture::SetUp();
        math = add_subject("ریاضی", 3, 4);
        physics = add_subject("فیزیک", 3, 3);
        // Rows follow the last names: بهرامی, تقوی, ثابتی, جعفری.
        for (const auto& [name, last] : std::vector<std::pair<std::string, std::string>>{
                 {"مریم", "جعفری"}, {"علی", "بهرامی"}, {"نیما", "ثابتی"}, {"سارا", "تقوی"}})
            ids.push_back(add_student(name, last, "101"));
        sql("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (11, 3, '102')");  // no
                                                                                                 // subjects
    }
    // Matches the whole caption, emoji and zero-width non-joiner included. Callers click the
    // result at once, so a caption changed in the dialog must be changed in these tests too.
    static QPushButton* button(QDialog& d, const QString& caption) {
        for (auto* b : d.findChildren<QPushButton*>())
            if (b->text() == caption) return b;
        return nullptr;
    }
    // Reads the cell's display value as text, so it works whether the cell holds a number or a
    // string. The cell must have an item.
    static QString shown(SubmitScoresBySubjectDialog& d, int row, int col) {
        return d.table->item(row, col)->data(Qt::DisplayRole).toString();
    }
};

TEST_F(BatchScoresTest, GridOfTheFirstClassAndSubject) {
    add_score(ids[1], math, "آبان", 1, 17);        // علی بهرامی, row 0
    // The last slot of the last month. The grid shows 12.5 as "12", without its fraction.
    add_score(ids[0], math, "اردیبهشت", 4, 12.5);  // مریم جعفری, row 3
    add_score(ids[1], physics, "مهر", 1, 9);       // another subject
    SubmitScoresBySubjectDialog d;
    EXPECT_EQ(d.cmb_classroom->count(), 2);
    EXPECT_EQ(d.cmb_classroom->currentText(), "101");
    EXPECT_EQ(d.cmb_subject->currentText(), "ریاضی");
    ASSERT_EQ(d.table->rowCount(), 4);
    // Two leading columns, the row number and the name, then 8 months of 4 scores: 2 + 8 * 4 = 34.
    // Month m and slot s, both from 0, are at column 2 + 4m + s, so آبان 1 is at 2 + 4 + 0 = 6.
    ASSERT_EQ(d.table->columnCount(), 34);
    EXPECT_EQ(d.table->horizontalHeaderItem(1)->text(), "دانش\u200cآموز");
    EXPECT_EQ(d.table->horizontalHeaderItem(2)->text(), "مهر 1");
    EXPECT_EQ(d.table->horizontalHeaderItem(6)->text(), "آبان 1");
    EXPECT_EQ(d.table->horizontalHeaderItem(33)->text(), "اردیبهشت 4");
    EXPECT_EQ(d.table->item(0, 0)->text(), "1");
    EXPECT_EQ(d.table->item(0, 1)->text(), "علی بهرامی");
    // Enabled and nothing else: the name can be neither selected nor edited.
    EXPECT_EQ(d.table->item(0, 1)->flags(), Qt::ItemIsEnabled);
    EXPECT_EQ(shown(d, 0, 6), "17");
    EXPECT_EQ(shown(d, 3, 33), "12");
    EXPECT_EQ(shown(d, 0, 2), "-");

    // The grid is reloaded within this call, so the cells can be read without running the event
    // loop.
    d.cmb_subject->setCurrentText("فیزیک");
    EXPECT_EQ(shown(d, 0, 2), "9");
    EXPECT_EQ(shown(d, 0, 6), "-");

    // A class without subjects leaves no grid of another class behind, and
    // saving stores nothing and says nothing.
    d.cmb_classroom->setCurrentText("102");
    // Added after the class was chosen, so the class has a student in the store while the grid is
    // still empty when the save button is clicked.
    add_student("x", "y", "102");
    EXPECT_FALSE(d.selected_subject);
    EXPECT_EQ(d.table->rowCount(), 0);
    button(d, "✅ ذخیره نمره\u200cها")->click();
    EXPECT_TRUE(message_box::answers().shown.isEmpty());
    EXPECT_NE(d.result(), QDialog::Accepted);
}

// Return and Enter act alike. From the name column they go to the first score, and from column 33
// to column 2 of the next row, past the number and the name.
TEST_F(BatchScoresTest, ReturnMovesAlongTheRowThenToTheNextRowsFirstScore) {
    struct Case {
        int row, col;
        Qt::Key key;
        int to_row, to_col;
    } cases[] = {
        {3, 5, Qt::Key_Return, 3, 6},  {2, 5, Qt::Key_Enter, 2, 6},    {1, 1, Qt::Key_Return, 1, 2},
        {1, 33, Qt::Key_Return, 2, 2}, {3, 33, Qt::Key_Return, 3, 33},  // the last cell: stays, and nothing
                                                                        // is saved
    };
    for (const auto& c : cases) {
        SubmitScoresBySubjectDialog d;
        d.show();
        d.table->setFocus();
        d.table->setCurrentCell(c.row, c.col);
        QApplication::processEvents();
        // The key goes to whatever holds the focus, as a user's would: the editor on a score cell,
        // or the table on the name column, where no editor opens. The events run before it give
        // the editor time to open.
        QTest::keyClick(QApplication::focusWidget(), c.key);
        QApplication::processEvents();
        EXPECT_EQ(d.table->currentRow(), c.to_row) << c.row << "," << c.col;
        EXPECT_EQ(d.table->currentColumn(), c.to_col) << c.row << "," << c.col;
        EXPECT_TRUE(message_box::answers().shown.isEmpty());
        EXPECT_TRUE(d.isVisible());
    }
}

TEST_F(BatchScoresTest, TheEditorOpensOnTheCurrentCellAndTypingGoesAlongTheRow) {
    SubmitScoresBySubjectDialog d;
    d.show();
    QApplication::processEvents();
    // (8 - 2) / 4 = 1 is the second month and (8 - 2) % 4 + 1 = 3 the slot, which the label must
    // name together with the student and the subject.
    d.table->setCurrentCell(0, 8);  // آبان 3
    QApplication::processEvents();
    EXPECT_EQ(d.lbl_selected_subject->text(), "علی بهرامی آبان ریاضی ستون 3");
    auto* editor = qobject_cast<CustomTooltipSpinBox*>(d.table->indexWidget(d.table->currentIndex()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->styleSheet(), "background-color: #f2f2f2;");

    // Arrows leave the score alone and move the current cell.
    editor->setValue(7);
    // Sent to the line edit inside the spin box, where a real key press lands. A plain spin box
    // would step the value from 7 to 8 here.
    QTest::keyClick(editor->findChild<QLineEdit*>(), Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(editor->value(), 7);
    EXPECT_EQ(d.table->currentRow(), 0);  // first row: up has nowhere to go
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(d.table->currentRow(), 1);
    EXPECT_EQ(d.table->currentColumn(), 8);
    // Moving down was enough to store the 7; Return was not pressed.
    EXPECT_EQ(shown(d, 0, 8), "7");

    // Type 18, Return: stored in the cell, the next cell is current and edited.
    QTest::keyClicks(QApplication::focusWidget(), "18");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(shown(d, 1, 8), "18");
    EXPECT_EQ(d.table->currentColumn(), 9);
    EXPECT_NE(d.table->indexWidget(d.table->currentIndex()), nullptr);
    EXPECT_EQ(d.lbl_selected_subject->text(), "سارا تقوی آبان ریاضی ستون 4");
    // The name column belongs to no month or slot, so the label is emptied.
    d.table->setCurrentCell(1, 1);
    EXPECT_EQ(d.lbl_selected_subject->text(), "");
}

TEST_F(BatchScoresTest, DelegateEditsWholeScoresAndShadesEverySecondMonth) {
    Subject subject;
    subject.name = "C";
    Student a;
    a.name = "A";
    a.last_name = "B";
    // A bare table with the dialog's 34 columns lets the delegate be tested without a dialog or
    // its data.
    QTableWidget grid(1, 34);
    QStringList months = {"مهر", "آبان", "آذر", "دی", "بهمن", "اسفند", "فروردین", "اردیبهشت"};
    ScoreDelegate delegate(&grid, {a}, subject, months, 4);
    QStyleOptionViewItem option;
    EXPECT_EQ(delegate.createEditor(grid.viewport(), option, grid.model()->index(0, 1)), nullptr);

    // Declared after the grid, so it is destroyed first. An editor that is a child of the viewport
    // is thereby freed once, not a second time by its parent.
    std::unique_ptr<QWidget> editor(
        delegate.createEditor(grid.viewport(), option, grid.model()->index(0, 8)));
    auto* box = qobject_cast<CustomTooltipSpinBox*>(editor.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->maximum(), 20);
    // Qt shows the special text in place of the minimum, so a value of 0 reads as "-", the mark
    // for no score.
    EXPECT_EQ(box->specialValueText(), "-");
    // Integer division gives the month: column 13 is in month 11 / 4 = 2 and white, column 33 in
    // month 31 / 4 = 7 and grey.
    for (int col : {2, 5, 10, 13, 18, 33})
        EXPECT_EQ(delegate.month_colour(col), ((col - 2) / 4) % 2 ? "#f2f2f2" : "#ffffff") << col;

    const QModelIndex at = grid.model()->index(0, 8);
    for (const auto& [stored, opens] : std::vector<std::pair<QVariant, int>>{
             {QVariant(), 0}, {QVariant(QStringLiteral("-")), 0}, {QVariant(QStringLiteral("17")), 17}}) {
        // An empty cell and a "-" both open as 0; only a number opens as itself.
        grid.model()->setData(at, stored);
        delegate.setEditorData(box, at);
        EXPECT_EQ(box->value(), opens) << stored.toString().toStdString();
    }
    for (const auto& [value, text] : std::vector<std::pair<int, QString>>{{0, "-"}, {20, "20"}, {25, "20"}}) {
        // The spin box clamps 25 to its maximum before the delegate reads it, so "20" is stored.
        box->setValue(value);
        delegate.setModelData(box, grid.model(), at);
        EXPECT_EQ(at.data().toString(), text) << value;
    }
}

TEST_F(BatchScoresTest, SavingWritesChangedCellsOfTheSubjectOnly) {
    add_score(ids[1], math, "آبان", 1, 17);     // row 0: set to "-"
    // Shown as a whole number. Were unchanged cells written back, the store would lose the .25.
    add_score(ids[3], math, "مهر", 2, 17.25);   // row 1: left as shown
    add_score(ids[3], math, "خرداد", 1, 11);    // not on the grid
    add_score(ids[1], physics, "آبان", 1, 14);  // another subject, same slot
    SubmitScoresBySubjectDialog d;
    // Writes the item directly, past the editor and its limits, which is how "abc" can get into a
    // cell.
    const auto set = [&](int row, int col, const QString& text) { d.table->item(row, col)->setText(text); };
    set(0, 6, "-");
    set(2, 2, "20");
    set(3, 3, "abc");  // no number: as "-", and nothing was stored there
    button(d, "✅ ذخیره نمره\u200cها")->click();

    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(last_box(), "تمام نمرات با موفقیت ثبت شدند.");
    EXPECT_EQ(stored(ids[1], math, "آبان", 1), std::nullopt);
    EXPECT_EQ(stored(ids[2], math, "مهر", 1), 20.0);
    EXPECT_EQ(stored(ids[3], math, "مهر", 2), 17.25);
    EXPECT_EQ(stored(ids[3], math, "خرداد", 1), 11.0);
    EXPECT_EQ(stored(ids[1], physics, "آبان", 1), 14.0);
    // Four scores before, one removed by "-" and one added by "20"; "abc" adds none.
    EXPECT_EQ(count("Scores"), 4);

    // Cancel stores nothing, whatever was typed.
    SubmitScoresBySubjectDialog cancelled;
    cancelled.table->item(0, 2)->setText("5");
    button(cancelled, "❌ لغو")->click();
    EXPECT_EQ(stored(ids[1], math, "مهر", 1), std::nullopt);
}

// Enter outside the grid presses no button. Another subject or class
// reloads the grid from the store, and every way of closing ends the dialog,
// without a question: what was typed is dropped. A number past 20 is
// refused as in any spin box, with no notice of its own.
TEST_F(BatchScoresTest, ChangingTheGridOrClosingDropsTypedScoresWithoutAQuestion) {
    add_score(ids[1], math, "مهر", 1, 12);
    SubmitScoresBySubjectDialog d;
    d.show();
    QApplication::processEvents();
    // Leaves the editor open on row 0, column 2 with the typed text not yet confirmed by Return.
    const auto type_into_first_cell = [&](const char* typed) {
        d.table->setFocus();
        d.table->setCurrentCell(0, 2);
        QApplication::processEvents();
        auto* editor = qobject_cast<CustomTooltipSpinBox*>(d.table->indexWidget(d.table->currentIndex()));
        // A failed ASSERT leaves only this lambda, not the test, so the test body checks the
        // editor again after the first call.
        ASSERT_NE(editor, nullptr);
        // Two presses empty a two-digit score such as 12 whether its text is selected or the
        // cursor stands before it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QApplication::processEvents();
    };
    type_into_first_cell("34");
    auto* editor = qobject_cast<CustomTooltipSpinBox*>(d.table->indexWidget(d.table->currentIndex()));
    ASSERT_NE(editor, nullptr);
    // The 3 is accepted, but the 4 would make 34, past the maximum of 20, so that key press
    // changes nothing.
    EXPECT_EQ(editor->findChild<QLineEdit*>()->text(), "3");
    EXPECT_TRUE(QToolTip::text().isEmpty() || QToolTip::text().contains(" ستون "))
        << QToolTip::text().toStdString();

    // In a QDialog, Return in a child widget can press the default button. Here that would save or
    // cancel, and the dialog would close.
    for (QWidget* w : std::initializer_list<QWidget*>{d.cmb_classroom, d.cmb_subject}) {
        QTest::keyClick(w, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(d.isVisible());
    }
    // The record is shared by all dialogs, so it is emptied before the test relies on no question
    // having been asked.
    ConfirmDialog::answers().clear();
    d.cmb_subject->setCurrentText("فیزیک");
    EXPECT_EQ(d.selected_subject->name, "فیزیک");
    d.cmb_subject->setCurrentText("ریاضی");
    EXPECT_EQ(shown(d, 0, 2), "12");  // the stored score, not the typed one
    type_into_first_cell("5");
    d.cmb_classroom->setCurrentText("102");
    EXPECT_EQ(d.cmb_classroom->currentText(), "102");
    d.cmb_classroom->setCurrentText("101");
    EXPECT_EQ(shown(d, 0, 2), "12");
    EXPECT_TRUE(ConfirmDialog::answers().shown.isEmpty());
    EXPECT_EQ(stored(ids[1], math, "مهر", 1), 12.0);

    const std::vector<std::pair<const char*, std::function<void(SubmitScoresBySubjectDialog&)>>> closes = {
        {"cancel", [](SubmitScoresBySubjectDialog& x) { button(x, "❌ لغو")->click(); }},
        {"escape", [](SubmitScoresBySubjectDialog& x) { QTest::keyClick(&x, Qt::Key_Escape); }},
        {"title bar", [](SubmitScoresBySubjectDialog& x) { x.close(); }},
    };
    for (const auto& [how, close] : closes) {
        SubmitScoresBySubjectDialog c;
        c.show();
        QApplication::processEvents();
        c.table->setFocus();
        c.table->setCurrentCell(0, 2);
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClicks(QApplication::focusWidget(), "7");
        close(c);
        QApplication::processEvents();
        EXPECT_FALSE(c.isVisible()) << how;
        // Rejected is also the result of a dialog that was never closed, so the visibility check
        // above is what proves the closing.
        EXPECT_EQ(c.result(), QDialog::Rejected) << how;
    }
    EXPECT_TRUE(ConfirmDialog::answers().shown.isEmpty());
    EXPECT_EQ(stored(ids[1], math, "مهر", 1), 12.0);
}

TEST_F(BatchScoresTest, AFailedSaveSaysSoWritesNothingAndKeepsTheGrid) {
    add_score(ids[1], math, "آبان", 1, 17);  // row 0
    // Only an insert of 15 fails. The update to 12 and the insert of 20 would pass by themselves,
    // so their absence afterwards shows that the cells are saved together or not at all.
    sql("CREATE TRIGGER refuse BEFORE INSERT ON Scores WHEN NEW.score_value = 15 "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    SubmitScoresBySubjectDialog d;
    const auto set = [&](int row, int col, const QString& text) { d.table->item(row, col)->setText(text); };
    set(0, 6, "12");  // an update
    set(2, 2, "20");  // a new score
    set(3, 2, "15");  // refused
    button(d, "✅ ذخیره نمره‌ها")->click();

    EXPECT_TRUE(last_box().startsWith("ذخیره نمره‌ها ممکن نشد"))
        << last_box().toStdString();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(shown(d, 3, 2), "15");
    EXPECT_EQ(stored(ids[1], math, "آبان", 1), 17.0);
    EXPECT_EQ(count("Scores"), 1);

    // With the cause gone, a second click on the same dialog saves the typed scores, which were
    // kept in the grid.
    sql("DROP TRIGGER refuse");
    button(d, "✅ ذخیره نمره‌ها")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(stored(ids[1], math, "آبان", 1), 12.0);
    EXPECT_EQ(stored(ids[2], math, "مهر", 1), 20.0);
    EXPECT_EQ(stored(ids[0], math, "مهر", 1), 15.0);
}

TEST_F(BatchScoresTest, AClassOrSubjectThatCannotBeReadLeavesTheGridAsItWas) {
    add_score(ids[1], math, "آبان", 1, 17);
    SubmitScoresBySubjectDialog d;
    ASSERT_EQ(d.table->rowCount(), 4);
    // Renaming the table makes every query on it fail. It gets its name back before the next step,
    // so that each step has one cause of failure.
    sql("ALTER TABLE Scores RENAME TO ScoresAway");
    d.cmb_subject->setCurrentIndex(1);  // فیزیک: its scores cannot be read
    EXPECT_TRUE(last_box().startsWith("خواندن نمره‌های درس فیزیک ممکن نشد"))
        << last_box().toStdString();
    EXPECT_EQ(shown(d, 0, 6), "17");  // the math grid stays
    sql("ALTER TABLE ScoresAway RENAME TO Scores");

    sql("ALTER TABLE Students RENAME TO StudentsAway");
    d.cmb_classroom->setCurrentIndex(1);
    EXPECT_TRUE(last_box().startsWith(
        "خواندن دانش‌آموزان و درس‌های کلاس 102 ممکن نشد"))
        << last_box().toStdString();
    // Class 102 would have given 0 rows, so 4 shows that the grid of 101 is still there.
    EXPECT_EQ(d.table->rowCount(), 4);
    sql("ALTER TABLE StudentsAway RENAME TO Students");
}

}  // namespace
}  // namespace tavirel
