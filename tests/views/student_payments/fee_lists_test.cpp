#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <random>

#include "di/student_record_providers.h"
#include "fees_fixture.h"
#include "support/drawn_runs.h"
#include "support/exporter_run.h"
#include "support/failing_page_loads.h"
#include "support/latin_digits.h"
#include "support/long_names_school.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "support/printed_table.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/student_payment/student_payment_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/persian_title.h"
#include "views/student_payments/export/flat_payment_report_to_pdf.h"
#include "views/student_payments/export/payment_item_report_generator_to_pdf.h"
#include "views/student_payments/export/student_all_payments_report_to_pdf.h"
#include "views/student_payments/payment_item/payment_item_dialog.h"
#include "views/student_payments/payment_item/payment_item_view.h"
#include "views/student_payments/student_payment_manager_tab.h"
#include "views/student_payments/student_payment_view.h"

namespace tavirel {
namespace {

class FeeListsTest : public testing::FeesFixture {
protected:
    // Every column header after the first (ID) reads Persian.
    static void expect_persian_headers(QTableWidget* table) {
        for (int c = 1; c < table->columnCount(); ++c) {
            const QString text = table->horizontalHeaderItem(c) ? table->horizontalHeaderItem(c)->text() : "";
            EXPECT_TRUE(testing::reads_persian(text)) << c << ": " << text.toStdString();
        }
    }
};

TEST_F(FeeListsTest, FeeItemRowsDeletionAndReport) {
    const int ali = add_student("علی", "احمدی");
    add_student("سارا", "کریمی");
    const int fee = add_item("شهریه/پاییز", 1200000, "1403/07/01");
    add_item("کمک", 0, "", true);
    add_payment(ali, fee, 700000, "1403/07/10", "قسط <اول>");
    add_payment(ali, fee, 600000, "1403/08/10");

    PaymentItemView view;
    ASSERT_EQ(view.table->rowCount(), 2);
    expect_persian_headers(view.table);
    EXPECT_EQ(view.table->horizontalHeaderItem(0)->text(), "ID");
    EXPECT_EQ(row_texts(view.table, 0, 5),
              (QStringList{QString::number(fee), "شهریه/پاییز", "1,200,000", "1403/07/01", "خیر"}));
    EXPECT_EQ(row_texts(view.table, 1, 5).mid(2), (QStringList{"0", "-", "بله"}));

    // The item's report: payments grouped by payer, the remainder over
    // every student, under a cleaned file name.
    row_button(view.table, 0, "گزارش پرداخت\u200cهای این عنوان")->click();
    ASSERT_TRUE(view.generator);
    const QString path = downloads_file("گزارش پرداخت شهریه_پاییز.pdf");
    EXPECT_EQ(view.generator->output_path, path);
    ASSERT_TRUE(QFile::exists(path));
    const QString html = view.generator->_build_html();
    EXPECT_TRUE(html.contains("قسط &lt;اول&gt;"));
    EXPECT_TRUE(html.contains("<td>700000 تومان</td>"));
    // item, students, payments, paid, remaining = 2 * 1,200,000 - 1,300,000
    EXPECT_TRUE(html.contains("<td>1,200,000</td><td>2</td><td>2</td><td>1,300,000</td><td>1,100,000</td>"));
    const QString text = testing::pdf_plain_text(path);
    EXPECT_TRUE(text.contains("احمدی")) << text.toStdString();
    EXPECT_EQ(toasts.back(), "1 فایل PDF با موفقیت ذخیره شد.");

    ConfirmDialog::answers().queue(false);
    row_button(view.table, 0, "حذف")->click();
    EXPECT_EQ(count("PaymentItems"), 2);
    EXPECT_TRUE(ConfirmDialog::answers().shown.back().contains("«شهریه/پاییز»"));
    ConfirmDialog::answers().queue(true);
    row_button(view.table, 0, "حذف")->click();
    EXPECT_EQ(view.table->rowCount(), 1);
    EXPECT_EQ(count("StudentPayments"), 0);  // the item's payments went with it

    when_shown<PaymentItemDialog>([](PaymentItemDialog* d) {
        d->title_input->setText("اردو");
        d->amount_input->setText("300000");
        d->ok_btn->click();
    });
    view.add_btn->click();
    EXPECT_EQ(view.table->rowCount(), 2);
}

TEST_F(FeeListsTest, PaymentsListSearchAddAndDelete) {
    const int ali = add_student("علی", "احمدی");
    const int sara = add_student("سارا", "کریمی");
    const int fee = add_item("شهریه", 1200000);
    add_payment(ali, fee, 1200000);
    add_payment(sara, fee, 0, "");

    StudentPaymentView view;
    ASSERT_EQ(view.table->rowCount(), 2);
    expect_persian_headers(view.table);
    EXPECT_EQ(view.table->horizontalHeaderItem(0)->text(), "ID");
    EXPECT_EQ(row_texts(view.table, 0, 5).mid(1),
              (QStringList{"علی احمدی", "شهریه", "1,200,000", "1403/07/10"}));
    EXPECT_EQ(row_texts(view.table, 1, 5).mid(3), (QStringList{"0", "-"}));

    view.search_input->setText("کریم");
    EXPECT_TRUE(view.search_timer->isActive());
    view.search_button->click();
    ASSERT_EQ(view.table->rowCount(), 1);
    EXPECT_EQ(view.table->item(0, 1)->text(), "سارا کریمی");
    view.search_input->setText("   ");
    view.load_payments();
    EXPECT_EQ(view.table->rowCount(), 2);

    // Classes not ready: the reason, then the class dialog, and no payment dialog.
    int class_dialogs = 0;
    StudentPaymentView::classroom_dialog_opener() = [&] { ++class_dialogs; };
    view.add_btn->click();
    StudentPaymentView::classroom_dialog_opener() = {};
    EXPECT_EQ(class_dialogs, 1);
    EXPECT_TRUE(AlertDialog::answers().shown.back().contains("پایه یا رشته ندارد"));

    sql("UPDATE StudentsClassrooms SET grade_id = 10, major_id = 3");
    StudentPaymentDialog::student_picker() = [&](QWidget*) {
        return std::optional(std::vector<Student>{*get_student_viewmodel()->get_student_by_id(ali)});
    };
    when_shown<StudentPaymentDialog>([](StudentPaymentDialog* d) {
        d->amount_input->setText("50000");
        d->ok_btn->click();
    });
    view.add_btn->click();
    EXPECT_EQ(view.table->rowCount(), 3);

    ConfirmDialog::answers().queue(true);
    row_button(view.table, 0, "حذف")->click();
    EXPECT_EQ(view.table->rowCount(), 2);
    EXPECT_EQ(count("StudentPayments"), 2);
}

TEST_F(FeeListsTest, SummaryAndStatementReports) {
    const int ali = add_student("علی & رضا", "احمدی");
    const int fee = add_item("شهریه نیمسال اول سال تحصیلی", 1200000, "1403/07/01");  // 29 characters
    const int trip = add_item("اردو", 300000, "1403/09/01");
    add_payment(ali, fee, 700000, "1403/07/10", "قسط اول");
    add_payment(ali, fee, 800000, "1403/08/10");
    StudentPaymentView view;

    view.all_studends_summery_btn->click();
    ASSERT_TRUE(view.all_students_payments_summery_generator);
    const QString summary_path = downloads_file("گزارش پرداخت دانش آموزان.pdf");
    ASSERT_TRUE(QFile::exists(summary_path));
    const QString flat = view.all_students_payments_summery_generator->_build_html();
    EXPECT_TRUE(flat.contains("<td>1</td><td>علی &amp; رضا</td>"));
    EXPECT_TRUE(flat.contains("<td>3</td>"));  // two payments of one item and the unpaid trip
    EXPECT_FALSE(flat.contains("<td>4</td>"));
    EXPECT_TRUE(flat.contains("<td>شهریه نیمسال اول سال...</td>"));
    EXPECT_TRUE(flat.contains("<td>300,000</td><td>0</td><td>-</td>"));

    row_button(view.table, 0, "گزارش پرداخت‌های دانش‌آموز")->click();
    ASSERT_TRUE(view.student_payment_generator);
    const QString statement_path = downloads_file("علی & رضا_احمدی_payments_report.pdf");
    ASSERT_TRUE(QFile::exists(statement_path));
    const QString statement = view.student_payment_generator->_build_html();
    // Overpaid tuition: a negative remainder; the unpaid trip owes its whole amount.
    EXPECT_TRUE(statement.contains("<td>۱۲۰۰۰۰۰</td><td>۱۵۰۰۰۰۰</td><td>-۳۰۰۰۰۰</td>"))
        << statement.toStdString();
    EXPECT_TRUE(statement.contains("<td>اردو</td><td>۱۴۰۳/۰۹/۰۱</td><td>۰</td><td>-</td><td>-</td>"));
    EXPECT_TRUE(statement.contains("علی &amp; رضا"));
    const QString text = testing::pdf_plain_text(statement_path);
    EXPECT_TRUE(text.contains("جمع کل")) << text.toStdString();
    // No stored photo: the image element stays with an empty payload.
    EXPECT_TRUE(statement.contains(
        "<div class=\"student-photo\"><img src=\"data:image/jpeg;base64,\" alt=\"Student Photo\"></div>"));
    EXPECT_FALSE(testing::pdf_has_photo(statement_path));
    testing::keep_pdf(statement_path, "payments_statement");
    EXPECT_EQ(opened.opened().size(), 2u);
    (void)trip;
}

// Digits turn Persian before the text is escaped: an escape's own digits
// would print as text.
TEST_F(FeeListsTest, AStatementsClassNameWithAnApostrophePrintsAsTyped) {
    const int id = add_student("سارا", "احمدی", "7'1");
    add_payment(id, add_item("اردو", 300000), 100000, "1403/07/11");
    QDir().mkpath(downloads.filePath("Downloads"));
    StudentAllPaymentsReportToPDF e(*get_student_payment_viewmodel()->get_all_by_student(id), School{});
    const QString html = e._build_html();
    EXPECT_TRUE(html.contains(QStringLiteral("۷&#x27;۱"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("&#x۲۷;")));
    QSignalSpy spy(&e, &A4ReportExporter::finished);
    EXPECT_TRUE(spy.wait(90000));
}

TEST_F(FeeListsTest, AReportWhosePageDoesNotLoadWritesItsOwnLine) {
    struct Case {
        std::function<std::unique_ptr<A4ReportExporter>()> make;
        std::string line;
    };
    const Case cases[] = {
        {[] { return std::make_unique<FlatPaymentReportToPDF>(School{}, std::vector<json::Json>{}); },
         "❌ خطا در بارگذاری HTML گزارش پرداخت جدولی\n"},
        {[] {
             return std::make_unique<PaymentItemReportGeneratorToPDF>(School{}, "اردو", PaymentsByStudent{});
         },
         "❌ خطا در بارگذاری HTML برای گزارش پرداخت\u200cها\n"},
        {[] { return std::make_unique<StudentAllPaymentsReportToPDF>(json::Json::object(), School{}); },
         "❌ PDF generation failed\n"},
    };
    for (const Case& c : cases) {
        QStringList paths{"not run"};
        EXPECT_EQ(testing::standard_output_of_failed_load([&] {
                      const auto e = c.make();  // it starts as it is made
                      QSignalSpy spy(e.get(), &A4ReportExporter::finished);
                      ASSERT_TRUE(spy.wait(90000));
                      paths = spy[0][0].toStringList();
                  }),
                  c.line);
        EXPECT_EQ(paths, QStringList());
    }
}

// No page of a report is blank: not after one whose rows end just above the
// foot of its sheet. At these lengths each report ends there, where the
// page's bottom spacing would spill alone onto a further page.
TEST_F(FeeListsTest, NoPageOfAReportIsBlank) {
    const auto vm = get_student_payment_viewmodel();
    struct Case {
        const char* report;
        int rows;
        std::function<std::unique_ptr<A4ReportExporter>(int student, int fee)> make;
    };
    const Case cases[] = {
        {"fee item", 15,
         [&](int, int fee) {
             return std::make_unique<PaymentItemReportGeneratorToPDF>(
                 School{}, "شهریه", vm->group_payments_by_student(vm->get_by_payment_item(fee, 15, 1200000)));
         }},
        {"statement", 23,
         [&](int student, int) {
             return std::make_unique<StudentAllPaymentsReportToPDF>(*vm->get_all_by_student(student),
                                                                    School{});
         }},
        {"every student", 35,
         [&](int, int) {
             return std::make_unique<FlatPaymentReportToPDF>(School{}, vm->get_students_payments_summary());
         }},
    };
    QDir().mkpath(downloads.filePath("Downloads"));
    for (const Case& c : cases) {
        sql("DELETE FROM StudentPayments");
        sql("DELETE FROM PaymentItems");
        sql("DELETE FROM Students");
        // As many students, one payment each; the first pays as many times.
        const int fee = add_item("شهریه", 1200000);
        std::vector<int> ids;
        for (int i = 0; i < c.rows; ++i) {
            ids.push_back(add_student("دانش" + std::to_string(i), "آموز", "101", std::to_string(2000 + i)));
            add_payment(ids.back(), fee, 100000 + i, "1403/07/10", "قسط");
        }
        for (int i = 1; i < c.rows; ++i) add_payment(ids[0], fee, 1000 + i, "1403/07/11", "قسط");

        const auto e = c.make(ids[0], fee);  // it starts as it is made
        QSignalSpy spy(e.get(), &A4ReportExporter::finished);
        ASSERT_TRUE(spy.wait(90000)) << c.report;
        ASSERT_EQ(spy[0][0].toStringList(), QStringList{e->output_path}) << c.report;
        const int pages = testing::pdf_page_count(e->output_path);
        EXPECT_GT(pages, 0) << c.report;
        EXPECT_EQ(testing::pdf_blank_pages(e->output_path, pages), std::vector<int>{})
            << c.report << ", of " << pages << " pages";
        testing::keep_pdf(e->output_path, QString("payments_%1_rows").arg(c.rows));
    }
}

// A statement whose footer reaches the foot of its sheet keeps the
// footer's two lines together on the next, never split over two pages.
TEST_F(FeeListsTest, AStatementsFooterIsNotSplitOverTwoSheets) {
    const int fee = add_item("شهریه", 1200000);
    const int id = add_student("سارا", "احمدی");
    for (int i = 0; i < 24; ++i) add_payment(id, fee, 1000 + i, "1403/07/11", "قسط");
    QDir().mkpath(downloads.filePath("Downloads"));
    StudentAllPaymentsReportToPDF e(*get_student_payment_viewmodel()->get_all_by_student(id), School{});
    QSignalSpy spy(&e, &A4ReportExporter::finished);
    ASSERT_TRUE(spy.wait(90000));
    ASSERT_EQ(spy[0][0].toStringList(), QStringList{e.output_path});
    const int pages = testing::pdf_page_count(e.output_path);
    const QString last = testing::program_output(
        "pdftotext", {"-f", QString::number(pages), "-l", QString::number(pages), e.output_path, "-"});
    EXPECT_TRUE(last.contains("تاریخ چاپ گزارش") && last.contains("تاویرل")) << pages << " pages\n"
                                                                             << last.toStdString();
    testing::keep_pdf(e.output_path, "payments_statement_footer");
}

// The statement's rules are light (#ccc): a pixel darker than this is ink.
constexpr int statement_ink = 225;

// A statement of `payments` payments, spread over `items` fee items in
// turn, each noted «قسط» but the first, noted `first_note` when given.
class StatementFixture : public FeeListsTest {
protected:
    QString print_statement(int items, int payments, const std::string& first_note = {}) {
        return print(account(items, payments, first_note));
    }
    // The student's account as the view-model gives it.
    json::Json account(int items, int payments, const std::string& first_note = {}) {
        sql("DELETE FROM StudentPayments");
        sql("DELETE FROM PaymentItems");
        sql("DELETE FROM Students");
        std::vector<int> fees;
        for (int i = 0; i < items; ++i)
            fees.push_back(add_item("شهریه " + std::to_string(i + 1), 1200000 + 100000 * i,
                                    "1403/07/0" + std::to_string(1 + i)));
        const int id = add_student("سارا", "احمدی");
        for (int i = 0; i < payments; ++i)
            add_payment(id, fees[i % items], 100000 + i, "1403/07/11",
                        i == 0 && !first_note.empty() ? first_note : "قسط");
        return *get_student_payment_viewmodel()->get_all_by_student(id);
    }
    QString print(json::Json account) {
        QDir().mkpath(downloads.filePath("Downloads"));
        StudentAllPaymentsReportToPDF e(std::move(account), School{});
        QSignalSpy spy(&e, &A4ReportExporter::finished);
        EXPECT_TRUE(spy.wait(90000));
        return e.output_path;
    }
    // A right-to-left word as pdftotext reads it back: its letters reversed.
    static QString read_back(QString word) {
        std::reverse(word.begin(), word.end());
        return word;
    }
    // The sheets on which a table's heading row (known by «عنوان») has
    // nothing under it but the words of the heading rows.
    static std::vector<int> headings_ending_a_sheet(const std::vector<testing::PdfWord>& words) {
        QStringList heading_words;
        for (const QString& w :
             QStringLiteral("عنوان آیتم تاریخ سررسید مبلغ پرداختی پرداخت یادداشت کل قابل جمع پرداخت\u200cشده")
                 .split(QLatin1Char(' ')))
            heading_words << read_back(w);
        std::vector<int> pages;
        for (const auto& heading : words)
            if (heading.text == read_back("عنوان") &&
                std::none_of(words.begin(), words.end(), [&](const testing::PdfWord& w) {
                    return w.page == heading.page && w.box.top() > heading.box.bottom() &&
                           !heading_words.contains(w.text);
                }))
                pages.push_back(heading.page);
        return pages;
    }
};

// Wherever the payments bring the summary's heading row to the foot of a
// sheet, it stands there only with its first row under it; else the two
// begin the next sheet, at its top. Every row is whole, closed by its
// rules, and a table that goes on meets its repeated heading there. The
// payments move the summary down a row at a time across the foot of the
// first sheet, the last of them to where the payments end on it.
TEST_F(StatementFixture, TheSummaryHeadingGoesOnWithItsFirstRow) {
    for (const int items : {2, 5, 8})
        for (int payments = 26; payments <= 31; ++payments) {
            SCOPED_TRACE(::testing::Message() << items << " items, " << payments << " payments");
            const QString path = print_statement(items, payments);
            testing::keep_pdf(path, QString("payments_statement_summary_%1_%2").arg(items).arg(payments));
            const auto words = testing::pdf_words(path);
            EXPECT_EQ(headings_ending_a_sheet(words), std::vector<int>{});
            const int pages = testing::pdf_page_count(path);
            ASSERT_EQ(pages, 2);
            for (int page = 1; page <= pages; ++page)
                EXPECT_EQ(testing::pdf_page_open_rules(path, page, statement_ink), std::vector<double>{})
                    << "page " << page;
            // The second sheet begins with the summary, or the rest of it,
            // under its heading, at its top: 10mm, 28pt, down, the heading's
            // words a few points below the table's rule.
            double top = 1e9;
            for (const auto& w : words)
                if (w.page == 2) top = std::min(top, w.box.top());
            EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const auto& w) {
                return w.page == 2 && w.text == read_back("عنوان") && w.box.top() < top + 1;
            }));
            EXPECT_LT(top, 28.35 + 10);
            EXPECT_EQ(testing::pdf_page_heading_joins(path, 2, statement_ink), std::vector<std::string>{});
        }
}

