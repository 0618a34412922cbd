/*
 * Drives the ID-card tab and the window that hosts it the way a user does: showing them, typing,
 * clicking row buttons and changing tabs, then reading the widgets and the files. A row button
 * leads to an exporter kept on the tab, whose fields show what was passed on. The class editor and
 * two of the tab pages are replaced through static hooks, which each fixture resets, since they
 * would otherwise outlive the case that set them.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <stdexcept>

#include "di/helper_providers.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/pending_page.h"
#include "views/id_card_score_sheet/id_card_fixture.h"
#include "views/id_card_score_sheet/id_card_score_sheet_main_window.h"
#include "views/id_card_score_sheet/student_album_pdf_exporter.h"
#include "views/id_card_score_sheet/student_id_card_pdf_exporter.h"
#include "views/id_card_score_sheet/students_id_card_main_window.h"

namespace tavirel {
namespace {

// Reads the first column from top to bottom, so the result also checks the order. Every row needs
// an item there.
QStringList class_names(const QTableWidget* t) {
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r) out << t->item(r, 0)->text();
    return out;
}

// Column 1 holds the ID-card button and column 2 the album button. A cell with another kind of
// widget gives null.
QPushButton* row_button(QTableWidget* t, int row, int column) {
    return qobject_cast<QPushButton*>(t->cellWidget(row, column));
}

class IdCardTabTest : public testing::IdCardFixture {
protected:
    // A case may leave a lambda here that refers to its own local counter. That counter is gone
    // once the case ends, so the hook is emptied before anything else can call it.
    void TearDown() override {
        StudentsIdCardMainWindow::classroom_editor_opener() = {};
        IdCardFixture::TearDown();
    }
    // An UPDATE reaches only rows that exist by then, so this is called after the students are
    // added and the tab has been shown.
    void complete_classes() { sql("UPDATE StudentsClassrooms SET grade_id = 7, major_id = 1"); }
};

TEST_F(IdCardTabTest, TheTextsKeepTheirLimitsAndCounters) {
    StudentsIdCardMainWindow tab;
    EXPECT_EQ(tab.note_char_count_label->text(), "19 / 55");
    EXPECT_EQ(tab.address_char_count_label->text(), "0 / 80");

    // The last character takes two QChars, so the text is 56 units long but counts as 55. A limit
    // measured by size() would cut it.
    const QString full = QString(54, QChar(0x0628)) + QString::fromUcs4(U"😀");  // 55 code points
    tab.note_text_input->setPlainText(full);
    EXPECT_EQ(tab.note_char_count_label->text(), "55 / 55");
    QTextCursor cursor = tab.note_text_input->textCursor();
    cursor.setPosition(3);
    cursor.insertText("X");  // typed inside: the end is cut
    // The X makes 56 code points, so the last one, the emoji, goes as a whole: 3 letters, the X
    // and 51 letters are 55 again.
    EXPECT_EQ(tab.note_text_input->toPlainText(), full.left(3) + "X" + QString(51, QChar(0x0628)));
    // Cutting the text moves the cursor to its end, even though the typing was at position 3.
    EXPECT_EQ(tab.note_text_input->textCursor().position(), tab.note_text_input->toPlainText().size());
    EXPECT_EQ(tab.note_char_count_label->text(), "55 / 55");

    tab.address_text_input->setPlainText(QString(100, 'a'));
    EXPECT_EQ(tab.address_text_input->toPlainText(), QString(80, 'a'));
    EXPECT_EQ(tab.address_char_count_label->text(), "80 / 80");
    tab.note_text_input->clear();
    EXPECT_EQ(tab.note_char_count_label->text(), "0 / 55");
}

TEST_F(IdCardTabTest, EveryShowListsTheClassesTheStudentsCarry) {
    StudentsIdCardMainWindow tab;
    tab.show();
    EXPECT_TRUE(tab.empty_label->isVisible());
    EXPECT_FALSE(tab.table->isVisible());

    add_student("a", "x", "1", "b");
    add_student("b", "x", "2", "A");
    const int leaving = add_student("c", "x", "3", "c");
    // A visible widget gets no new show event, so it has to be hidden first for the list to be
    // read again.
    tab.hide();
    tab.show();
    EXPECT_EQ(class_names(tab.table), (QStringList{"A", "b", "c"}));
    EXPECT_FALSE(tab.empty_label->isVisible());

    // This was the only student in class c, so the class must leave the list with them.
    sql("DELETE FROM Students WHERE id = ?", {leaving});
    tab.hide();
    tab.show();
    EXPECT_EQ(class_names(tab.table), (QStringList{"A", "b"}));
}

TEST_F(IdCardTabTest, AnIncompleteClassStopsEveryPrintAndOpensTheEditor) {
    add_student("a", "x", "1", "7-1");
    add_student("b", "x", "2", "7-2");
    int editors = 0;
    StudentsIdCardMainWindow::classroom_editor_opener() = [&](QWidget*) { ++editors; };
    StudentsIdCardMainWindow tab;
    tab.show();
    // Completes 7-2 alone. Both clicks below are on the row of 7-2, so what stops them is the
    // other class, and the alert names 7-1.
    sql("UPDATE StudentsClassrooms SET grade_id = 7, major_id = 1 WHERE name = '7-2'");
    row_button(tab.table, 1, 1)->click();
    row_button(tab.table, 1, 2)->click();
    EXPECT_EQ(editors, 2);
    ASSERT_EQ(AlertDialog::answers().shown.size(), 2);
    EXPECT_TRUE(AlertDialog::answers().shown[0].contains("'7-1'"));
    // Neither exporter was even created: the check comes before any of the printing starts.
    EXPECT_FALSE(tab.id_card_exporter);
    EXPECT_FALSE(tab.album_exporter);
    // Passes when the folder was never made and also when it is there but empty.
    EXPECT_FALSE(QDir(download("")).exists() && !QDir(download("")).isEmpty());
}

TEST_F(IdCardTabTest, ARowPrintsItsClassWithTheTypedTexts) {
    add_student("سارا", "کریمی", "11", "7-1");
    add_student("مینا", "احمدی", "12", "7-1");
    add_student("رضا", "رضایی", "13", "7-2");
    // Declared before the tab and so destroyed after it. The connection below ends with the tab,
    // which means the lambda can never write to a list that is gone.
    std::vector<QString> toasts;
    StudentsIdCardMainWindow tab;
    // Tied to the tab: the progress dialog outlives this case.
    QObject::connect(get_pdf_progress_dialog(), &PDFProgressDialog::toast_requested, &tab,
                     [&](const QString& m, const QString&, int, QWidget*) { toasts.push_back(m); });
    tab.show();
    complete_classes();
    tab.note_text_input->clear();  // an emptied message stays empty
    tab.address_text_input->setPlainText("خیابان آزادی");

    row_button(tab.table, 0, 1)->click();  // returns once the progress dialog closed
    ASSERT_TRUE(tab.id_card_exporter);
    // Taken from the school's year: the later one of 1404-1405 gives 1405.
    EXPECT_EQ(tab.id_card_exporter->expiry_date, "1405/06/31");
    EXPECT_EQ(tab.id_card_exporter->message, "");
    EXPECT_EQ(tab.id_card_exporter->school_address, "خیابان آزادی");
    // Three students exist, but the row prints only the two of its own class.
    ASSERT_EQ(tab.id_card_exporter->students.size(), 2u);
    EXPECT_EQ(tab.id_card_exporter->students[0].last_name, "احمدی");  // Persian order
    EXPECT_TRUE(QFile::exists(download("_کارت_دانش_آموزای_کلاس7-1_1.pdf")));
    EXPECT_EQ(tab.message_card->label->text(), "در حال تولید PDF کارت شناسایی...");

    // The second row is 7-2, and its album button fills the other exporter.
    row_button(tab.table, 1, 2)->click();
    ASSERT_TRUE(tab.album_exporter);
    EXPECT_EQ(tab.album_exporter->academic_year, "1405-1404");
    EXPECT_EQ(tab.album_exporter->school_name, "شهید <بهشتی> & یاران");
    EXPECT_TRUE(QFile::exists(download("_آلبوم_مشخصات_کلاس_7-2_1.pdf")));
    EXPECT_EQ(toasts,
              (std::vector<QString>{"1 فایل PDF با موفقیت ذخیره شد.", "1 فایل PDF با موفقیت ذخیره شد."}));
    // One opening for each print, recorded by the fixture in place of a real one.
    EXPECT_EQ(opened.opened().size(), 2u);
    tab.resize(1000, 600);
    tab.grab().save("/tmp/shots-35/id_card_tab.png");
}

// The larger year wins wherever it stands, so 1405-1404 and 1403-1404 give 1405 and 1404. A single
// year is used as it is, and an empty text leaves the year blank without failing.
TEST(IdCardExpiry, TheLaterYearEndsOnTheLastDayOfShahrivar) {
    EXPECT_EQ(StudentsIdCardMainWindow::expiry_date_of("1405-1404"), "1405/06/31");
    EXPECT_EQ(StudentsIdCardMainWindow::expiry_date_of("1403-1404"), "1404/06/31");
    EXPECT_EQ(StudentsIdCardMainWindow::expiry_date_of("1404"), "1404/06/31");
    EXPECT_EQ(StudentsIdCardMainWindow::expiry_date_of(""), "/06/31");
}

class IdCardPageTest : public testing::IdCardFixture {
protected:
    // Both factories are static and may hold lambdas that refer to a finished case's locals, so
    // they are emptied before the base cleans up.
    void TearDown() override {
        IDCardScoreSheetMainWindow::score_sheet_page_factory() = {};
        IDCardScoreSheetMainWindow::file_cover_page_factory() = {};
        IdCardFixture::TearDown();
    }
    // Counts what the tab's container holds: 0 before the tab is built and 1 after. A second build
    // would show as 2.
    static int pages_in(const IDCardScoreSheetMainWindow& w, int tab) {
        return w.tab_containers[tab]->layout()->count();
    }
};

TEST_F(IdCardPageTest, EachTabIsBuiltOnItsFirstChoiceOnly) {
    int score_books = 0;
    IDCardScoreSheetMainWindow::score_sheet_page_factory() = [&] {
        ++score_books;
        return new QLabel("score books");
    };
    IDCardScoreSheetMainWindow page;
    EXPECT_EQ(page.tabs->currentIndex(), 0);
    EXPECT_EQ(page.tabs->tabText(1), "کارت شناسایی و آلبوم");
    // The first tab is built along with the window, before any choice is made; the other two stay
    // empty.
    EXPECT_EQ(score_books, 1);
    EXPECT_EQ(pages_in(page, 1) + pages_in(page, 2), 0);

    page.tabs->setCurrentIndex(1);
    ASSERT_EQ(pages_in(page, 1), 1);
    EXPECT_TRUE(
        qobject_cast<StudentsIdCardMainWindow*>(page.tab_containers[1]->layout()->itemAt(0)->widget()));
    // Leaving and coming back must reuse the page that is there, so both counts stay at 1.
    page.tabs->setCurrentIndex(0);
    page.tabs->setCurrentIndex(1);
    EXPECT_EQ(pages_in(page, 1), 1);
    EXPECT_EQ(score_books, 1);

    // Valid tabs are 0 to 2. The numbers just outside are ignored and leave the flags as they
    // were.
    page.load_tab_content(3);
    page.load_tab_content(-1);
    EXPECT_EQ(page.loaded_tabs, (std::array<bool, 3>{true, true, false}));
}

TEST_F(IdCardPageTest, AFailedTabIsTriedAgainAtTheNextChoice) {
    bool fail = true;
    IDCardScoreSheetMainWindow::file_cover_page_factory() = [&]() -> QWidget* {
        if (fail) throw std::runtime_error("no covers yet");
        return new QLabel("covers");
    };
    IDCardScoreSheetMainWindow page;
    page.tabs->setCurrentIndex(2);
    // The exception does not escape from the tab change, and the flag stays false. That flag is
    // what lets a later choice try again.
    EXPECT_FALSE(page.loaded_tabs[2]);
    EXPECT_EQ(pages_in(page, 2), 0);
    fail = false;
    // Choosing the current tab again sends no change signal, so the case has to go to another tab
    // before it can come back.
    page.tabs->setCurrentIndex(0);
    page.tabs->setCurrentIndex(2);
    EXPECT_TRUE(page.loaded_tabs[2]);
    EXPECT_EQ(pages_in(page, 2), 1);

    // Without its own page a tab says that it is on its way.
    IDCardScoreSheetMainWindow::score_sheet_page_factory() = {};
    IDCardScoreSheetMainWindow bare;
    EXPECT_TRUE(qobject_cast<PendingPage*>(bare.tab_containers[0]->layout()->itemAt(0)->widget()));
    // A score-book page that cannot be built fails the whole page.
    IDCardScoreSheetMainWindow::score_sheet_page_factory() = []() -> QWidget* {
        throw std::runtime_error("x");
    };
    // The first tab is built in the constructor, and there the exception passes through to the
    // caller, unlike the failed covers tab above.
    EXPECT_THROW(IDCardScoreSheetMainWindow{}, std::runtime_error);
}

}  // namespace
}  // namespace tavirel
