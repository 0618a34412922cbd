/*
 * Exercises the page that prints file covers class by class, pressing its table's row buttons and
 * reading the outcome from the page's exporter and message card and from the progress dialog's
 * toasts. Students are added before the page is built, show() fills the table, and the grade and
 * major are then written straight to the database. A click goes by the values stored at that
 * moment, so the same page can be refused first and get further on a later click.
 */
#include "views/id_card_score_sheet/student_file_cover_sheet/student_file_cover_sheet_main_page.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "di/helper_providers.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/id_card_score_sheet/class_print_page_fixture.h"
#include "views/id_card_score_sheet/student_file_cover_sheet/student_file_cover_sheet_pdf_exporter.h"

namespace tavirel {
namespace {

using FileCoverPageTest = testing::ClassPrintPageFixture;

TEST_F(FileCoverPageTest, TheSchoolIsReadAtOnceAndThePrintNoteStandsAboveTheInformation) {
    add_student("a", "x", "1", "7-1");
    StudentFileCoverSheetMainWindow page;
    EXPECT_EQ(page.school.name, "شهید <بهشتی> & یاران");
    // The school is loaded by the constructor, but the rows come with show(), so a row button can
    // be fetched only after it.
    EXPECT_EQ(page.table->rowCount(), 0);
    // Top to bottom: messages, the empty header frame, the print note, the
    // information strip.
    auto* header = qobject_cast<QFrame*>(page.layout->itemAt(1)->widget());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->layout()->count(), 0);
    auto* note = qobject_cast<QLabel*>(page.layout->itemAt(2)->widget());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "نکته: موقع چاپ در چاپگر کاغذ A5 عمودی قرار دهید و نوع کاغذ را A5 انتخاب کنید. ");
    EXPECT_TRUE(
        qobject_cast<QLabel*>(page.layout->itemAt(3)->widget())->text().startsWith("کلاس\u200cهای این"));
    page.show();
    EXPECT_EQ(row_button(page.table, 0)->text(), "📄 تولید روکش پرونده");
}

TEST_F(FileCoverPageTest, ARowPrintsTheCoversOfItsStudentsAtOnceTenToAFile) {
    // Added backwards, from خانواده125 down to خانواده101, with احمدی after them under the class's
    // highest code: neither insertion order nor code order would put احمدی first.
    for (int i = 25; i >= 1; --i)
        add_student("نام" + std::to_string(i), "خانواده" + std::to_string(100 + i), std::to_string(5000 + i),
                    "7-1");
    add_student("رضا", "احمدی", "5100", "7-1");
    add_student("رضا", "رضایی", "6001", "7-2");
    std::vector<QString> toasts;
    StudentFileCoverSheetMainWindow page;
    // Connected before the click, which blocks until the dialog closes. With the page as context
    // the connection ends when the page is destroyed, and that happens before toasts goes, as
    // locals are destroyed in reverse order.
    QObject::connect(get_pdf_progress_dialog(), &PDFProgressDialog::toast_requested, &page,
                     [&](const QString& m, const QString&, int, QWidget*) { toasts.push_back(m); });
    page.show();
    sql("UPDATE StudentsClassrooms SET grade_id = 7, major_id = 1");

    row_button(page.table, 0)->click();  // returns once the progress dialog closed
    ASSERT_TRUE(page.file_cover_exporter);
    const auto* first = page.file_cover_exporter.get();
    ASSERT_EQ(first->students.size(), 26u);
    EXPECT_EQ(*first->students.front().last_name, "احمدی");  // by last name
    // 26 students in tens make files of 10, 10 and 6; the one student of 7-2 is not among them.
    EXPECT_EQ(first->generated_files.size(), 3);
    // The card keeps its in-progress text after the run; the result is told by the toast.
    EXPECT_EQ(page.message_card->label->text(), "در حال تولید کاور پرونده....");
    EXPECT_EQ(toasts, std::vector<QString>{"3 فایل PDF با موفقیت ذخیره شد."});
    EXPECT_EQ(opened.opened().size(), 3u);
    page.resize(1000, 600);
    QDir().mkpath("/tmp/shots-34s");
    page.grab().save("/tmp/shots-34s/file_cover_tab.png");

    row_button(page.table, 1)->click();
    ASSERT_TRUE(page.file_cover_exporter);
    EXPECT_EQ(page.file_cover_exporter->classroom_name, "7-2");
}

TEST_F(FileCoverPageTest, CoversThatAreNotWrittenAreToldByTheProgressDialogAlone) {
    add_student("رضا", "احمدی", "5100", "7-1");
    std::vector<QString> toasts;
    StudentFileCoverSheetMainWindow page;
    QObject::connect(get_pdf_progress_dialog(), &PDFProgressDialog::toast_requested, &page,
                     [&](const QString& m, const QString&, int, QWidget*) { toasts.push_back(m); });
    page.show();
    sql("UPDATE StudentsClassrooms SET grade_id = 7, major_id = 1");
    // A folder holds the name of the class's one file.
    QDir().mkpath(download("_پوشه_پرونده_دانش_آموزان_کلاس7-1/پوشه_پرونده_کلاس_7-1_دسته_1.pdf"));
    row_button(page.table, 0)->click();  // returns once the progress dialog closed
    // One student makes one batch, so the blocked file leaves nothing written and the only toast
    // is the error.
    EXPECT_EQ(toasts, std::vector<QString>{"❌ خطا در ذخیره فایل\u200cهای PDF. لطفاً دوباره تلاش کنید."});
    ASSERT_TRUE(page.message_card);
    EXPECT_EQ(page.message_card->label->text(), "در حال تولید کاور پرونده....");
}

TEST_F(FileCoverPageTest, NotReadyOrUnwritableClassesPrintNothing) {
    add_student("a", "x", "1", "7-1");
    add_student("b", "x", "2", "7-2");
    StudentFileCoverSheetMainWindow page;
    page.show();
    // Row 0 is 7-1, which is now ready, yet its click is still refused because 7-2 has no grade
    // and major.
    sql("UPDATE StudentsClassrooms SET grade_id = 7, major_id = 1 WHERE name = '7-1'");
    row_button(page.table, 0)->click();
    EXPECT_EQ(editors, 1);
    ASSERT_EQ(AlertDialog::answers().shown.size(), 1);
    EXPECT_TRUE(AlertDialog::answers().shown[0].contains("'7-2'"));
    EXPECT_FALSE(page.message_card);
    EXPECT_FALSE(page.file_cover_exporter);

    // The class's folder cannot be made (a file holds its name): an error card.
    sql("UPDATE StudentsClassrooms SET grade_id = 7, major_id = 1");
    // Opening a file for writing does not create its parent folders, so Downloads must exist
    // before the blocker.
    QDir().mkpath(download(""));
    QFile blocker(download("_پوشه_پرونده_دانش_آموزان_کلاس7-1"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    row_button(page.table, 0)->click();
    // The exporter's constructor throws when its folder cannot be made, so the page is left with
    // the error card and no exporter.
    EXPECT_FALSE(page.file_cover_exporter);
    ASSERT_TRUE(page.message_card);
    EXPECT_TRUE(page.message_card->label->text().startsWith("❌"))
        << page.message_card->label->text().toStdString();
}

}  // namespace
}  // namespace tavirel