// Statements whose totals row ends near the foot of the first sheet, a
// payment at a time across it, read back sheet by sheet: the footer stands
// whole, only on the sheet of the totals (their due, ۲۵۰۰۰۰۰, printed
// nowhere else), which go on with it under their repeated heading where
// the two do not fit; every table is closed, and no sheet is blank.
TEST_F(StatementFixture, TheFooterStandsOnlyWithTheTotals) {
    for (int payments = 21; payments <= 26; ++payments) {
        SCOPED_TRACE(::testing::Message() << payments << " payments");
        const QString path = print_statement(2, payments);
        testing::keep_pdf(path, QString("payments_statement_footer_%1").arg(payments));
        EXPECT_EQ(testing::pdf_footer_faults(path, read_back("چاپ"), read_back("تاویرل"), "۲۵۰۰۰۰۰",
                                             read_back("عنوان"), statement_ink),
                  std::vector<std::string>{});
    }
}

// A summary that lists no fee item is its totals row alone, which keeps
// the footer's room under it: moved across the foot of the first sheet a
// payment at a time, the footer stands whole with the totals, under their
// heading, and on no sheet alone.
TEST_F(StatementFixture, TheFooterStandsWithTheTotalsOfASummaryOfNoFeeItem) {
    for (int payments = 21; payments <= 28; ++payments) {
        SCOPED_TRACE(::testing::Message() << payments << " payments");
        json::Json listed = account(2, payments);
        listed["summary"] = json::Json::object();
        const QString path = print(std::move(listed));
        testing::keep_pdf(path, QString("payments_statement_no_item_%1").arg(payments));
        EXPECT_EQ(testing::pdf_footer_faults(path, read_back("چاپ"), read_back("تاویرل"), "۲۵۰۰۰۰۰",
                                             read_back("عنوان"), statement_ink),
                  std::vector<std::string>{});
        EXPECT_EQ(headings_ending_a_sheet(testing::pdf_words(path)), std::vector<int>{});
    }
}

