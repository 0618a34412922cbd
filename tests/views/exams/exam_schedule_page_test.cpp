/*
 * Drives an ExamSchedulePage through its own widgets and compares what it shows with what the
 * database holds. Choosing a major loads its stored timetable into the table, edits then live only
 * in the table, and saving writes them to ExamScheduleItems. The ids of those rows matter, because
 * ExamSupervisors refers to them. Printing takes its content from the table, so it also works on
 * unsaved rows. Rows a test needs beforehand are seeded before the page is built or the major is
 * chosen.
 */
#include "views/exams/exam_schedule/exam_schedule_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include "di/helper_providers.h"
#include "views/components/input/no_wheel_combo_box.h"
#include "views/components/message_card.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/exams/exam_supervisor/exam_supervisor_assign_dialog.h"
#include "views/exams/exams_fixture.h"

namespace tavirel {
namespace {

using testing::pdf_plain_text;

class ExamSchedulePageTest : public testing::ExamsFixture {
protected:
    // A page that has shown no message yet has a null card; the empty string makes a comparison
    // fail instead of crashing.
    static QString message(const ExamSchedulePage& page) {
        return page.message_card ? page.message_card->label->text() : QString();
    }
    // Column 1 holds a widget, not an item. The cast yields null for any other widget class, and
    // callers dereference the result at once, so the row must exist.
    static QComboBox* day_box(const ExamSchedulePage& page, int row) {
        return qobject_cast<NoWheelComboBox*>(page.table->cellWidget(row, 1));
    }
    // A cell without an item reads as empty, just like a blank one.
    static QString text(const ExamSchedulePage& page, int row, int col) {
        return page.table->item(row, col) ? page.table->item(row, col)->text() : QString();
    }
    // Column 5 holds a widget with the button somewhere inside it. Pending events are run before
    // returning, so that work posted by the click is finished when the caller reads the table.
    static void click_delete(ExamSchedulePage& page, int row) {
        page.table->cellWidget(row, 5)->findChild<QPushButton*>()->click();
        QApplication::processEvents();
    }
    // Stored rows of a timetable: id, day, date, subject, note.
    static std::vector<std::vector<std::string>> stored_rows(int schedule_id) {
        std::vector<std::vector<std::string>> out;
        // Sorting by row_index makes a position in the result match the row on the screen. Null
        // columns come out as empty strings, and ids as text.
        for (const auto& r : sql("SELECT id, day_index, date, subject, note FROM ExamScheduleItems WHERE "
                                 "schedule_id = ? ORDER BY row_index",
                                 {schedule_id})
                                 .rows)
            out.push_back({r.text_at(0).value_or(""), r.text_at(1).value_or(""), r.text_at(2).value_or(""),
                           r.text_at(3).value_or(""), r.text_at(4).value_or("")});
        return out;
    }
    // COUNT(*) gives one row even when nothing matches, so at(0) is valid; -1 can't be a real
    // count and would fail any comparison.
    static long long supervisors_of(int item_id) {
        return sql("SELECT COUNT(*) FROM ExamSupervisors WHERE schedule_item_id = ?", {item_id})
            .rows.at(0)
            .int64_at(0)
            .value_or(-1);
    }
};

// Walks the dropdown through its three states: a major with a timetable, one without, and the
// placeholder.
TEST_F(ExamSchedulePageTest, AMajorsTimetableIsLoadedOnlyWhenTheMajorIsChosen) {
    const int schedule = add_schedule(1, "شروع ساعت ۸");
    // The three exams carry the day indexes 3, 9 and -1: one valid, one too large and one already
    // unset.
    add_exam(schedule, 0, 3, "1404/10/01", "ریاضی", "صبح");
    add_exam(schedule, 1, 9, "1404/10/02", "فیزیک");
    add_exam(schedule, 2, -1, "1404/10/03", "شیمی");

    ExamSchedulePage page;
    // The placeholder and the two majors make three entries.
    ASSERT_EQ(page.major_dropdown->count(), 3);
    EXPECT_EQ(page.major_dropdown->currentText(), "انتخاب رشته...");
    EXPECT_EQ(page.table->rowCount(), 0);
    EXPECT_EQ(page.table->columnCount(), 6);
    EXPECT_EQ(page.btn_create_or_save->text(), "ایجاد برنامه");
    EXPECT_FALSE(page.selected_schedule_id);
    EXPECT_TRUE(page.description_input->toPlainText().isEmpty());

    page.major_dropdown->setCurrentText("ریاضی");
    EXPECT_EQ(page.selected_schedule_id, schedule);
    EXPECT_EQ(page.description_input->toPlainText(), "شروع ساعت ۸");
    EXPECT_EQ(page.btn_create_or_save->text(), "ذخیره تغییرات");
    ASSERT_EQ(page.table->rowCount(), 3);
    // Column 0 shows a number counted from 1, so table row 1 reads "2".
    EXPECT_EQ(text(page, 1, 0), "2");
    EXPECT_EQ(text(page, 0, 3), "ریاضی");
    // Days count from Saturday as 0, which makes index 3 Tuesday. The zero-width joiner control is
    // part of the name and has to match.
    EXPECT_EQ(day_box(page, 0)->currentText(), "سه\u200cشنبه");
    // A weekday outside Saturday..Friday shows no day and is collected as -1.
    EXPECT_EQ(day_box(page, 1)->currentIndex(), -1);
    // Collecting reads the day boxes, not the stored values, so the 9 comes back as -1.
    const std::vector<ExamRow> rows = page.collect_table_data();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].day_index, 3);
    EXPECT_EQ(rows[1].day_index, -1);
    EXPECT_EQ(rows[2].day_index, -1);
    EXPECT_EQ(rows[0].note, "صبح");

