/*
 * Checks the school report from its HTML, through the written PDF, to the window that starts it.
 * The exporter cases hand a SchoolReport built in memory to SchoolReportPdfExporter and read back
 * the markup or the file, while the window cases add students through the fixture and call
 * _generate_report. The options come from a static opener shared by all windows, or from the real
 * dialog when the opener is empty. The expected dates are fixed, so the cases need the current day
 * to be 1404/05/10.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

#include "di/helper_providers.h"
#include "support/failing_page_loads.h"
#include "support/pdf_pages.h"
#include "views/components/dialog/school_report_config_dialog.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/id_card_score_sheet/id_card_fixture.h"
#include "views/school_report/school_report_main_window.h"
#include "views/school_report/school_report_pdf_exporter.h"

namespace tavirel {
namespace {

using testing::pdf_plain_text;

Student named(const std::string& name, const std::string& last) {
    Student s;
    s.name = name;
    s.last_name = last;
    return s;
}

// The argument sets both the absence total and the length of the absentee list, so those two
// agree. The other totals differ from their lists on purpose of the checks: 30 active students
// against two listed, 3 disciplinary cases against one, so an assertion can tell which source a
// figure was printed from.
SchoolReport sample_report(int absences) {
    SchoolReport r;
    r.date_range.from = "1404/01/01";
    r.date_range.to = "1404/05/10";
    // The values go by position: students, absences, repeated absences, active, inactive, coverage
    // in percent, disciplinary cases. A field moved in the struct would shift them without a
    // compile error wherever the types still convert.
    r.summary = {40, absences, 2, 30, 10, 87.5, 3};
    for (int i = 0; i < absences; ++i)
        r.absences.all.push_back(
            {named("غایب" + std::to_string(i + 1), "<x>"), "مهر", i + 1, "7-1", std::nullopt, false});
    r.activity.active = {named("فعال1", "الف"), named("فعال2", "ب")};
    // The ampersand tests escaping, as does the <x> in the absentees' last name. The 92.25 and the
    // 0 show that figures print without padding zeros.
    r.scores.subjects_coverage = {{1, "ریاضی & آمار", 92.25}, {2, "علوم", 0}};
    r.discipline.cases = {{named("رضا", "رضایی"), "تذکر شفاهی", std::nullopt, 1, "1404/02/02"}};
    return r;
}

class SchoolReportTest : public testing::IdCardFixture {
protected:
    void TearDown() override {
        // The opener is static and outlives the window. Left in place, a lambda from one case
        // would answer in the next, and the case that expects the real dialog would never see it.
        SchoolReportMainWindow::options_dialog_opener() = {};
        IdCardFixture::TearDown();
    }
};

TEST_F(SchoolReportTest, TheDocumentFollowsItsOptions) {
    SchoolReportPdfExporter full(sample_report(12), {});
    EXPECT_EQ(full.output_path, download("school_report_14040510.pdf"));
    const QString html = full.build_html_report();
    EXPECT_TRUE(html.contains("<p>از 1404/01/01 تا 1404/05/10 | زمان تولید: 1404/05/10</p>"));
    for (const char* line : {"<li>تعداد دانش\u200cآموزان: 40</li>", "<li>غیاب کل: 12 (مکرر: 2)</li>",
                             "<li>دانش\u200cآموزان فعال: 30, غیرفعال: 10</li>", "<li>پوشش نمرات: 87.5%</li>",
                             "<li>موارد انضباطی: 3</li>"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(line))) << line;
    // The summary's own absence item begins with غیاب, a different word, so only the listed
    // students are counted here.
    EXPECT_EQ(html.count("<li>غایب"), 10);  // the list stops at ten, the total does not
    EXPECT_TRUE(html.contains("<li>غایب1 &lt;x&gt; - مهر 1 - کلاس: 7-1</li>"));
    // This 2 is the length of the active list; the summary's figure would be 30.
    EXPECT_TRUE(html.contains("<p>فعال: 2</p><ul><li>فعال1 الف</li>"));
    EXPECT_TRUE(
        html.contains("<tr><td>ریاضی &amp; آمار</td><td>92.25</td></tr><tr><td>علوم</td><td>0</td></tr>"));
    EXPECT_TRUE(html.contains("<li>رضا رضایی - تذکر شفاهی (1404/02/02)</li>"));

    SchoolReportOptions without_names;
    without_names.include_student_names = false;
    SchoolReportPdfExporter anonymous(sample_report(1), without_names);
    const QString no_names = anonymous.build_html_report();
    EXPECT_TRUE(no_names.contains("<li>دانش\u200cآموز - مهر 1 - کلاس: 7-1</li>"));
    EXPECT_TRUE(no_names.contains("<li>دانش\u200cآموز - تذکر شفاهی (1404/02/02)</li>"));
    // The closing div straight after the count shows that the list of active students is dropped
    // whole, whereas absences and discipline keep their lines with a general word in place of the
    // name.
    EXPECT_TRUE(no_names.contains("<p>فعال: 2</p></div>"));

    SchoolReportOptions summary_only;
    summary_only.include_details = false;
    summary_only.summary_only = true;
    SchoolReportPdfExporter summary(sample_report(3), summary_only);
    const QString short_one = summary.build_html_report();
    EXPECT_TRUE(short_one.contains("<li>غیاب کل: 3 (مکرر: 2)</li>"));
    EXPECT_FALSE(short_one.contains("جزئیات"));
    EXPECT_FALSE(short_one.contains("class='section'"));

    SchoolReport empty;
    SchoolReportPdfExporter bare(empty, {});
    const QString sections = bare.build_html_report();
    // An empty report still has its four sections, and the scores table keeps its heading row with
    // no rows under it.
    EXPECT_EQ(sections.count("class='section'"), 4);
    EXPECT_TRUE(sections.contains("<p>فعال: 0</p>"));
    EXPECT_TRUE(sections.contains("<table><tr><th>درس</th><th>پوشش %</th></tr></table>"));
}

TEST_F(SchoolReportTest, ThePdfIsWrittenAndReadsBack) {
    SchoolReportPdfExporter e(sample_report(4), {});
    const QStringList files = run(e);
    // run returns the paths it wrote. The assertion must stop the case on a mismatch, because
    // files[0] is read from here on.
    ASSERT_EQ(files, QStringList{e.output_path});
    EXPECT_GE(page_count(files[0]), 1);
    const QString text = pdf_plain_text(files[0]);
    for (const char* word : {"1404/05/10", "87.5", "92.25", "ریاضی", "رضایی", "انضباط"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    keep(files[0], "school_report.pdf");

    // The third argument replaces the default output path. Its folder does not exist, so the write
    // fails after the page was built: no path is returned and the error goes to standard output.
    SchoolReportPdfExporter blocked(sample_report(1), {}, downloads.filePath("no/such/report.pdf"));
    EXPECT_EQ(testing::standard_output_of([&] { EXPECT_TRUE(run(blocked).isEmpty()); }),
              "❌ خطا در ذخیره فایل PDF\n");
    SchoolReportPdfExporter unloaded(sample_report(1), {});
    EXPECT_EQ(testing::standard_output_of_failed_load([&] { EXPECT_TRUE(run(unloaded).isEmpty()); }),
              "❌ Error loading HTML\n");
}

// No page of the report is blank: not after one whose content ends just
// above the foot of its sheet. One absence more or less moves the end by a
// line; across ten of them the end passes the foot of the first sheet.
TEST_F(SchoolReportTest, NoPageOfTheReportIsBlank) {
    for (int absences = 1; absences <= 10; ++absences) {
        SchoolReportPdfExporter e(sample_report(absences), {});
        const QStringList files = run(e);
        ASSERT_EQ(files, QStringList{e.output_path});
        const int pages = page_count(files[0]);
        // Comparing with an empty vector, instead of testing for emptiness, makes a failure print
        // the pages that were blank.
        EXPECT_EQ(testing::pdf_blank_pages(files[0], pages), std::vector<int>{})
            << absences << " absences, of " << pages << " pages";
        if (absences == 4) keep(files[0], "school_report_4.pdf");
    }
}

// The scores' section of a school of many subjects is taller than a sheet:
// wherever the sections before it end on the first sheet, its title stands
// on a sheet only with the table's heading row and first row, never alone
// above a sheet left blank. The title, its column «پوشش» and the first
// subject's figure are read back reversed as pdftotext gives them.
TEST_F(SchoolReportTest, TheScoresTitleNeverEndsASheetWithoutItsFirstRow) {
    // Three absence counts by two active counts give six reports, each with the scores section
    // starting at a different height.
    for (const int absences : {1, 6, 10}) {
        for (const int active : {0, 5}) {
            SCOPED_TRACE(::testing::Message() << absences << " absences, " << active << " active");
            SchoolReport r = sample_report(absences);
            r.activity.active.clear();
            for (int i = 0; i < active; ++i) r.activity.active.push_back(named("فعال", std::to_string(i)));
            r.scores.subjects_coverage.clear();
            // Only the first subject gets 11.5; the others run from 51 to 89. That makes the
            // figure a mark for the first row when the text is searched.
            for (int i = 0; i < 40; ++i)
                r.scores.subjects_coverage.push_back(
                    {i + 1, "درس " + std::to_string(i + 1), i ? 50 + i : 11.5});
            SchoolReportPdfExporter e(r, {});
            const QStringList files = run(e);
            ASSERT_EQ(files, QStringList{e.output_path});
            EXPECT_EQ(testing::pdf_titles_left_without_their_first_row(
                          files[0], QStringLiteral("تارمن"), QStringLiteral("ششوپ"), QStringLiteral("11.5")),
                      std::vector<std::string>{});
            testing::keep_pdf(files[0], QString("school_report_scores_%1_%2").arg(absences).arg(active));
        }
    }
}

TEST_F(SchoolReportTest, ThePageCountsStudentsAndClassesAtEveryShow) {
    SchoolReportMainWindow page;
    page.show();
    EXPECT_TRUE(page.empty_label->isVisible());
    EXPECT_FALSE(page.table->isVisible());
    // Five students in two distinct classes: three in 7-1 and two in 7-2. The first pair is
    // spelled out to give the braced list its element type.
    for (auto [code, classroom] :
         {std::pair{"1", "7-1"}, {"2", "7-1"}, {"3", "7-2"}, {"4", "7-2"}, {"5", "7-1"}})
        add_student("دانش", "آموز", code, classroom);
    // Showing the page again is what makes it recount, so the new rows are checked only after a
    // hide and a show.
    page.hide();
    page.show();
    ASSERT_EQ(page.table->rowCount(), 2);
    EXPECT_EQ(page.table->item(0, 0)->text(), "تعداد دانش\u200cآموزان");
    EXPECT_EQ(page.table->item(0, 1)->text(), "5");
    EXPECT_EQ(page.table->item(1, 1)->text(), "2");
    add_student("دانش", "آموز", "6", "");
    page.hide();
    page.show();
    EXPECT_EQ(page.table->rowCount(), 2);
    EXPECT_EQ(page.table->item(1, 1)->text(), "3");  // the empty class name counts once
    page.resize(1000, 600);
    page.grab().save("/tmp/shots-35/school_report_page.png");
}

TEST_F(SchoolReportTest, TheReportIsPrintedForTheChosenRange) {
    add_student("سارا", "کریمی", "1", "7-1");
    SchoolReportMainWindow page;
    page.show();
    // An empty optional means the user cancelled: no exporter is made and no message appears.
    SchoolReportMainWindow::options_dialog_opener() = [](QWidget*) { return std::nullopt; };
    page._generate_report();
    EXPECT_FALSE(page.pdf_exporter);
    EXPECT_FALSE(page.message_card);

    SchoolReportMainWindow::options_dialog_opener() = [](QWidget*) {
        // The fourth value is include_details, the only false one, as the check on the exporter's
        // options below confirms.
        return SchoolReportOptions{"1404/01/01", "1404/05/10", true, false, true};
    };
    page._generate_report();  // returns once the progress dialog closed
    ASSERT_TRUE(page.pdf_exporter);
    EXPECT_FALSE(page.pdf_exporter->options.include_details);
    EXPECT_EQ(page.pdf_exporter->report.summary.total_students, 1);
    EXPECT_TRUE(QFile::exists(download("school_report_14040510.pdf")));
    // The count covers both runs so far, so the cancelled one opened nothing.
    EXPECT_EQ(opened.opened().size(), 1u);

    SchoolReportMainWindow::options_dialog_opener() = [](QWidget*) {
        // Only the first date has dashes; the flags keep their defaults. The card was null after
        // the cancelled run, so its presence below belongs to a failed date check.
        return SchoolReportOptions{"1404-01-01", "1404/05/10"};
    };
    page._generate_report();
    ASSERT_TRUE(page.message_card);
    EXPECT_EQ(page.message_card->label->text(), "❌ فرمت تاریخ نامعتبر. از YYYY/MM/DD استفاده کنید.");

    const SchoolReportOptions fallback = SchoolReportMainWindow::default_options();
    EXPECT_EQ(fallback.from_date, "1404/01/01");
    EXPECT_EQ(fallback.to_date, "1404/05/10");
    EXPECT_TRUE(fallback.include_details && fallback.include_student_names && !fallback.summary_only);
}

// The next modal dialog of the given type, once it runs.
template <typename Dialog>
void when_shown(std::function<void(Dialog*)> act) {
    // Call this before the code that opens the dialog, since that call blocks until the dialog
    // closes. The zero timer then fires inside the dialog's own event loop. It fires once, and
    // does nothing if the active modal widget is of another type.
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) act(d);
    });
}

TEST_F(SchoolReportTest, WithoutAnOpenerTheOptionsDialogAsks) {
    add_student("سارا", "کریمی", "1", "7-1");
    SchoolReportMainWindow page;
    page.show();
    when_shown<SchoolReportConfigDialog>([](SchoolReportConfigDialog* d) { d->reject(); });
    page._generate_report();
    EXPECT_FALSE(page.pdf_exporter);

    when_shown<SchoolReportConfigDialog>([](SchoolReportConfigDialog* d) {
        d->summary_only_cb->setChecked(true);
        d->accept();
    });
    page._generate_report();
    ASSERT_TRUE(page.pdf_exporter);
    // A fresh dialog supplies the dates it proposes, so the comparison holds without fixed dates.
    // Ticking summary_only_cb alone must also turn include_details off.
    const auto proposed = SchoolReportConfigDialog().get_settings();
    EXPECT_EQ(page.pdf_exporter->options.from_date, proposed.from_date);
    EXPECT_EQ(page.pdf_exporter->options.to_date, proposed.to_date);
    EXPECT_FALSE(page.pdf_exporter->options.include_details);
}

}  // namespace
}  // namespace tavirel