// A first payment whose note takes most of a sheet does not fit under the
// header: the payments' heading row goes on with it to the next sheet,
// rather than end the first alone. One whose note is longer than a sheet
// breaks wherever it begins, so it begins under the header all the same.
TEST_F(StatementFixture, ThePaymentsHeadingGoesOnWithItsFirstRow) {
    const struct { int words, heading_page; } cases[] = {{640, 2}, {1000, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "a note of " << c.words << " words");
        std::string note;
        for (int i = 0; i < c.words; ++i) note += "توضیح ";
        const QString path = print_statement(2, 1, note);
        testing::keep_pdf(path, QString("payments_statement_first_note_%1").arg(c.words));
        const auto words = testing::pdf_words(path);
        EXPECT_EQ(headings_ending_a_sheet(words), std::vector<int>{});
        const auto heading = std::find_if(words.begin(), words.end(),
                                          [](const auto& w) { return w.text == read_back("عنوان"); });
        ASSERT_NE(heading, words.end());
        EXPECT_EQ(heading->page, c.heading_page);
    }
}

// A payment whose note is longer than a sheet, of a fee item whose title
// takes a few lines, moved down the first sheet a payment at a time: its
// title, dates and amount go on below the payments' heading repeated on the
// next sheet, none over it at the sheet's very top, and its date of payment
// is printed once.
TEST_F(StatementFixture, APaymentTallerThanASheetGoesOnBelowTheRepeatedHeading) {
    std::string note;
    for (int i = 0; i < 1600; ++i) note += "توضیح ";
    QDir().mkpath(downloads.filePath("Downloads"));
    for (int before = 24; before <= 31; ++before) {
        SCOPED_TRACE(::testing::Message() << before << " payments before it");
        sql("DELETE FROM StudentPayments");
        sql("DELETE FROM PaymentItems");
        sql("DELETE FROM Students");
        const int id = add_student("سارا", "احمدی");
        const int fee = add_item("شهریه", 1200000, "1403/07/01");
        const int books =
            add_item("کتاب و لوازم‌التحریر و اردوی علمی فرهنگی", 900000,
                     "1403/07/02");
        for (int i = 0; i < before; ++i) add_payment(id, fee, 100000 + i, "1403/07/11", "قسط");
        add_payment(id, books, 777777, "1403/07/12", note);
        for (int i = 0; i < 3; ++i) add_payment(id, fee, 200000 + i, "1403/07/13", "قسط");
        StudentAllPaymentsReportToPDF e(*get_student_payment_viewmodel()->get_all_by_student(id), School{});
        QSignalSpy spy(&e, &A4ReportExporter::finished);
        ASSERT_TRUE(spy.wait(90000));
        testing::keep_pdf(e.output_path, QString("payments_statement_tall_note_%1").arg(before));
        EXPECT_GT(testing::pdf_page_count(e.output_path), 2);
        EXPECT_EQ(testing::pdf_heading_faults(e.output_path, read_back("سررسید"), statement_ink),
                  std::vector<std::string>{});
        const auto words = testing::pdf_words(e.output_path);
        EXPECT_EQ(
            std::count_if(words.begin(), words.end(), [](const auto& w) { return w.text == "۱۴۰۳/۰۷/۱۲"; }),
            1);
    }
}

