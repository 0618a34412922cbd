/*
 * Drives the score sheet tab through its own widgets: the tests seed students, show the page,
 * click a row's button, then read the page's fields, its message card, the toasts and the download
 * folder. The class list is read on show, so students go in before it. A print click runs the
 * layout dialog modally, so the dialog's answer has to be queued before the click. Printing also
 * needs every listed class to have its grade and major, which the tests set by SQL after the page
 * is shown.
 */
#include "views/id_card_score_sheet/score_sheet/score_sheet_handle_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "di/helper_providers.h"
#include "views/components/dialog/score_sheet_config_dialog.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/id_card_score_sheet/class_print_page_fixture.h"
#include "views/id_card_score_sheet/score_sheet/score_sheet_generator_to_pdf.h"

namespace tavirel {
namespace {

// Answers the layout dialog as soon as it runs.
void answer_layout_dialog(std::function<void(ScoreSheetConfigDialog&)> answer) {
    // The zero timer fires only once an event loop runs, here the dialog's own, so this must be
    // called before the click that opens the dialog. The lambda keeps its own copy of the callback
    // because the parameter is gone by then; whatever the callback captures by reference must
    // outlive the click.
    QTimer::singleShot(0, [answer] {
        // Gives null both when no modal window is open and when the open one is of another type.
        auto* dialog = qobject_cast<ScoreSheetConfigDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

using ScoreSheetPageTest = testing::ClassPrintPageFixture;

TEST_F(ScoreSheetPageTest, TheNoteKeepsToItsLimitAndItsCounter) {
    ScoreSheetMainWindow page;
    EXPECT_EQ(page.note_text_input->toPlainText(), ScoreSheetMainWindow::default_note);
    // toUcs4() counts code points, whereas QString::size() would count UTF-16 units.
    EXPECT_EQ(page.note_char_count_label->text(),
              QString::number(ScoreSheetMainWindow::default_note.toUcs4().size()) + " / 130");

    // The emoji takes two UTF-16 units, so this text has size() 131 yet must pass uncut; a limit
    // measured by size() would fail here.
    const QString exact = QString(129, QChar(0x0628)) + QString::fromUcs4(U"😀");  // 130 code points
    page.note_text_input->setPlainText(exact);
    EXPECT_EQ(page.note_text_input->toPlainText(), exact);
    EXPECT_EQ(page.note_char_count_label->text(), "130 / 130");
    page.note_text_input->setPlainText(QString(200, 'x'));
    EXPECT_EQ(page.note_text_input->toPlainText(), QString(130, 'x'));
    // The cursor ends behind the last kept character, so further typing goes on at the end of the
    // note.
    EXPECT_EQ(page.note_text_input->textCursor().position(), 130);
    EXPECT_EQ(page.note_char_count_label->text(), "130 / 130");
}

TEST_F(ScoreSheetPageTest, EveryShowListsTheClassesTheStudentsCarry) {
    ScoreSheetMainWindow page;
    EXPECT_EQ(page.table->rowCount(), 0);  // nothing read before the first show
    page.show();
    EXPECT_TRUE(page.empty_label->isVisible());
    EXPECT_FALSE(page.table->isVisible());

    add_student("a", "x", "1", "b");
    const int leaving = add_student("c", "x", "3", "A");
    // show() on a page that is already visible sends no show event, so the page is hidden first to
    // make it read the classes again.
    page.hide();
    page.show();
    // "b" was added first, so the list is ordered by name and not by insertion.
    EXPECT_EQ(class_names(page.table), (QStringList{"A", "b"}));
    EXPECT_EQ(row_button(page.table, 0)->text(), "📄 تولید دفتر نمره");

    // This was the only student of class "A", so the class must leave the list with them.
    sql("DELETE FROM Students WHERE id = ?", {leaving});
    page.hide();
    page.show();
    EXPECT_EQ(class_names(page.table), QStringList{"b"});

    // The bottom button opens the class editor; the list waits for the next show.
    for (QPushButton* b : page.findChildren<QPushButton*>())
        if (b->text() == "ویرایش رشته و پایه کلاس\u200cها") b->click();
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(class_names(page.table), QStringList{"b"});
}

TEST_F(ScoreSheetPageTest, AnIncompleteClassStopsThePrintBeforeTheLayoutDialog) {
    add_student("a", "x", "1", "7-1");
    add_student("b", "x", "2", "7-2");
    ScoreSheetMainWindow page;
    page.show();
    // Completes 7-2 only. Row 1 is 7-2, the class being printed, yet the alert must name 7-1: one
    // incomplete class blocks the print of every other.
    sql("UPDATE StudentsClassrooms SET grade_id = 7, major_id = 1 WHERE name = '7-2'");
    row_button(page.table, 1)->click();  // a layout dialog would wait for ever here
    EXPECT_EQ(editors, 1);
    // An assertion that ends the test, since the next line reads element 0.
    ASSERT_EQ(AlertDialog::answers().shown.size(), 1);
    EXPECT_TRUE(AlertDialog::answers().shown[0].contains("'7-1'"));
    EXPECT_FALSE(page.score_sheet_generator);
    EXPECT_FALSE(page.message_card);
}

TEST_F(ScoreSheetPageTest, ARowPrintsItsClassWithTheChosenLayout) {
    add_student("سارا", "کریمی", "11", "7-1");
    add_student("مینا", "احمدی", "12", "7-1");
    std::vector<QString> toasts;
    ScoreSheetMainWindow page;
    // With the page as context object the connection ends when the page is destroyed, so the
    // lambda cannot run later with a dangling reference to the toasts, which are declared before
    // the page and outlive it.
    QObject::connect(get_pdf_progress_dialog(), &PDFProgressDialog::toast_requested, &page,
                     [&](const QString& m, const QString&, int, QWidget*) { toasts.push_back(m); });
    page.show();
    sql("UPDATE StudentsClassrooms SET grade_id = 7, major_id = 1");

    // Cancelled: nothing at all.
    answer_layout_dialog([](ScoreSheetConfigDialog& d) { d.reject(); });
    row_button(page.table, 0)->click();
    EXPECT_FALSE(page.score_sheet_generator);
    EXPECT_FALSE(page.message_card);

    // An empty note must reach the generator as empty, not be replaced by the default note.
    page.note_text_input->clear();
    // The dialog is open only while the click runs, so its offers are copied out here and compared
    // afterwards.
    int offered[4] = {};
    answer_layout_dialog([&](ScoreSheetConfigDialog& d) {
        offered[0] = d.spin_font_size->value();
        offered[1] = d.spin_font_size->minimum();
        offered[2] = d.spin_max_rows->minimum();
        offered[3] = d.spin_max_rows->maximum();
        // Both new values lie inside the offered ranges; QSpinBox would clamp others, and the
        // checks on the book below would then see the clamped number.
        d.spin_font_size->setValue(16);
        d.spin_max_rows->setValue(30);
        d.sort_sida_rb->setChecked(true);
        d.accept();
    });
    row_button(page.table, 0)->click();  // returns once the progress dialog closed
    // In order: the font size preset 12 and its minimum 10, then the row limits 25 and 40.
    EXPECT_EQ(std::vector<int>(offered, offered + 4), (std::vector<int>{12, 10, 25, 40}));
    ASSERT_TRUE(page.score_sheet_generator);
    const ScoreSheetGeneratorToPDF& book = *page.score_sheet_generator;
    EXPECT_EQ(book.font_size, 16);
    // Not set in the dialog by this test, unlike the font size and the row count.
    EXPECT_EQ(book.row_height, 25);
    EXPECT_EQ(book.max_rows, 30);
    EXPECT_FALSE(book.sort_by_farsi);
    EXPECT_EQ(book.note_text, "");
    EXPECT_EQ(book.students.size(), 2u);
    EXPECT_TRUE(page.message_card->label->text().startsWith("در حال تولید pdf"));
    EXPECT_TRUE(QFile::exists(download("دفتر نمره کلاس 7-1.pdf")));
    EXPECT_EQ(toasts, std::vector<QString>{"1 فایل PDF با موفقیت ذخیره شد."});
    EXPECT_EQ(opened.opened().size(), 1u);
    page.resize(1000, 600);
    // QPixmap::save() creates no folders, so the path is made first. The result of the save is not
    // checked, so a missing picture does not fail the test.
    QDir().mkpath("/tmp/shots-34s");
    page.grab().save("/tmp/shots-34s/score_book_tab.png");
}

// First names so long that the cover's codes hold 51 of the 60: the book
// is still written, and the tab then says so in place of its wait notice.
TEST_F(ScoreSheetPageTest, ABookPastWhatItsCoverHoldsIsWrittenAndTheTabSaysSo) {
    // Each of the 60 letters takes two bytes in UTF-8, so one first name alone is 120 bytes long.
    const std::string long_name = QString(60, QChar(0x0628)).toStdString();
    // The counter gives each student a last name and code of their own, while all 60 share one
    // class.
    for (int k = 1; k <= 60; ++k) add_student(long_name, "x" + std::to_string(k), std::to_string(k), "7-1");
    std::vector<QString> toasts;
    ScoreSheetMainWindow page;
    QObject::connect(get_pdf_progress_dialog(), &PDFProgressDialog::toast_requested, &page,
                     [&](const QString& m, const QString&, int, QWidget*) { toasts.push_back(m); });
    page.show();
    sql("UPDATE StudentsClassrooms SET grade_id = 7, major_id = 1");
    answer_layout_dialog([](ScoreSheetConfigDialog& d) { d.accept(); });
    row_button(page.table, 0)->click();
    EXPECT_TRUE(QFile::exists(download("دفتر نمره کلاس 7-1.pdf")));
    // The same toast as for a book whose cover holds everyone: the shortened cover does not count
    // as a failed save.
    EXPECT_EQ(toasts, std::vector<QString>{"1 فایل PDF با موفقیت ذخیره شد."});
    ASSERT_TRUE(page.message_card);
    // Lets queued events run before the card's visibility and text are read.
    QApplication::processEvents();
    EXPECT_TRUE(page.message_card->isVisible());
    EXPECT_EQ(
        page.message_card->label->text(),
        "جلد دفتر نمره کلاس «7-1» شماره\u200cهای 51 دانش\u200cآموز نخست از 60 دانش\u200cآموز را در کد QR "
        "دارد؛ بیش از این در جلد جا نمی\u200cشود. جدول\u200cهای دفتر همه دانش\u200cآموزان را دارند.");
}

TEST_F(ScoreSheetPageTest, ABookThatIsNotWrittenIsToldByTheProgressDialogAlone) {
    add_student("سارا", "کریمی", "11", "7-1");
    std::vector<QString> toasts;
    ScoreSheetMainWindow page;
    QObject::connect(get_pdf_progress_dialog(), &PDFProgressDialog::toast_requested, &page,
                     [&](const QString& m, const QString&, int, QWidget*) { toasts.push_back(m); });
    page.show();
    sql("UPDATE StudentsClassrooms SET grade_id = 7, major_id = 1");
    // A folder cannot be opened for writing as a file, so the save fails at exactly the path the
    // book would take.
    QDir().mkpath(download("دفتر نمره کلاس 7-1.pdf"));  // a folder holds the book's name
    answer_layout_dialog([](ScoreSheetConfigDialog& d) { d.accept(); });
    row_button(page.table, 0)->click();
    EXPECT_EQ(toasts, std::vector<QString>{"❌ خطا در ذخیره فایل\u200cهای PDF. لطفاً دوباره تلاش کنید."});
    ASSERT_TRUE(page.message_card);
    // The card still shows the wait notice, so the page adds no failure text of its own to the
    // single error toast.
    EXPECT_TRUE(page.message_card->label->text().startsWith("در حال تولید pdf"));
}

}  // namespace
}  // namespace tavirel