    // A major without a timetable empties the table and keeps the description.
    page.major_dropdown->setCurrentText("تجربی");
    EXPECT_EQ(page.table->rowCount(), 0);
    EXPECT_FALSE(page.selected_schedule_id);
    EXPECT_EQ(page.btn_create_or_save->text(), "ایجاد برنامه");
    EXPECT_EQ(page.description_input->toPlainText(), "شروع ساعت ۸");

    // Back to no major: nothing changes, and saving is refused.
    page.add_row();
    page.major_dropdown->setCurrentIndex(0);
    EXPECT_EQ(page.table->rowCount(), 1);
    page.save_schedule(true);
    EXPECT_EQ(message(page), "لطفاً یک رشته را انتخاب کنید.");
    // The one schedule is the seeded one, so the refused save inserted nothing.
    EXPECT_EQ(count("ExamSchedules"), 1);
}

// The table is empty when the button is clicked, so the ten rows come from the creation itself.
TEST_F(ExamSchedulePageTest, CreatingStoresTenRowsOfTodayForTheChosenMajor) {
    ExamSchedulePage page;
    page.btn_create_or_save->click();  // no major yet
    EXPECT_EQ(message(page), "لطفاً یک رشته را انتخاب کنید.");
    EXPECT_EQ(count("ExamSchedules"), 0);

    page.major_dropdown->setCurrentText("تجربی");
    // The surrounding blanks and the newline must not reach the database; the description is
    // compared in trimmed form below.
    page.description_input->setPlainText("  ساعت ۸  \n");
    page.btn_create_or_save->click();
    ASSERT_TRUE(page.selected_schedule_id);
    EXPECT_EQ(message(page), "برنامه با موفقیت ذخیره شد.");
    EXPECT_EQ(page.btn_create_or_save->text(), "ذخیره تغییرات");
    const auto rows = stored_rows(*page.selected_schedule_id);
    ASSERT_EQ(rows.size(), 10u);
    // The id in front is assigned by the database and skipped. What remains is day 0, the date,
    // and an empty subject and note.
    for (const auto& r : rows)
        EXPECT_EQ(std::vector<std::string>(r.begin() + 1, r.end()),
                  (std::vector<std::string>{"0", "1404/05/10", "", ""}));
    EXPECT_EQ(sql("SELECT description, major_id, title FROM ExamSchedules").rows.at(0).text_at(0), "ساعت ۸");
    EXPECT_EQ(page.table->rowCount(), 10);
}