// The tables the payment papers plan print at the widths their plan sets
// their cells' lines in, within a pixel: the statement's payments, one of
// a note longer than a sheet, and its summary, and the fee item report's
// payments and summary.
TEST_F(StatementFixture, PlannedTablesPrintAtTheirPlannedWidths) {
    using Widths = std::vector<std::vector<double>>;
    std::string note;
    for (int i = 0; i < 1200; ++i) note += "توضیح ";
    const json::Json statement = account(2, 12, note);
    StudentAllPaymentsReportToPDF e(statement, School{});
    QSignalSpy spy(&e, &A4ReportExporter::finished);
    ASSERT_TRUE(spy.wait(90000));
    testing::keep_pdf(e.output_path, "payments_statement_widths");
    const Widths planned = testing::planned_column_widths(e._build_html()),
                 printed = testing::pdf_printed_column_widths(e.output_path, statement_ink);
    EXPECT_EQ(planned.size(), 2u);
    EXPECT_EQ(testing::widths_not_among(planned, printed), Widths{});
    EXPECT_EQ(testing::widths_not_among(printed, planned), Widths{});

    const auto vm = get_student_payment_viewmodel();
    sql("DELETE FROM StudentPayments");
    const int fee = add_item("شهریه", 1200000);
    for (int i = 0; i < 5; ++i)
        add_payment(add_student("دانش" + std::to_string(i), "آموز", "101", std::to_string(2000 + i)), fee,
                    100000 + i, "1403/07/10", "قسط");
    PaymentItemReportGeneratorToPDF item(
        School{}, "شهریه", vm->group_payments_by_student(vm->get_by_payment_item(fee, 5, 1200000)));
    QSignalSpy item_spy(&item, &A4ReportExporter::finished);
    ASSERT_TRUE(item_spy.wait(90000));
    testing::keep_pdf(item.output_path, "payments_fee_item_widths");
    const Widths tables = testing::planned_column_widths(item._build_html());
    EXPECT_EQ(tables.size(), 2u);
    EXPECT_EQ(testing::widths_not_among(tables,
                                        testing::pdf_printed_column_widths(item.output_path, statement_ink)),
              Widths{});
}

