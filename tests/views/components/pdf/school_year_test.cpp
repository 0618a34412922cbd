/*
 * Checks how the PDF reports set the school year in their heads, both in the HTML they build and
 * in the pages they print. The fixture supplies a school whose year is full of markup characters,
 * and the tests add a student, a fee and a payment for the exporters to report on. The first test
 * builds the heads through a table of callbacks, then prints one exporter and reads its words
 * back. The second prints one report repeatedly under a growing school name. Exporters that
 * announce their result by signal are waited on before their HTML or file is read.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <algorithm>
#include <cmath>
#include <functional>

#include "di/student_record_providers.h"
#include "support/exporter_run.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "viewmodels/student_payment/student_payment_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/student_payments/export/flat_payment_report_to_pdf.h"
#include "views/student_payments/export/payment_item_report_generator_to_pdf.h"
#include "views/student_payments/export/student_all_payments_report_to_pdf.h"
#include "views/students/attendance/exporter/daily_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/monthly_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/one_student_absence_pdf_exporter.h"
#include "views/students/discipline_step/discipline_steps_pdf_exporter.h"
#include "views/students/scores/score_report_exporter.h"
#include "views/students/scores/scores_fixture.h"

namespace tavirel {
namespace {

using json::Json;

class SchoolYearHeadsTest : public testing::ScoresFixture {
protected:
    void SetUp() override {
        // This override replaces the base's setup, so the base must be called by hand before
        // anything here uses what it prepares.
        ScoresFixture::SetUp();
        QDir().mkpath(downloads.filePath("Downloads"));
        // The tag, the ampersand and both quotes each need their own escape, so one year exercises
        // all of them.
        school.academic_year = "1405-<b>&'\"";
    }
    // GoogleTest builds a new fixture for each test, so a test may change this without affecting
    // another.
    School school;
};

// A year stored with markup's characters prints as typed in every head that
// sets «سال تحصیلی: » with it: escaped inside the span that keeps the two
// on one line, never read as a tag or an entity.
TEST_F(SchoolYearHeadsTest, TheYearsSpanEscapesWhatItHolds) {
    const int id = add_student("سارا", "احمدی");
    const int fee = add_item("شهریه", 1200000);
    // Part of the fee is paid: 500000 of 1200000, which leaves 700000.
    add_payment(id, fee, 500000);
    const Student student = *get_student_viewmodel()->get_student_by_id(id);
    Json record = Json::object();
    record["student_id"] = id;
    record["name"] = "سارا";
    record["last_name"] = "احمدی";
    record["fathers_name"] = "حسن";
    record["fathers_mobile_number"] = "09121234567";
    record["classroom_name"] = "101";
    record["is_justified"] = 0;
    const auto payments = get_student_payment_viewmodel();
    struct Head {
        const char* name;
        // Held as a callback so that an exporter is built only when the loop reaches its row. The
        // callbacks capture this test's locals by reference and must not outlive it.
        std::function<QString()> html;
    };
    const Head heads[] = {
        {"day's absences",
         [&] { return DailyAbsencePdfExporter({record}, "مهر", "5", school)._build_html(); }},
        {"month's absences",
         [&] { return MonthlyAbsencePdfExporter({record}, "آبان", school)._build_html(); }},
        {"one student's absences", [&] { return AbsencePdfExporter(student, school)._build_html(); }},
        {"statement",
         [&] {
             StudentAllPaymentsReportToPDF e(*payments->get_all_by_student(id), school);
             QSignalSpy spy(&e, &A4ReportExporter::finished);
             // The spy counts only signals sent after it is made, and wait() runs the event loop
             // until one comes or 90 seconds pass. EXPECT is used because ASSERT returns without a
             // value, which a lambda returning a QString cannot do.
             EXPECT_TRUE(spy.wait(90000));
             return e._build_html();
         }},
        {"fee item",
         [&] {
             PaymentItemReportGeneratorToPDF e(
                 school, "شهریه",
                 payments->group_payments_by_student(payments->get_by_payment_item(fee, 1, 1200000)));
             QSignalSpy spy(&e, &A4ReportExporter::finished);
             EXPECT_TRUE(spy.wait(90000));
             return e._build_html();
         }},
        {"every student",
         [&] {
             FlatPaymentReportToPDF e(school, payments->get_students_payments_summary());
             QSignalSpy spy(&e, &A4ReportExporter::finished);
             EXPECT_TRUE(spy.wait(90000));
             return e._build_html();
         }},
        {"discipline record", [&] { return DisciplineStepsPdfExporter(student, school, {})._build_html(); }},
        {"score report",
         [&] {
             ScorePdfExporter e(student);
             // This exporter takes the school through a member, so it has to be set before the
             // HTML is built.
             e.school = school;
             return e._build_html();
         }},
    };
    // The two sides of the hyphen change places in the markup: 1405-X is expected as X-1405, with
    // X escaped.
    const QString escaped = QStringLiteral(
        "<span style=\"white-space: nowrap\">سال تحصیلی: &lt;b&gt;&amp;&#x27;&quot;-1405</span>");
    for (const Head& h : heads) {
        const QString html = h.html();
        EXPECT_EQ(html.count(escaped), 1) << h.name;
        EXPECT_FALSE(html.contains(QStringLiteral("<b>&"))) << h.name;
    }

    AbsencePdfExporter printed(student, school, downloads.filePath("year.pdf"));
    ASSERT_EQ(testing::wait_finished(printed), QStringList{printed.output_path});
    // The line sets the marks at the year's ends in its own order; every
    // one is printed once, and no entity is printed in their place.
    const auto words = testing::pdf_words(printed.output_path);
    const auto year = std::find_if(words.begin(), words.end(), [](const testing::PdfWord& w) {
        return w.text.contains(QStringLiteral("1405"));
    });
    // Stops here if the year was not found, since the loop below dereferences it.
    ASSERT_NE(year, words.end());
    QString marks;
    for (const testing::PdfWord& w : words)
        if (w.page == year->page && std::abs(w.box.top() - year->box.top()) <= 1)
            for (const QChar c : w.text)
                if (QStringLiteral("<>b&'\"-;#").contains(c)) marks += c;
    // Sorting both sides compares which marks were printed and how many times, whatever their
    // order on the line.
    std::sort(marks.begin(), marks.end());
    QString typed = QStringLiteral("<>b&'\"-");
    std::sort(typed.begin(), typed.end());
    EXPECT_EQ(marks, typed);
}

// The all-students summary's head sets the school's type and name, then
// «سال تحصیلی: » and the year on one line, whatever the name's length: the
// label never ends a line bare, its year on the next.
TEST_F(SchoolYearHeadsTest, TheAllStudentsSummaryKeepsTheLabelWithItsYear) {
    add_payment(add_student("سارا", "احمدی"), add_item("شهریه", 1200000), 500000);
    const auto summary = get_student_payment_viewmodel()->get_students_payments_summary();
    school.academic_year = "1405-1406";
    school.type = "دبیرستان";
    // With the closing word added below, the name runs from 5 to 17 words, which moves the point
    // where the head's line has to break.
    for (int words = 4; words <= 16; ++words) {
        SCOPED_TRACE(words);
        QStringList name;
        for (int i = 0; i < words; ++i) name << (i % 2 ? QStringLiteral("شهید") : QStringLiteral("دکتر"));
        name << QStringLiteral("بهشتی");
        school.name = name.join(QLatin1Char(' ')).toStdString();
        FlatPaymentReportToPDF e(school, summary,
                                 downloads.filePath(QStringLiteral("summary_%1.pdf").arg(words)));
        QSignalSpy spy(&e, &A4ReportExporter::finished);
        ASSERT_TRUE(spy.wait(90000));
        // The signal's first argument is the list of written paths; the PDF is read only once it
        // names this file.
        ASSERT_EQ(spy[0][0].toStringList(), QStringList{e.output_path});
        testing::keep_pdf(e.output_path, QStringLiteral("summary_year_%1").arg(words));
        EXPECT_EQ(
            testing::pdf_school_year_faults(testing::pdf_words(e.output_path), QStringLiteral("سال تحصیلی:")),
            "");
    }
}

}  // namespace
}  // namespace tavirel