// Supervisors hang on the id of an exam row. Saving therefore has to update kept rows in place;
// deleting and inserting them again would give new ids and lose the supervisors.
TEST_F(ExamSchedulePageTest, SavingUpdatesTheStoredRowsSoTheirSupervisorsStay) {
    const int a = add_teacher("علی", "رضایی");
    const int b = add_teacher("مریم", "کاظمی");
    const int schedule = add_schedule(1);
    const int first = add_exam(schedule, 0, 0, "1404/10/01", "ریاضی");
    const int second = add_exam(schedule, 1, 1, "1404/10/02", "فیزیک");
    const int third = add_exam(schedule, 2, 2, "1404/10/03", "شیمی");
    // One supervisor on each exam gives three links, so losing the first exam must leave two.
    add_supervisor(first, a);
    add_supervisor(second, a);
    add_supervisor(third, b);

    ExamSchedulePage page;
    page.major_dropdown->setCurrentText("ریاضی");
    click_delete(page, 0);
    ASSERT_EQ(page.table->rowCount(), 2);
    EXPECT_EQ(text(page, 0, 0), "1");
    EXPECT_EQ(text(page, 1, 0), "2");
    // The blanks around the subject are stored as typed, unlike those around a description.
    page.table->item(0, 3)->setText(" فیزیک ۲ ");
    page.add_row();
    page.table->item(2, 3)->setText("زیست");
    page.table->item(2, 4)->setText("کلاس\u200cها-ب");  // eight code points, the joiner one of them
    page.btn_create_or_save->click();

    auto rows = stored_rows(schedule);
    ASSERT_EQ(rows.size(), 3u);
    // The former second exam now comes first but keeps its old id, with its day and date
    // untouched.
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{std::to_string(second), "1", "1404/10/02", " فیزیک ۲ ", ""}));
    EXPECT_EQ(rows[1][0], std::to_string(third));
    EXPECT_EQ(rows[2][3], "زیست");
    // The stored note ends after six code points: four letters, the joiner and one more letter.
    EXPECT_EQ(rows[2][4], "کلاس\u200cه");
    EXPECT_EQ(supervisors_of(second), 1);
    EXPECT_EQ(supervisors_of(third), 1);
    EXPECT_EQ(count("ExamSupervisors"), 2);         // the deleted row's went with it
    EXPECT_EQ(text(page, 2, 4), "کلاس\u200cها-ب");  // the table is not refilled

    // The row added before the first save is updated by the next one too.
    const int added = std::stoi(rows[2][0]);
    add_supervisor(added, b);
    page.table->item(2, 3)->setText("زیست‌شناسی");
    page.btn_create_or_save->click();
    rows = stored_rows(schedule);
    EXPECT_EQ(rows[2][0], std::to_string(added));
    EXPECT_EQ(supervisors_of(added), 1);

    // Each delete button removes its own row after renumbering.
    click_delete(page, 1);
    ASSERT_EQ(page.table->rowCount(), 2);
    EXPECT_EQ(text(page, 1, 3), "زیست‌شناسی");
    // The last row has moved from position 2 to 1, so its button must act on the current position,
    // not the one it was created with.
    click_delete(page, 1);
    EXPECT_EQ(text(page, 0, 3), " فیزیک ۲ ");
}

// The small cards print without a major, while the large sheet is refused without one and carries
// the major in its file name.
TEST_F(ExamSchedulePageTest, PrintsTheTableAsItStandsAndTheLargeOneNeedsAMajor) {
    std::vector<QString> toasts;
    ExamSchedulePage page;
    // The page is the context object, so the connection ends with it; toasts is declared earlier
    // and outlives both.
    QObject::connect(get_pdf_progress_dialog(), &PDFProgressDialog::toast_requested, &page,
                     [&](const QString& m, const QString&, int, QWidget*) { toasts.push_back(m); });
    page.add_row();
    page.table->item(0, 3)->setText("هندسه");

    page.btn_print_large->click();
    EXPECT_EQ(message(page), "لطفاً یک رشته را انتخاب کنید.");
    page.btn_print_students->click();  // returns once the progress dialog closed
    const QString cards = download("برنامه_امتحانات_چندتایی_کوچک.pdf");
    ASSERT_TRUE(QFile::exists(cards));
    EXPECT_TRUE(pdf_plain_text(cards).contains("هندسه"));

    // This major has no timetable, so choosing it empties the table, and the row added next is row
    // 0 again.
    page.major_dropdown->setCurrentText("تجربی");
    page.add_row();
    page.table->item(0, 3)->setText("آمار");  // unsaved
    page.btn_print_large->click();
    const QString large = download("برنامه_امتحانات_تجربی.pdf");
    ASSERT_TRUE(QFile::exists(large));
    EXPECT_TRUE(pdf_plain_text(large).contains("آمار"));
    EXPECT_EQ(count("ExamSchedules"), 0);  // printing saves nothing
    // The refused print leaves no trace: two finished prints give two toasts and two opened files.
    EXPECT_EQ(toasts,
              (std::vector<QString>{"1 فایل PDF با موفقیت ذخیره شد.", "1 فایل PDF با موفقیت ذخیره شد."}));
    EXPECT_EQ(opened.opened().size(), 2u);
}

TEST_F(ExamSchedulePageTest, TheSupervisorDialogOpensAlsoBeforeAnyTimetable) {
    ExamSchedulePage page;
    bool seen = false;
    // The click below doesn't return while the modal dialog is open, so the checks are queued
    // first and run from the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ExamSupervisorAssignDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        seen = true;
        EXPECT_FALSE(dialog->exam_schedule_id);
        EXPECT_TRUE(dialog->exams.empty());
        EXPECT_EQ(dialog->supervisors_required, 7);
        // Closing the dialog lets the click return.
        dialog->reject();
    });
    page.btn_manager_supervisor->click();
    // Without this flag the test would pass even if the queued checks never reached a dialog.
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace tavirel