// Fee item reports whose summary falls near the foot of the first sheet:
// the payers move it down a row at a time, the last payer's note a line
// at a time. Read back sheet by sheet, the summary's heading row (known by
// «تعداد») stands on a sheet only with its row under it, and at the top of
// a sheet that it begins; every table is closed, and no sheet is blank.
TEST_F(FeeListsTest, TheFeeItemSummaryHeadingGoesOnWithItsRow) {
    const auto vm = get_student_payment_viewmodel();
    QDir().mkpath(downloads.filePath("Downloads"));
    for (int payers = 29; payers <= 32; ++payers)
        for (const int note_words : {0, 6, 12, 24}) {
            SCOPED_TRACE(::testing::Message() << payers << " payers, a note of " << note_words << " words");
            sql("DELETE FROM StudentPayments");
            sql("DELETE FROM PaymentItems");
            sql("DELETE FROM Students");
            const int fee = add_item("شهریه", 1200000);
            std::string note;
            for (int i = 0; i < note_words; ++i) note += "توضیح ";
            for (int i = 0; i < payers; ++i)
                add_payment(add_student("دانش" + std::to_string(i), "آموز", "101", std::to_string(2000 + i)),
                            fee, 100000 + i, "1403/07/10", i + 1 == payers ? note : "قسط");
            PaymentItemReportGeneratorToPDF e(
                School{}, "شهریه",
                vm->group_payments_by_student(vm->get_by_payment_item(fee, payers, 1200000)));
            QSignalSpy spy(&e, &A4ReportExporter::finished);
            ASSERT_TRUE(spy.wait(90000));
            testing::keep_pdf(e.output_path,
                              QString("payments_fee_item_summary_%1_%2").arg(payers).arg(note_words));
            const auto words = testing::pdf_words(e.output_path);
            const int pages = testing::pdf_page_count(e.output_path);
            EXPECT_EQ(testing::pdf_blank_pages(e.output_path, pages), std::vector<int>{});
            for (int page = 1; page <= pages; ++page)
                EXPECT_EQ(testing::pdf_page_open_rules(e.output_path, page, statement_ink),
                          std::vector<double>{})
                    << "page " << page;
            for (const auto& heading : words) {
                if (heading.text != QStringLiteral("دادعت")) continue;
                EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                                        [&](const testing::PdfWord& w) {
                                            return w.page == heading.page &&
                                                   w.box.top() > heading.box.bottom();
                                        }))
                    << "page " << heading.page << " ends with the summary's heading";
                const bool begins = std::none_of(words.begin(), words.end(), [&](const testing::PdfWord& w) {
                    return w.page == heading.page && w.box.bottom() < heading.box.top();
                });
                // The sheet's top is 10mm, 28pt, down; the heading's words
                // stand a few points below the table's rule.
                if (begins) {
                    EXPECT_LT(heading.box.top(), 28.35 + 10) << "page " << heading.page;
                }
            }
        }
}

// Long compound names in the fee item's report and the all-students
// summary, their notes squeezing the name columns: read back from the
// page, each name goes on to a further line only at a blank or after a
// non-joiner, the one typed without them only where its letters part;
// every letter printed once, in its place. Left to itself, the page would
// break the longest between two joined letters («…کرم» / «انی»).
TEST_F(FeeListsTest, LongNamesGoOnOnlyAtTheirSeams) {
    const std::vector<std::string> first_names = {"سیدمحمدمهدی", "فاطمه‌زهرا", "علی", "امیرحسین"};
    const std::vector<std::string> fathers = {"غلامرضا", "عبدالحسین", "حسن"};
    const auto& last_names = testing::long_compound_names();
    std::string note;
    for (int i = 0; i < 3; ++i) note += "قسط دوم با چک بانکی، تحویل به دفتر مدرسه و ثبت در پرونده ";
    PaymentsByStudent grouped;
    std::vector<json::Json> summary;
    QStringList first_cells, last_cells, father_cells;
    for (std::size_t i = 0; i < 2 * last_names.size(); ++i) {
        const std::string first = first_names[i % first_names.size()],
                          last = last_names[i % last_names.size()], father = fathers[i % fathers.size()];
        json::Json payment = {{"paid_amount", 1200000}, {"paid_at", "1403/07/10"}, {"note", note}};
        grouped.grouped.push_back({first, last, father, {payment}});
        summary.push_back(
            {{"student",
              {{"name", first},
               {"last_name", last},
               {"code", std::to_string(2000 + i)},
               {"classroom_name", "101"},
               {"id", static_cast<int>(i + 1)}}},
             {"payments", json::Json::array({{{"payment_item", {{"title", "شهریه"}, {"amount", 1200000}}},
                                              {"payment", payment}}})}});
        first_cells << QString::fromStdString(first);
        last_cells << QString::fromStdString(last);
        father_cells << QString::fromStdString(father);
    }
    struct Column {
        std::size_t at;  // from the left
        QString heading;
        const QStringList* cells;
    };
    struct Case {
        const char* what;
        std::function<std::unique_ptr<A4ReportExporter>()> make;
        std::size_t columns;
        std::vector<Column> names;
    };
    const Case cases[] = {
        {"fee item",
         [&] { return std::make_unique<PaymentItemReportGeneratorToPDF>(School{}, "شهریه", grouped); },
         7,
         {{5, "نام", &first_cells}, {4, "نام خانوادگی", &last_cells}, {3, "نام پدر", &father_cells}}},
        {"every student",
         [&] { return std::make_unique<FlatPaymentReportToPDF>(School{}, summary); },
         10,
         {{8, "نام", &first_cells}, {7, "نام خانوادگی", &last_cells}}},
    };
    QDir().mkpath(downloads.filePath("Downloads"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto e = c.make();  // it starts as it is made
        QSignalSpy spy(e.get(), &A4ReportExporter::finished);
        ASSERT_TRUE(spy.wait(90000));
        ASSERT_EQ(spy[0][0].toStringList(), QStringList{e->output_path});
        const QString path = e->output_path;
        testing::keep_pdf(path, QStringLiteral("payments_long_names_") + QString(c.what).replace(' ', '_'));
        std::vector<testing::NameColumn> columns;
        for (const Column& column : c.names)
            columns.push_back(
                {column.at, column.heading, testing::PrintedNames(*column.cells, testing::too_long_names())});
        EXPECT_GT(testing::pdf_page_count(path), 1);
        testing::read_name_columns(path, c.columns, columns, statement_ink);
    }
}

// The all-students summary of a class of long names, one of its notes
// long: its name columns are shared out on every seam their names may go on
// at, so the note keeps its room and the list its sheets. Read as one name
// since «صادق» is known, «میرمحمدصادقی» would keep its column 9 px wider
// and move the note's row whole to a third sheet.
TEST_F(FeeListsTest, ALongNoteAmongLongNamesTakesNoFurtherSheet) {
    const char* const words[] = {"تماس",  "با",     "ولی",    "دانش‌آموز",
                                 "و",     "پیگیری", "علت",    "غیبت",
                                 "در",    "دفتر",   "مدرسه",  "ثبت",
                                 "شد",    "قسط",    "دوم",    "چک",
                                 "بانکی", "تحویل",  "پرونده", "مالی"};
    const auto note_of = [&](qsizetype letters) {
        std::mt19937 random(7);
        QString note = QStringLiteral("آغاز");
        while (note.size() < letters) note += QLatin1Char(' ') + QString::fromUtf8(words[random() % 20]);
        return note.left(letters).toStdString();
    };
    struct Case {
        std::size_t row;
        qsizetype letters;
    };
    QDir().mkpath(downloads.filePath("Downloads"));
    for (const Case& c : {Case{8, 1050}, Case{0, 1400}, Case{0, 1500}}) {
        SCOPED_TRACE(std::to_string(c.letters) + " letters in row " + std::to_string(c.row));
        std::vector<json::Json> summary;
        for (std::size_t i = 0; i < 16; ++i) {
            const testing::LongName n = testing::long_name(i);
            const json::Json payment = {{"paid_amount", 1200000},
                                        {"paid_at", "1403/07/10"},
                                        {"note", i == c.row ? note_of(c.letters) : std::string("بیماری")}};
            summary.push_back(
                {{"student",
                  {{"name", n.first},
                   {"last_name", n.last},
                   {"code", std::to_string(2000 + i)},
                   {"classroom_name", "101"},
                   {"id", static_cast<int>(i + 1)}}},
                 {"payments", json::Json::array({{{"payment_item", {{"title", "شهریه"}, {"amount", 1200000}}},
                                                  {"payment", payment}}})}});
        }
        FlatPaymentReportToPDF e(School{}, summary);
        QSignalSpy spy(&e, &A4ReportExporter::finished);
        ASSERT_TRUE(spy.wait(90000));
        ASSERT_EQ(spy[0][0].toStringList(), QStringList{e.output_path});
        EXPECT_EQ(testing::pdf_page_count(e.output_path), 2);
    }
}

// Names typed without their non-joiners in the all-students summary at
// full size, beside an address that no line of its column can part: read
// back from the page, each goes on to a further line only where its parts
// meet, every line whole parts. Broken only where its letters part, a name
// would go on inside a part («…زادهفر» / «اهانی…», «…پورگر» / «مساری…»).
TEST_F(FeeListsTest, ANameTypedWithoutItsNonJoinersGoesOnWhereItsPartsMeet) {
    const QStringList parts = {QStringLiteral("عبدالرحیم|پور|گرمساری|ایوانکیان"),
                               QStringLiteral("غلامحسین|عبدالرضا|محمدعلی|اصغری"),
                               QStringLiteral("محمدعلی|زاده|فراهانی|اراکی|تفرشی")};
    const int fee = add_item("شهریه", 1200000);
    QStringList names;  // as the summary orders them
    for (const QString& name : parts) {
        names << QString(name).remove(QLatin1Char('|'));
        add_payment(add_student("علی", names.back().toStdString()), fee, 1200000, "1403/07/10",
                    "www.madresehsaadimashhad.ir");
    }
    QDir().mkpath(downloads.filePath("Downloads"));
    FlatPaymentReportToPDF e(School{}, get_student_payment_viewmodel()->get_students_payments_summary());
    QSignalSpy spy(&e, &A4ReportExporter::finished);
    ASSERT_TRUE(spy.wait(90000));
    ASSERT_EQ(spy[0][0].toStringList(), QStringList{e.output_path});
    testing::keep_pdf(e.output_path, QStringLiteral("payments_run_together_names"));
    std::vector<testing::NameColumn> columns = {
        {7, QStringLiteral("نام خانوادگی"), testing::PrintedNames(names, parts)}};
    testing::read_name_columns(e.output_path, 10, columns, statement_ink);
}

// No payment paper's table is wider than its sheet: the engine would print
// the whole page smaller to fit one (names typed without their non-joiners
// beside an address in the note), and the summary's room planned under the
// payments with it. The widest words take break chances instead, Latin ones
// too (an e-mail address for a name, a Latin father's name, a web address
// in the note: without chances they would print the all-students summary at
// 0.73), and each paper prints at its size, read from its title's «گزارش»
// against the same paper of plain rows.
TEST_F(FeeListsTest, NoPaymentTableIsWiderThanItsSheet) {
    QDir().mkpath(downloads.filePath("Downloads"));
    struct Names {
        std::string first, last, father, note, title;
    };
    const Names plain{"علی", "احمدی", "حسن", "قسط", "شهریه"};
    const Names wide{"سیدمحمدمهدی", "شریعتمداریخراسانیمشهدینژادیان", "غلامحسینعبدالرضامحمدعلیاصغری",
                     "www.madresehsaadimashhad.ir",
                     "شهریه‌ثبت‌نام‌اردوی‌تابستانی"};
    const Names latin{"alireza", "rezaei.alireza.family1405@example.com",
                      "gholamhosseinabdolrahimmohammadali",
                      "https://madreseh-shahid.example.ir/gavahi/1405/08/12/4200077-pezeshki.pdf", "شهریه"};
    const auto print = [&](const Names& n, const std::string& paper) {
        sql("DELETE FROM StudentPayments");
        sql("DELETE FROM PaymentItems");
        sql("DELETE FROM Students");
        const int fee = add_item(n.title, 1200000);
        const int student = add_student(n.first, n.last);
        sql("UPDATE Students SET fathers_name = ?", {n.father});
        add_payment(student, fee, 100000, "1403/07/10", n.note);
        const auto vm = get_student_payment_viewmodel();
        std::unique_ptr<A4ReportExporter> e;
        if (paper == "fee item")
            e = std::make_unique<PaymentItemReportGeneratorToPDF>(
                School{}, QString::fromStdString(n.title),
                vm->group_payments_by_student(vm->get_by_payment_item(fee, 1, 1200000)));
        else if (paper == "every student")
            e = std::make_unique<FlatPaymentReportToPDF>(School{}, vm->get_students_payments_summary());
        else
            e = std::make_unique<StudentAllPaymentsReportToPDF>(*vm->get_all_by_student(student), School{});
        QSignalSpy spy(e.get(), &A4ReportExporter::finished);
        EXPECT_TRUE(spy.wait(90000));
        const QString path = downloads.filePath(
            QString::fromStdString("Downloads/" + paper + "_" + (&n == &plain ? "plain" : n.first) + ".pdf"));
        QFile::remove(path);
        QFile::rename(e->output_path, path);
        return path;
    };
    const auto title_width = [](const QString& path) {
        for (const auto& w : testing::pdf_words(path))
            if (w.page == 1 && w.text == QStringLiteral("شرازگ")) return w.box.width();
        return 0.0;
    };
    for (const std::string paper : {"fee item", "every student", "statement"}) {
        SCOPED_TRACE(paper);
        const double planned = title_width(print(plain, paper));
        ASSERT_GT(planned, 0);
        for (const Names* names : {&wide, &latin}) {
            SCOPED_TRACE(names->first);
            const QString path = print(*names, paper);
            testing::keep_pdf(path,
                              QString::fromStdString(names == &latin ? "payments_latin_" : "payments_wide_") +
                                  QString::fromStdString(paper).replace(' ', '_'));
            EXPECT_NEAR(title_width(path) / planned, 1, 0.002);
        }
    }
}

// An amount is one number wherever its table takes break chances: beside
// a name typed without its non-joiners, a Latin father's name and a long
// code in the note, each paper's amounts stand whole in its page, with no
// chance among their digits, and read back whole. With chances among its
// digits, the fee item report would part «999999999999999» over two lines,
// two numbers to a reader.
TEST_F(FeeListsTest, AnAmountIsOneNumber) {
    const int fee = add_item("شهریه", 1200000);
    const int student = add_student("سیدمحمدمهدی", "شریعتمداریخراسانیمشهدینژادیان");
    sql("UPDATE Students SET fathers_name = ?", {std::string("gholamhosseinabdolrahimmohammadali")});
    add_payment(student, fee, 999999999999999LL, "1403/07/10", "MADRESEHSHAHIDBEHESHTIKARAJ14050812");
    const auto vm = get_student_payment_viewmodel();
    const auto digits = [](const QString& text) {
        return testing::latin_digits(text).remove(QRegularExpression(QStringLiteral("[^0-9,]")));
    };
    // Each paper starts as it is made; its page and the amount as it sets it.
    const auto check = [&](const char* what, A4ReportExporter& e, const std::function<QString()>& html,
                           const QString& amount) {
        SCOPED_TRACE(what);
        QSignalSpy spy(&e, &A4ReportExporter::finished);
        ASSERT_TRUE(spy.wait(90000));
        ASSERT_EQ(spy[0][0].toStringList(), QStringList{e.output_path});
        testing::keep_pdf(e.output_path,
                          QStringLiteral("payments_amount_") + QString(what).replace(' ', '_'));
        EXPECT_TRUE(html().contains(amount));
        const auto words = testing::pdf_words(e.output_path);
        EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                                [&](const testing::PdfWord& w) { return digits(w.text) == digits(amount); }));
    };
    {
        PaymentItemReportGeneratorToPDF e(
            School{}, "شهریه", vm->group_payments_by_student(vm->get_by_payment_item(fee, 1, 1200000)));
        check(
            "fee item", e, [&] { return e._build_html(); }, QStringLiteral("999999999999999"));
    }
    {
        FlatPaymentReportToPDF e(School{}, vm->get_students_payments_summary());
        check(
            "every student", e, [&] { return e._build_html(); }, QStringLiteral("999,999,999,999,999"));
    }
    {
        StudentAllPaymentsReportToPDF e(*vm->get_all_by_student(student), School{});
        check(
            "statement", e, [&] { return e._build_html(); }, QStringLiteral("۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹"));
    }
}

// Where a statement's tables and the summary of every student are too wide
// for their sheet (Latin titles, dates and notes that part only between
// their letters), their cells narrow, and an amount of eighteen digits
// still stands whole in each: the payments, the statement's totals and the
// summary's amounts. A cell of an amount taken as plain text would part its
// digits at the cap the table fits at.
TEST_F(FeeListsTest, AnAmountStandsWholeWhereItsTableNarrows) {
    const std::string latin = "MADRESEHSHAHIDBEHESHTIKARAJSABTENAMTABESTANI";
    const int due = add_item("A" + latin, 999999999999999999LL, latin);
    const int paid = add_item("B" + latin, 1, latin);
    const int student = add_student("علی", "احمدی");
    add_payment(student, paid, 999999999999999999LL, latin, latin);
    (void)due;
    const auto vm = get_student_payment_viewmodel();
    // Eighteen digits, the remainder's «999999999999999998» as well.
    const QString amount = QStringLiteral("999999999999999999");
    const auto check = [&](const char* what, A4ReportExporter& e, int least) {
        SCOPED_TRACE(what);
        QSignalSpy spy(&e, &A4ReportExporter::finished);
        ASSERT_TRUE(spy.wait(90000));
        ASSERT_EQ(spy[0][0].toStringList(), QStringList{e.output_path});
        testing::keep_pdf(e.output_path,
                          QStringLiteral("payments_narrowed_") + QString(what).replace(' ', '_'));
        int whole = 0;
        for (const testing::PdfWord& w : testing::pdf_words(e.output_path)) {
            const QString read = testing::digits_of(w.text);
            if (read.count(QLatin1Char('9')) < 3) continue;
            EXPECT_EQ(read.size(), amount.size()) << w.text.toStdString();
            whole += read.size() == amount.size();
        }
        EXPECT_GE(whole, least);
    };
    {
        StudentAllPaymentsReportToPDF e(*vm->get_all_by_student(student), School{});
        // The payment, the item's due, the other's payment and both totals.
        check("statement", e, 5);
    }
    {
        FlatPaymentReportToPDF e(School{}, vm->get_students_payments_summary());
        check("every student", e, 1);
    }
}

// The summaries print the cells their plan fitted: amounts of eighteen
// digits, the statement's in Persian digits without grouping marks, each
// bare in its cell, one number with no chance among its digits, as the
// plan measured it. Cells set afresh from their texts would print the
// statement's amounts as inline blocks parted between the numbers their
// digits hold, set otherwise than planned.
TEST_F(FeeListsTest, TheSummariesPrintTheCellsTheirPlanFitted) {
    const int fee = add_item("شهریه", 999999999999999999LL);
    const int student = add_student("علی", "احمدی");
    add_payment(student, fee, 999999999999999998LL, "1403/07/10", "قسط");
    const auto vm = get_student_payment_viewmodel();
    StudentAllPaymentsReportToPDF statement(*vm->get_all_by_student(student), School{});
    QSignalSpy statement_done(&statement, &A4ReportExporter::finished);
    PaymentItemReportGeneratorToPDF item(School{}, "شهریه",
                                         vm->group_payments_by_student(vm->get_by_payment_item(fee, 1, 1)));
    QSignalSpy item_done(&item, &A4ReportExporter::finished);
    for (QSignalSpy* done : {&statement_done, &item_done}) {
        if (done->isEmpty()) {
            ASSERT_TRUE(done->wait(90000));
        }
    }
    const struct {
        const char* name;
        QString html;
        int amounts;  // the summary's
    } papers[] = {
        // The item's due, paid and rest, and the totals'.
        {"statement", statement._build_html(), 6},
        {"fee item", item._build_html(), 5},
    };
    static const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"));
    static const QRegularExpression amount(QStringLiteral("^-?[0-9۰-۹,٬]+$"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.name);
        // The body of the page's last table.
        const QString summary = paper.html.mid(paper.html.lastIndexOf(QStringLiteral("<table")));
        int amounts = 0;
        for (const auto& m : cell.globalMatch(summary.mid(summary.indexOf(QStringLiteral("<tbody>"))))) {
            const QString text = m.captured(1).remove(tag).remove(QChar(0x200B));
            if (!amount.match(text).hasMatch()) continue;
            ++amounts;
            EXPECT_EQ(m.captured(1).toStdString(), text.toStdString());
        }
        EXPECT_EQ(amounts, paper.amounts);
    }
}

// Runs of names typed together in the notes of a student's payments, each
// seam of theirs between two letters that join, in tables that other cells
// no chance parts narrow: each paper's fit parts most runs at their seams,
// and wherever a run's line goes on its letters are drawn as the run
// printed whole draws them (expect_runs_drawn_whole). At a chance its line
// does not take, a run prints the two letters apart, each in the form that
// ends a word. The fee item report and the all-students summary of a
// student whose names were typed in Latin letters without blanks; the
// statement of one whose item, its due and the payments' dates were typed
// as the bank's reference, beside amounts of eighteen digits: its five
// columns hold the runs whole else.
TEST_F(FeeListsTest, ANotesRunIsDrawnJoinedWhereItsLineGoesOn) {
    const QStringList runs = testing::runs_joined_at_seams();
    struct Typed {
        std::string title, due, paid_at;
        long long amount;
    };
    const Typed plain{"شهریه", "1403/07/01", "1403/07/10", 1200000};
    const std::string reference = "MADRESEHSHAHIDBEHESHTIKARAJSABTENAM";
    const Typed referenced{reference, reference, reference, 999999999999999999LL};
    const auto vm = get_student_payment_viewmodel();
    // A paper, which starts as it is made, and its page.
    using Made = std::pair<std::unique_ptr<A4ReportExporter>, QString>;
    const auto made = [](auto paper) {
        QString html = paper->_build_html();
        return Made(std::move(paper), html);
    };
    struct Paper {
        const char* what;
        const Typed& typed;
        std::function<Made(int fee, int student, const Typed&)> make;
    };
    const Paper papers[] = {
        {"fee_item", plain,
         [&](int fee, int, const Typed& t) {
             return made(std::make_unique<PaymentItemReportGeneratorToPDF>(
                 School{}, QString::fromStdString(t.title),
                 vm->group_payments_by_student(vm->get_by_payment_item(fee, 1, t.amount))));
         }},
        {"every_student", plain,
         [&](int, int, const Typed&) {
             return made(
                 std::make_unique<FlatPaymentReportToPDF>(School{}, vm->get_students_payments_summary()));
         }},
        {"statement", referenced,
         [&](int, int student, const Typed&) {
             return made(
                 std::make_unique<StudentAllPaymentsReportToPDF>(*vm->get_all_by_student(student), School{}));
         }},
    };
    QDir().mkpath(downloads.filePath("Downloads"));
    for (const Paper& paper : papers) {
        SCOPED_TRACE(paper.what);
        sql("DELETE FROM StudentPayments");
        sql("DELETE FROM PaymentItems");
        sql("DELETE FROM Students");
        const Typed& t = paper.typed;
        const int fee = add_item(t.title, t.amount, t.due);
        const int student = add_student("mohammadalireza", "shariatmadarikhorasanimashhadi");
        sql("UPDATE Students SET fathers_name = ?", {std::string("gholamhosseinabdolrahimmohammadali")});
        for (const QString& run : runs)
            add_payment(student, fee, t.amount, t.paid_at, (run + QStringLiteral(" به صندوق")).toStdString());
        const auto [e, html] = paper.make(fee, student, t);
        QSignalSpy spy(e.get(), &A4ReportExporter::finished);
        ASSERT_TRUE(spy.wait(90000));
        ASSERT_EQ(spy[0][0].toStringList(), QStringList{e->output_path});
        const QString what = QLatin1String(paper.what);
        testing::keep_pdf(e->output_path, QStringLiteral("payments_notes_runs_") + what);
        testing::expect_runs_drawn_whole(html, e->output_path, runs,
                                         downloads.filePath(QStringLiteral("whole_") + what + ".pdf"),
                                         statement_ink);
        // Most runs are wider than the cap: the fit parts them.
        EXPECT_GT(2 * testing::runs_parted(html, runs), runs.size());
    }
}

TEST_F(FeeListsTest, ThePageBuildsEachTabOnce) {
    HeaderBar header(QStringLiteral("صفحه اصلی"), QString(), QStringLiteral("خروج"), [] {});
    HeaderBarManager::set_header(&header);
    add_item("شهریه", 1000);
    {
        StudentPymentManagerTab page;
        EXPECT_EQ(header.title_label->text(), "مدیریت مالی");
        ASSERT_TRUE(page.message_card);
        EXPECT_FALSE(page.message_card->close_btn);
        EXPECT_TRUE(page.loaded_tabs[0]);
        EXPECT_FALSE(page.loaded_tabs[1]);
        auto* items = page.tab_containers[0]->findChild<PaymentItemView*>();
        ASSERT_TRUE(items);
        EXPECT_EQ(items->table->rowCount(), 1);

        page.tabs->setCurrentIndex(1);
        auto* payments = page.tab_containers[1]->findChild<StudentPaymentView*>();
        ASSERT_TRUE(payments);
        payments->search_input->setText("x");
        page.tabs->setCurrentIndex(0);
        page.tabs->setCurrentIndex(1);
        EXPECT_EQ(page.tab_containers[1]->findChildren<StudentPaymentView*>().size(), 1);
        EXPECT_EQ(payments->search_input->text(), "x");
    }
    HeaderBarManager::set_header(nullptr);
}

}  // namespace
}  // namespace tavirel
