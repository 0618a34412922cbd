#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <array>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>

#include "config/clock.h"
#include "di/student_record_providers.h"
#include "support/drawn_runs.h"
#include "support/exporter_run.h"
#include "support/failing_page_loads.h"
#include "support/latin_digits.h"
#include "support/long_names_school.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "support/printed_table.h"
#include "support/test_data.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/attendance_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/printed_cell.h"
#include "views/student_payments/fees_fixture.h"
#include "views/students/attendance/exporter/absence_report_parts.h"
#include "views/students/attendance/exporter/daily_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/monthly_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/one_student_absence_pdf_exporter.h"

namespace tavirel {
namespace {

using json::Json;
using testing::printed_columns;
using testing::PrintedColumns;
using testing::PrintedNames;
using testing::wait_finished;

// The text between the opening tag of the n-th <h3> of the class sections
// and the next one: one section of a report.
QStringList sections(const QString& html) {
    QStringList parts = html.split(QStringLiteral("<h3>🔹 کلاس "));
    parts.removeFirst();
    return parts;
}

class AbsenceReportsTest : public testing::FeesFixture {
protected:
    // 5 مهر 1403.
    clock::ScopedFixedClock fixed{QDateTime(QDate(2024, 9, 26), QTime(10, 0))};

    static School school_record() {
        School s;
        s.name = "شهید <بهشتی> & \"نمونه\"";
        s.academic_year = "1403-1404";
        s.type = "دبیرستان";
        return s;
    }
    static Json record(Json classroom, const std::string& name, Json justified, Json note, Json mobile,
                       int student_id = 0) {
        Json r = Json::object();
        r["student_id"] = student_id;
        r["name"] = name;
        r["last_name"] = "کریمی";
        r["fathers_name"] = "حسن";
        r["fathers_mobile_number"] = std::move(mobile);
        r["classroom_name"] = std::move(classroom);
        if (!justified.is_null()) r["is_justified"] = std::move(justified);
        r["note"] = std::move(note);
        return r;
    }
    // A student of `classroom` numbered `code`.
    static int add_pupil(const std::string& name, const std::string& last_name, int code,
                         const std::string& father, const std::string& mobile, const std::string& classroom) {
        return insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, classroom_name) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {name, last_name, std::to_string(code), father, mobile, classroom});
    }
    static void absent(int student, const std::string& month, int day, bool justified,
                       std::optional<std::string> note = std::nullopt) {
        sql("INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) VALUES (?, ?, ?, 1, "
            "?, ?)",
            {student, month, day, justified, note});
    }
};

TEST_F(AbsenceReportsTest, DailyReportGroupsByClassInListOrder) {
    const std::vector<Json> list = {
        record(nullptr, "زهرا", nullptr, nullptr, nullptr),
        record("B2", "علی", 1, "بیمار <تب> & 'سرما'", "09121234567"),
        record("A1", "O'Brien", 0, "", "0912"),
        record("B2", "رضا", true, "", "0935"),
    };
    DailyAbsencePdfExporter e(list, QStringLiteral("مهر"), QStringLiteral("5"), school_record());
    EXPECT_EQ(e.output_path, downloads_file("گزارش_غیبت_روز_مهر_5.pdf"));
    const QString html = e._build_html();

    EXPECT_TRUE(html.startsWith("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>"));
    EXPECT_TRUE(html.contains("tr.red-row td { color: #dc3545; }</style>"));
    EXPECT_TRUE(
        html.contains("<h3>📋 دبیرستان شهید &lt;بهشتی&gt; &amp; &quot;نمونه&quot;   | گزارش غیبت "
                      "روزانه</h3>"));
    EXPECT_TRUE(html.contains("<span> تاریخ: ۵ مهر</span>"));
    EXPECT_TRUE(html.contains("<span style=\"white-space: nowrap\">سال تحصیلی: 1404-1403</span>"));
    EXPECT_TRUE(html.contains("🕒 تاریخ چاپ گزارش: ۱۴۰۳/۰۷/۰۵ <br>"));

    const QStringList s = sections(html);
    ASSERT_EQ(s.size(), 3);
    EXPECT_TRUE(s[0].startsWith("نامشخص &nbsp; (تعداد غائب: ۱)</h3>"));
    EXPECT_TRUE(s[1].startsWith("B۲ &nbsp; (تعداد غائب: ۲)</h3>"));
    EXPECT_TRUE(s[2].startsWith("A۱ &nbsp; (تعداد غائب: ۱)</h3>"));
    // Without is_justified, no note and no number: red, unjustified, dashes.
    EXPECT_TRUE(
        s[0].contains("<tr class=\"red-row\"><td>۱</td><td>زهرا کریمی</td><td>حسن</td><td>-</td>"
                      "<td>غیرموجه</td><td>-</td></tr>"));
    EXPECT_TRUE(
        s[1].contains("<tr class=\"\"><td>۱</td><td>علی کریمی</td><td>حسن</td><td>۰۹۱۲۱۲۳۴۵۶۷</td>"
                      "<td>موجه</td><td>بیمار &lt;تب&gt; &amp; &#x27;سرما&#x27;</td></tr>"));
    EXPECT_TRUE(s[1].contains("<tr class=\"\"><td>۲</td><td>رضا کریمی</td>"));
    EXPECT_TRUE(s[2].contains("<tr class=\"red-row\"><td>۱</td><td>O&#x27;Brien کریمی</td>"));

    DailyAbsencePdfExporter empty({}, QStringLiteral("آبان"), QStringLiteral("12"), School{},
                                  downloads.filePath("x.pdf"));
    EXPECT_EQ(empty.output_path, downloads.filePath("x.pdf"));
    const QString bare = empty._build_html();
    EXPECT_TRUE(sections(bare).isEmpty());
    EXPECT_TRUE(bare.contains("class=\"footer\""));
    EXPECT_TRUE(bare.contains("<span> تاریخ: ۱۲ آبان</span>"));
}

TEST_F(AbsenceReportsTest, MonthlyReportCountsAndListsTheMonthsDaysOfEachStudent) {
    const int sara = add_student("سارا", "احمدی", "10<1>");
    const int nima = add_student("نیما", "رضایی", "10<1>");
    absent(sara, "2", 14, false, "دیر <آمد>");
    absent(sara, "2", 3, true);
    absent(sara, "1", 9, false);  // مهر: neither counted nor listed
    auto records = get_attendance_viewmodel()->get_absences_by_month("2");
    ASSERT_EQ(records.size(), 1u);
    records.push_back(record("10<1>", "نیما", nullptr, nullptr, nullptr, nima));  // nothing in آبان

    MonthlyAbsencePdfExporter e(records, QStringLiteral("آبان"), school_record());
    EXPECT_EQ(e.output_path, downloads_file("گزارش_غیبت_ماه_آبان.pdf"));
    const QString html = e._build_html();
    EXPECT_TRUE(html.contains("td:nth-child(7) { width: 40%; }</style>"));
    EXPECT_TRUE(html.contains("<span>ماه: آبان </span>"));
    EXPECT_TRUE(html.contains("گزارش غیبت ماهانه</h3>"));
    const QStringList s = sections(html);
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].startsWith("۱۰&lt;۱&gt; &nbsp; (تعداد غائبین: ۲)</h3>"));
    EXPECT_TRUE(s[0].contains(
        "<tr><td>۱</td><td>سارا احمدی</td><td>رضا</td><td>۰۹۱۲۱۲۳۴۵۶۷</td><td>۱</td><td>۱</td><td>"
        "<span style=\"color: #28a745;\">روز ۳ (موجه - -)</span>، "
        "<span style=\"color: #dc3545;\">روز ۱۴ (غیرموجه - دیر &lt;آمد&gt;)</span></td></tr>"));
    EXPECT_TRUE(
        s[0].contains("<tr><td>۲</td><td>نیما کریمی</td><td>حسن</td><td>-</td><td>۰</td><td>۰</td>"
                      "<td>-</td></tr>"));
}

// A mobile field as schools type it: each number, whole or in groups, set
// on one line as one left-to-right run, the cell going on to a further one
// only between numbers, a mark between them on the first one's line. The text is printed as typed, in Persian
// digits and escaped; a number of digits only prints as plain text.
TEST_F(AbsenceReportsTest, MonthlyMobileCellsGoOnOnlyBetweenNumbers) {
    const QString nowrap = QStringLiteral("<bdi dir=\"ltr\" style=\"white-space: nowrap\">");
    const auto one = [&](const char* number) { return nowrap + QString::fromUtf8(number) + "</bdi>"; };
    // A mark held on the line of the number before it.
    const auto kept = [](const QString& both) {
        return "<span style=\"overflow-wrap: normal\">" + both + "</span>";
    };
    struct Case {
        const char* field;
        QString printed;
    };
    const Case cases[] = {
        {"09121234567", "۰۹۱۲۱۲۳۴۵۶۷"},
        {"0912-123-4567", one("۰۹۱۲-۱۲۳-۴۵۶۷")},
        {"09121234567 - 09351234567", kept("۰۹۱۲۱۲۳۴۵۶۷\u00A0-") + " ۰۹۳۵۱۲۳۴۵۶۷"},
        {"0912 123 4567", one("۰۹۱۲ ۱۲۳ ۴۵۶۷")},
        {"+98 912 123  4567", one("+۹۸ ۹۱۲ ۱۲۳  ۴۵۶۷")},
        {"0912 123 4567 / 0935 123 4567",
         kept(one("۰۹۱۲ ۱۲۳ ۴۵۶۷") + "\u00A0/") + " " + one("۰۹۳۵ ۱۲۳ ۴۵۶۷")},
        {"0912 123 4567 09351234567", one("۰۹۱۲ ۱۲۳ ۴۵۶۷") + " ۰۹۳۵۱۲۳۴۵۶۷"},
        {" 09121234567 <پدر> 0935 123", " ۰۹۱۲۱۲۳۴۵۶۷ &lt;پدر&gt; " + one("۰۹۳۵ ۱۲۳")},
    };
    std::vector<Json> records;
    for (const Case& c : cases) records.push_back(record("101", "علی", nullptr, nullptr, c.field));
    MonthlyAbsencePdfExporter e(records, QStringLiteral("آبان"), school_record());
    const QString html = e._build_html();
    for (const Case& c : cases)
        EXPECT_TRUE(html.contains(">" + c.printed + "</td>")) << c.field << "\n"
                                                              << sections(html).value(0).toStdString();
}

TEST_F(AbsenceReportsTest, OneStudentReportRunsInSchoolYearOrderUnderThePhoto) {
    const int id = add_student("سارا", "احمدی", "10<1>", "0099");
    absent(id, "2", 3, true, "نامه <ولی>");
    absent(id, "1", 20, false);
    absent(id, "9", 1, false);
    absent(id, "8", 5, false, "");
    absent(id, "8", 2, true);
    Student student = *get_student_viewmodel()->get_student_by_id(id);

    AbsencePdfExporter bare(student, school_record());
    EXPECT_EQ(bare.output_path, downloads_file("سارا_احمدی_گزارش_غیبت.pdf"));
    EXPECT_EQ(bare.student_image, "");
    EXPECT_EQ(bare.get_month_index("مهر"), 0);
    EXPECT_EQ(bare.get_month_index("اردیبهشت"), 7);
    EXPECT_EQ(bare.get_month_index("خرداد"), 8);
    QString html = bare._build_html();
    // Without a stored photo the image stays, with an empty payload.
    EXPECT_TRUE(html.contains(
        "<div class=\"student-photo\"><img src=\"data:image/jpeg;base64,\" alt=\"Student Photo\"></div>"));
    EXPECT_TRUE(html.contains("گزارش غیبت\u200cهای دانش\u200cآموز</h3>"));
    EXPECT_TRUE(html.contains("<span>کلاس:</span>&nbsp;<span>۱۰&lt;۱&gt;</span>"));
    EXPECT_TRUE(html.contains("<span>تلفن: ۰۹۱۲۱۲۳۴۵۶۷</span>"));
    EXPECT_TRUE(html.contains("🕒 تاریخ چاپ گزارش: ۱۴۰۳/۰۷/۰۵</div>"));
    const QString rows = html.mid(html.indexOf("<th>توضیحات</th></tr>"));
    const QStringList expected = {
        "<tr class=\"red-row\"><td>مهر</td><td>۲۰</td><td>غیرموجه</td><td>-</td></tr>",
        "<tr class=\"\"><td>آبان</td><td>۳</td><td>موجه</td><td>نامه &lt;ولی&gt;</td></tr>",
        "<tr class=\"\"><td>اردیبهشت</td><td>۲</td><td>موجه</td><td>-</td></tr>",
        "<tr class=\"red-row\"><td>اردیبهشت</td><td>۵</td><td>غیرموجه</td><td>-</td></tr>",
        "<tr class=\"red-row\"><td>خرداد</td><td>۱</td><td>غیرموجه</td><td>-</td></tr>",
    };
    qsizetype at = 0;
    for (const QString& row : expected) {
        const qsizetype next = rows.indexOf(row, at);
        EXPECT_GT(next, at - 1) << row.toStdString();
        at = next;
    }

    // A stored photo goes in inline; a name with a separator still lands in Downloads.
    QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
    QFile photo(QString::fromStdString(*StudentImageFetcherThread::photo_path("0099")));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("JPEGDATA");
    photo.close();
    student.name = "../سا/را";
    AbsencePdfExporter with_photo(student, school_record());
    EXPECT_EQ(with_photo.student_image, QByteArray("JPEGDATA").toBase64());
    EXPECT_EQ(QFileInfo(with_photo.output_path).dir().absolutePath(),
              QDir(downloads.filePath("Downloads")).absolutePath());

    sql("DELETE FROM Attendances");
    html = bare._build_html();
    EXPECT_TRUE(
        html.contains("<tr><td colspan='4' style='text-align:center;'>هیچ غیبتی ثبت نشده است</td></tr>"));
    EXPECT_FALSE(html.contains("red-row\">"));
}

// A note's tracking code of 32 digits prints in the typed order in the
// one-student and monthly reports, on every line it takes: the page's
// chance for a long word would set its last two digits first on its line in
// the one-student report.
TEST_F(AbsenceReportsTest, ATrackingCodeInANotePrintsAsTyped) {
    const std::string code = "73918264507391826450739182645071";
    const int id = add_student("سارا", "احمدی", "10<1>");
    absent(id, "2", 3, true, "کد پیگیری " + code);
    const auto expect_whole = [&](const QString& path) {
        auto words = testing::pdf_words(path);
        words.erase(std::remove_if(words.begin(), words.end(),
                                   [&](const testing::PdfWord& w) {
                                       const QString digits = testing::digits_of(w.text);
                                       return digits.size() < 4 ||
                                              !QString::fromStdString(code).contains(digits);
                                   }),
                    words.end());
        testing::sort_in_lines(words, false);
        QString read;
        for (const testing::PdfWord& w : words) read += testing::digits_of(w.text);
        EXPECT_EQ(read.toStdString(), code);
    };
    {
        SCOPED_TRACE("one student");
        AbsencePdfExporter e(*get_student_viewmodel()->get_student_by_id(id), school_record());
        ASSERT_EQ(testing::wait_finished(e), QStringList{e.output_path});
        testing::keep_pdf(e.output_path, QStringLiteral("tracking_code_one_student"));
        expect_whole(e.output_path);
    }
    {
        SCOPED_TRACE("monthly");
        MonthlyAbsencePdfExporter e(get_attendance_viewmodel()->get_absences_by_month("2"),
                                    QStringLiteral("آبان"), school_record());
        ASSERT_EQ(testing::wait_finished(e), QStringList{e.output_path});
        testing::keep_pdf(e.output_path, QStringLiteral("tracking_code_monthly"));
        expect_whole(e.output_path);
    }
}

// The student's photo stands above the report's heading, whole: its top is
// not cut at the top of the page.
TEST_F(AbsenceReportsTest, TheStudentsPhotoIsPrintedWhole) {
    const int id = add_student("سارا", "احمدی", "101", "0099");
    absent(id, "2", 3, true, "نامه");
    QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
    QFile photo(QString::fromStdString(*StudentImageFetcherThread::photo_path("0099")));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write(testing::photo_with_red_top());
    photo.close();
    QDir().mkpath(downloads.filePath("Downloads"));
    AbsencePdfExporter e(*get_student_viewmodel()->get_student_by_id(id), school_record());
    QSignalSpy spy(&e, &A4ReportExporter::finished);
    e.start();
    ASSERT_TRUE(spy.wait(90000));
    ASSERT_EQ(spy[0][0].toStringList(), QStringList{e.output_path});
    EXPECT_NEAR(testing::red_top_share(testing::pdf_page_image(e.output_path, 1, 100, true)), 0.15, 0.02);
    testing::keep_pdf(e.output_path, "absences_photo");
}

// Each kind of report as a real file: A4 portrait, and its words readable.
TEST_F(AbsenceReportsTest, ReportsAreWrittenAsA4PortraitPdfs) {
    const int id = add_student("سارا", "احمدی", "101");
    absent(id, "1", 5, false, "بیماری");
    const School school = school_record();
    const auto day = get_attendance_viewmodel()->get_absences_for_date("1", 5);
    const auto month = get_attendance_viewmodel()->get_absences_by_month("1");
    ASSERT_EQ(day.size(), 1u);

    DailyAbsencePdfExporter daily(day, QStringLiteral("مهر"), QStringLiteral("5"), school);
    MonthlyAbsencePdfExporter monthly(month, QStringLiteral("مهر"), school);
    AbsencePdfExporter one(*get_student_viewmodel()->get_student_by_id(id), school);
    const std::vector<std::pair<A4ReportExporter*, std::function<void()>>> runs = {
        {&daily, [&] { daily.start(); }}, {&monthly, [&] { monthly.start(); }}, {&one, [&] { one.start(); }}};
    for (const auto& [exporter, start] : runs) {
        QSignalSpy spy(exporter, &A4ReportExporter::finished);
        start();
        ASSERT_TRUE(spy.wait(90000));
        ASSERT_EQ(spy[0][0].toStringList(), QStringList{exporter->output_path});
        const QString info = testing::program_output("pdfinfo", {exporter->output_path});
        const auto m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
        ASSERT_TRUE(m.hasMatch()) << info.toStdString();
        EXPECT_NEAR(m.captured(1).toDouble(), 595.3, 2.0);
        EXPECT_NEAR(m.captured(2).toDouble(), 841.9, 2.0);
        QString text = testing::pdf_plain_text(exporter->output_path);
        text.remove(QRegularExpression(QStringLiteral("[\\s\u200c\u200e\u200f]")));
        for (const char* word : {"سارا", "بهشتی", "غیرموجه", "تاویرل"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
        // The student without a photo gets an empty photo box, no picture.
        if (exporter == &one)
            EXPECT_FALSE(testing::pdf_has_photo(exporter->output_path));
        else
            EXPECT_FALSE(text.contains("Photo")) << text.toStdString();
        testing::keep_pdf(exporter->output_path, QFileInfo(exporter->output_path).completeBaseName());
    }
}

// No page of a report is blank: not after one whose rows end just above the
// foot of its sheet. These lengths each end there, where the page's bottom
// margin would spill alone onto a further page.
TEST_F(AbsenceReportsTest, NoPageOfAReportIsBlank) {
    enum Kind { daily, monthly, one_student };
    struct Case {
        Kind kind;
        int rows;
    };
    QDir().mkpath(downloads.filePath("Downloads"));
    for (const Case c : {Case{monthly, 10}, Case{daily, 16}, Case{one_student, 16}, Case{daily, 39}}) {
        sql("DELETE FROM Attendances");
        sql("DELETE FROM Students");
        // Students absent on 5 آبان, one row each of the daily and the
        // monthly report; for the one student's report, the first absent on
        // as many days in all.
        std::vector<int> ids;
        for (int i = 0; i < c.rows; ++i) {
            ids.push_back(add_student("دانش" + std::to_string(i), "آموز", "101", std::to_string(1000 + i)));
            absent(ids.back(), "2", 5, i % 2, "بیماری");
        }
        if (c.kind == one_student)
            for (int day = 1; day < c.rows; ++day) absent(ids[0], "3", day, day % 2, "نامه");

        const auto no_blank_page = [&](auto& e) {
            ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
            const int pages = testing::pdf_page_count(e.output_path);
            EXPECT_GT(pages, 0);
            EXPECT_EQ(testing::pdf_blank_pages(e.output_path, pages), std::vector<int>{})
                << "kind " << c.kind << ", " << c.rows << " rows, of " << pages << " pages";
            testing::keep_pdf(e.output_path, QString("absences_%1_rows_%2").arg(int(c.kind)).arg(c.rows));
        };
        if (c.kind == daily) {
            DailyAbsencePdfExporter e(get_attendance_viewmodel()->get_absences_for_date("2", 5),
                                      QStringLiteral("آبان"), QStringLiteral("5"), school_record());
            no_blank_page(e);
        } else if (c.kind == monthly) {
            MonthlyAbsencePdfExporter e(get_attendance_viewmodel()->get_absences_by_month("2"),
                                        QStringLiteral("آبان"), school_record());
            no_blank_page(e);
        } else {
            AbsencePdfExporter e(*get_student_viewmodel()->get_student_by_id(ids[0]), school_record());
            no_blank_page(e);
        }
    }
}

// A student's report over more than one sheet breaks between rows: every
// sheet but the last ends on the table's bottom edge, not on a row cut
// across, and the footer's lines stand together on the last.
TEST_F(AbsenceReportsTest, NoRowOrFooterIsSplitOverTwoSheets) {
    const int id = add_student("سارا", "احمدی", "101", "0099");
    QDir().mkpath(downloads.filePath("Downloads"));
    int days = 0;
    for (const int rows : {17, 30, 42}) {
        for (; days < rows; ++days) absent(id, days < 30 ? "3" : "4", days % 30 + 1, false, "نامه");
        AbsencePdfExporter e(*get_student_viewmodel()->get_student_by_id(id), school_record());
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        const int pages = testing::pdf_page_count(e.output_path);
        ASSERT_GT(pages, 1) << rows;
        for (int page = 1; page < pages; ++page)
            EXPECT_TRUE(testing::pdf_page_ends_on_a_rule(e.output_path, page))
                << rows << " rows: page " << page << " of " << pages;
        const QString last = testing::program_output(
            "pdftotext", {"-f", QString::number(pages), "-l", QString::number(pages), e.output_path, "-"});
        EXPECT_TRUE(last.contains("تاریخ چاپ گزارش") && last.contains("افتخار")) << rows << " rows\n"
                                                                                 << last.toStdString();
        testing::keep_pdf(e.output_path, QString("absences_one_student_%1").arg(rows));
    }
}

// Reports of rows of one to eight lines, long notes making them tall, over
// many sheets: on every sheet each table is closed, its last row's rule
// drawn also where that row ends on the sheet's lower edge (here on two
// sheets of the month's report), and a rule above its first row where it
// goes on.
TEST_F(AbsenceReportsTest, EveryTableIsClosedOnEachSheet) {
    const auto closed = [](const QString& path, const char* what) {
        const int pages = testing::pdf_page_count(path);
        EXPECT_GT(pages, 2) << what;
        for (int page = 1; page <= pages; ++page)
            EXPECT_EQ(testing::pdf_page_open_rules(path, page), std::vector<double>{})
                << what << ": page " << page << " of " << pages;
    };
    const std::string notes[] = {"", "بیماری", "سفر خانوادگی", "تماس با ولی و پیگیری علت غیبت",
                                 "نامه پزشک، بستری در بیمارستان و استراحت در منزل به دستور پزشک"};
    QDir().mkpath(downloads.filePath("Downloads"));

    // Four classes of 14, 21, 28 and 35, each student absent one to eight days.
    for (int c = 0, i = 0; c < 4; ++c)
        for (int s = 0; s < 14 + 7 * c; ++s, ++i) {
            const int id = add_pupil("علی", "رضایی", 5000 + i, "حسن", "09121234567", std::to_string(701 + c));
            for (int k = 0; k < 1 + (7 * i + 3 * c) % 8; ++k)
                absent(id, "2", 1 + (i + 3 * k) % 30, k % 2, notes[(3 * i + k) % 5]);
        }
    MonthlyAbsencePdfExporter monthly(get_attendance_viewmodel()->get_absences_by_month("2"),
                                      QStringLiteral("آبان"), school_record());
    ASSERT_EQ(wait_finished(monthly), QStringList{monthly.output_path});
    testing::keep_pdf(monthly.output_path, "absences_monthly_four_classes");
    closed(monthly.output_path, "monthly");

    // One student absent sixty days, the notes of one to three lines.
    const int id = add_student("سارا", "احمدی", "101", "0099");
    for (int i = 0; i < 60; ++i) {
        std::string note;
        for (int n = 0; n < i * 7 % 4; ++n) note += notes[3] + " ";
        absent(id, std::to_string(1 + i / 30), 1 + i % 30, i % 3 == 0, note);
    }
    AbsencePdfExporter one(*get_student_viewmodel()->get_student_by_id(id), school_record());
    ASSERT_EQ(wait_finished(one), QStringList{one.output_path});
    testing::keep_pdf(one.output_path, "absences_one_student_sixty_days");
    closed(one.output_path, "one student");
}

// A note of about `letters` letters, of the words schools write, ending
// with `last`.
std::string long_note(int letters, const std::string& last = "") {
    static const char* words[] = {"تماس", "با",   "ولی", "و",       "پیگیری", "علت", "غیبت،",
                                  "نامه", "پزشک", "و",   "استراحت", "در",     "منزل"};
    std::string note;
    for (int i = 0; QString::fromStdString(note + last).size() < letters; ++i)
        note += words[i % 13] + std::string(" ");
    return note + last;
}

// A title begins with «🔹», a heading row with «ردیف» (read back
// reversed), and a first row has «۱» under it.
std::vector<std::string> titles_left_without_their_first_row(const QString& path) {
    return testing::pdf_titles_left_without_their_first_row(path, QStringLiteral("🔹"), QStringLiteral("فیدر"),
                                                            QStringLiteral("۱"));
}

// A row taller than a sheet under its heading, moved down the first sheet a
// row at a time in the day's and the month's report: the page engine breaks
// it, and every column of it goes on below the heading repeated on the next
// sheet, none over it (neither the name, father, mobile and status cells at
// the sheet's very top, nor a row that begins a sheet set over the heading
// whole); its name, father and mobiles are printed once each, and no line
// is cut at a sheet's foot.
TEST_F(AbsenceReportsTest, ARowTallerThanASheetGoesOnBelowTheRepeatedHeading) {
    QDir().mkpath(downloads.filePath("Downloads"));
    const std::string last_name =
                          "کلانتری‌ معتمدالدوله‌ خمسه‌ای‌ لاهیجی",
                      father = "عبدالمجید", mobiles = "09120108038 - 09350049994";
    // As read back: Persian words reversed, numbers as they stand.
    const QStringList once = {QStringLiteral("یجیهلا"), QStringLiteral("دیجملادبع"),
                              QStringLiteral("۰۹۱۲۰۱۰۸۰۳۸"), QStringLiteral("۰۹۳۵۰۰۴۹۹۹۴")};
    const auto read_back = [&](const QString& path, const QString& name) {
        testing::keep_pdf(path, name);
        EXPECT_GT(testing::pdf_page_count(path), 2);
        EXPECT_EQ(testing::pdf_heading_faults(path, QStringLiteral("فیدر")), std::vector<std::string>{});
        const auto words = testing::pdf_words(path);
        for (const QString& word : once)
            EXPECT_EQ(
                std::count_if(words.begin(), words.end(), [&](const auto& w) { return w.text == word; }), 1)
                << word.toStdString();
        // The mark between the mobiles ends the first one's line, in a
        // column as narrow as one number.
        const auto first =
            std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == once[2]; });
        ASSERT_NE(first, words.end());
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const auto& w) {
            return w.text == QStringLiteral("-") && w.page == first->page &&
                   std::abs(w.box.top() - first->box.top()) < 1;
        }));
    };
    const std::string note = long_note(2600);
    for (int before = 11; before <= 20; ++before) {
        SCOPED_TRACE(::testing::Message() << "daily, " << before << " rows before");
        std::vector<Json> list;
        for (int i = 0; i < before; ++i) list.push_back(record("101", "علی", i % 2, "بیماری", "09121234567"));
        Json tall = record("101", "ایلیا", 0, note, mobiles);
        tall["last_name"] = last_name;
        tall["fathers_name"] = father;
        list.push_back(tall);
        for (int i = 0; i < 3; ++i) list.push_back(record("101", "رضا", 1, "سفر", "09121234567"));
        DailyAbsencePdfExporter e(list, QStringLiteral("آبان"), QStringLiteral("5"), school_record());
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        read_back(e.output_path, QString("absences_daily_tall_row_%1").arg(before));
    }
    for (int before = 12; before <= 19; ++before) {
        SCOPED_TRACE(::testing::Message() << "monthly, " << before << " rows before");
        sql("DELETE FROM Attendances");
        sql("DELETE FROM Students");
        // The list comes by first name: «آرش» before «ایلیا» before «یوسف».
        for (int i = 0; i < before; ++i)
            absent(add_pupil("آرش", "رضایی", 5000 + i, "حسن", "09121234567", "101"), "2", 5, i % 2, "بیماری");
        const int id = add_pupil("ایلیا", last_name, 6000, father, mobiles, "101");
        for (int day = 1; day <= 22; ++day)
            absent(id, "2", day, day % 2, "تماس با ولی و پیگیری علت غیبت، نامه پزشک و استراحت در منزل");
        for (int i = 0; i < 3; ++i)
            absent(add_pupil("یوسف", "کریمی", 7000 + i, "حسن", "09121234567", "101"), "2", 5, true, "سفر");
        MonthlyAbsencePdfExporter e(get_attendance_viewmodel()->get_absences_by_month("2"),
                                    QStringLiteral("آبان"), school_record());
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        read_back(e.output_path, QString("absences_monthly_tall_row_%1").arg(before));
    }
}

// A real day's class: a long note beside a name of five lines and a field
// of two numbers, then short rows, then a longer note beside a name as
// long; first name, the rest, father's field, note.
// Every sheet's column rules that stop short of their table's foot or
// cross only part of it, and the class titles left without their first
// row, read back from a report; `words` are the report's as read back,
// where they are.
std::vector<std::string> rules_and_titles_faults(
    const QString& path, const std::optional<std::vector<testing::PdfWord>>& words = {}) {
    std::vector<std::string> faults;
    int page = 0;
    for (const QImage& image : testing::pdf_page_images(path, 100)) {
        ++page;
        for (const auto& fault : testing::pdf_page_short_rules(image))
            faults.push_back("page " + std::to_string(page) + ": " + fault);
        for (const auto& fault : testing::pdf_page_partial_rules(image))
            faults.push_back("page " + std::to_string(page) + ": a rule across part of the table, " + fault);
    }
    for (const auto& fault : testing::pdf_titles_left_without_their_first_row(
             words ? *words : testing::pdf_words(path), QStringLiteral("🔹"), QStringLiteral("فیدر"),
             QStringLiteral("۱")))
        faults.push_back(fault);
    return faults;
}

std::vector<std::array<std::string, 4>> class_of_long_notes() {
    return {{"آرمان", "صدرالاشرافی‌سمنانی‌شاهرودی‌دامغانی",
             "8877 6655،8877 6656", long_note(1400)},
            {"امیرکیان", "جهانگیری", "(021) 8877 6655", long_note(15)},
            {"بهراد", "عطایی", "8877 6655 0912 123 4567", long_note(48)},
            {"حسام", "فراهانی", "٠٩١٢ ١٢٣ ٤٥٦٧", long_note(43)},
            {"سیدیاسین", "ابوالقاسمی‌دزفولی‌شوشتری‌اهوازی‌نسب",
             "09121234567-09351234567", long_note(1795)},
            {"میلاد", "گلستانی", "0912 123 4567 / 0935 123 4567", long_note(15)}};
}

// Beside a parted row's tall cell every column keeps its rules down to the
// foot of each sheet the row goes over: the class above with 0 to 30 plain
// rows before its first row, between classes as a real day has them, and
// as a class whose first row is tall after a class of 1 to 30 rows. Every
// column rule of every sheet runs from its table's top to its bottom, as
// the table's sides do: where the engine moves the second part on to the
// next sheet, the short columns' rules and the tall cell's right one end
// under the first part, and the note goes on down the sheet beside no
// table. No rule crosses the short cells between the row's two parts, and
// a class whose first row is parted keeps its title on the sheet where
// that row begins.
TEST_F(AbsenceReportsTest, ATallCellsNeighboursKeepTheirRulesToTheSheetsFoot) {
    QDir().mkpath(downloads.filePath("Downloads"));
    const auto plain = [](const char* classroom, int count, std::vector<Json>& list) {
        for (int i = 0; i < count; ++i)
            list.push_back(record(classroom, "علی", i % 2, "بیماری", "09121234567"));
    };
    const auto tall_class = [](const char* classroom, std::vector<Json>& list) {
        int i = 0;
        for (const auto& [name, last_name, field, note] : class_of_long_notes()) {
            Json r = record(classroom, name, i++ % 2, note, field);
            r["last_name"] = last_name;
            list.push_back(r);
        }
    };
    struct Report {
        std::string what;
        std::vector<Json> list;
    };
    std::vector<Report> reports;
    for (int before = 0; before <= 30; ++before) {
        Report r{std::to_string(before) + " rows before the class's own", {}};
        plain("101", before, r.list);
        tall_class("101", r.list);
        plain("102", 1, r.list);
        plain("103", 7, r.list);
        reports.push_back(std::move(r));
    }
    for (int before = 1; before <= 30; ++before) {
        Report r{"after a class of " + std::to_string(before), {}};
        plain("101", before, r.list);
        tall_class("102", r.list);
        reports.push_back(std::move(r));
    }
    // Printed a few at a time, read back side by side.
    std::vector<QString> paths(reports.size());
    for (std::size_t from = 0; from < reports.size(); from += 8) {
        std::vector<std::unique_ptr<DailyAbsencePdfExporter>> batch;
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (std::size_t i = from; i < std::min(reports.size(), from + 8); ++i) {
            batch.push_back(std::make_unique<DailyAbsencePdfExporter>(
                reports[i].list, QStringLiteral("آبان"), QStringLiteral("5"), school_record(),
                downloads.filePath(QString("Downloads/tall_cell_%1.pdf").arg(i))));
            spies.push_back(
                std::make_unique<QSignalSpy>(batch.back().get(), &DailyAbsencePdfExporter::finished));
            batch.back()->start();
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (spies[i]->isEmpty()) spies[i]->wait(90000);
            ASSERT_EQ(spies[i]->count(), 1);
            paths[from + i] = batch[i]->output_path;
            testing::keep_pdf(paths[from + i], QString("absences_daily_tall_cell_%1").arg(from + i));
        }
    }
    std::vector<std::future<std::vector<std::string>>> read(reports.size());
    for (std::size_t i = 0; i < reports.size(); ++i)
        read[i] = std::async(std::launch::async, [path = paths[i]] {
            std::vector<std::string> faults = rules_and_titles_faults(path);
            if (testing::pdf_page_count(path) < 2) faults.insert(faults.begin(), "fewer than two sheets");
            return faults;
        });
    int sheets = 0;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const auto faults = read[i].get();
        std::set<std::string> pages;
        for (const auto& f : faults) pages.insert(f.substr(0, f.find(':')));
        sheets += static_cast<int>(pages.size());
        EXPECT_EQ(faults, std::vector<std::string>{}) << reports[i].what;
    }
    EXPECT_EQ(sheets, 0) << "sheets with a rule that stops short";
}

// A class whose first row's short cells alone pass a sheet (a name taller
// than a sheet beside a note taller still): its title keeps no room for a
// first part no sheet holds, which the engine would move on and leave the
// first sheet holding only the report's header; the title, the heading row
// and the row begin under the header.
TEST_F(AbsenceReportsTest, AClassWhoseShortCellsPassASheetBeginsUnderTheHeader) {
    QDir().mkpath(downloads.filePath("Downloads"));
    QStringList last_name;
    for (int i = 0; i < 240; ++i) last_name << QStringLiteral("رضا");
    Json tall = record("101", "علی", 0, long_note(6000), "09121234567");
    tall["last_name"] = last_name.join(QLatin1Char(' ')).toStdString();
    std::vector<Json> list = {tall, record("101", "حسن", 1, "سفر", "09121234567")};
    DailyAbsencePdfExporter e(list, QStringLiteral("آبان"), QStringLiteral("5"), school_record());
    ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
    testing::keep_pdf(e.output_path, "absences_daily_short_cells_past_a_sheet");
    const auto words = testing::pdf_words(e.output_path);
    for (const QString& word : {QStringLiteral("🔹"), QStringLiteral("فیدر"), QStringLiteral("یلع")}) {
        const auto first =
            std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text.contains(word); });
        ASSERT_NE(first, words.end()) << word.toStdString();
        EXPECT_EQ(first->page, 1) << word.toStdString();
    }
    EXPECT_EQ(testing::pdf_blank_pages(e.output_path, testing::pdf_page_count(e.output_path)),
              std::vector<int>{});
}

// The faults read back but for the rules open at a sheet's foot, where a row
// that no sheet holds breaks: the engine draws no rule where it breaks a
// cell.
std::vector<std::string> open_only_where_broken(std::vector<std::string> faults) {
    faults.erase(std::remove_if(
                     faults.begin(), faults.end(),
                     [](const std::string& f) { return f.find("a rule open at 814") != std::string::npos; }),
                 faults.end());
    return faults;
}

// The records of a day as a case file under tests/data/absences holds them.
std::vector<Json> day_of(const std::string& file) {
    QFile f(QString::fromStdString(testing::test_data_path("absences/" + file)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    const Json day = Json::parse(f.readAll().toStdString());
    return {day.begin(), day.end()};
}

// The text as pdf_words reads a right-to-left word back.
QString read_back(const QString& word) {
    QString out = word;
    std::reverse(out.begin(), out.end());
    return out;
}

// How large a day's or a month's report prints, read from the width of
// its title's «روزانه» or «ماهانه» against the same word in `plain`, a
// report with nothing wide.
double printed_size(const QString& path, const QString& plain) {
    const auto width = [](const QString& file) {
        for (const auto& w : testing::pdf_words(file))
            if (w.page == 1 && (w.text == read_back(QStringLiteral("روزانه")) ||
                                w.text == read_back(QStringLiteral("ماهانه"))))
                return w.box.width();
        return 0.0;
    };
    const double reference = width(plain);
    return reference > 0 ? width(path) / reference : 0;
}

// The school the cases are printed for.
School school_of_the_cases() {
    School school;
    school.name = "سعدی";
    school.type = "دبیرستان";
    school.academic_year = "1405-1406";
    return school;
}

// The day report of «12 آبان» of the school «سعدی», as the cases are printed.
QString print_day(const std::vector<Json>& list, const QString& path) {
    DailyAbsencePdfExporter e(list, QStringLiteral("آبان"), QStringLiteral("12"), school_of_the_cases(),
                              path);
    const QStringList written = wait_finished(e);
    EXPECT_EQ(written, QStringList{path});
    return path;
}

// No table of a report is wider than its sheet: where the narrowest its
// columns can be would pass it (the widest words that keep no break chance
// of a real day's names and mobiles: 711 px of 677), the engine would print
// the whole document smaller (0.92 to 0.98) than every row is planned, and
// beside a parted row's note the short columns' rules would stop under its
// first part while the note ran on down the sheet outside the table. The
// widest words take break chances instead, one kind of word at a time and
// all together, before a class whose first row is parted: the report prints
// at its planned size, and every column rule of every sheet runs to its
// table's foot. Latin words as well (an e-mail address for a name, a Latin
// father's name, a web address in a note), which without a chance leave no
// cap to fit at: the day's report would print at 0.72.
TEST_F(AbsenceReportsTest, NoTableIsWiderThanItsSheet) {
    QDir().mkpath(downloads.filePath("Downloads"));
    // One at a time each beside an address, which leaves the word too
    // little room.
    const std::string address = "www.madresehsaadimashhad.ir",
                      url = "https://madreseh-shahid.example.ir/gavahi/1405/08/12/4200077-pezeshki.pdf",
                      email = "rezaei.alireza.family1405@example.com",
                      latin_father = "gholamhosseinabdolrahimmohammadali";
    struct Wide {
        std::string what, last_name = "کریمی", father = "حسن", mobile = "09121234567", note = "بیماری";
    };
    const std::vector<Wide> wide = {
        {"a compound name of four parts", "شریعتمداری‌خراسانی‌مشهدی‌نژاد",
         "حسن", "09121234567", address},
        {"a name typed without its non-joiners", "شریعتمداریخراسانیمشهدینژادیان", "حسن", "09121234567",
         address},
        {"a father's name of 29 letters", "کریمی", "غلامحسینعبدالرضامحمدعلیاصغری", "09121234567", address},
        {"two numbers as one run of digits", "کریمی", "حسن", "0912123456709351234567", address},
        {"three numbers as one run of digits", "کریمی", "حسن", "091212345670935123456709171234567", address},
        {"a note word with non-joiners", "کریمی", address, "09121234567",
         "بیمارستان‌امام‌خمینی‌دانشگاه‌تهران"},
        {"all together", "شریعتمداریخراسانیمشهدینژادیان", "غلامحسینعبدالرضامحمدعلیاصغری",
         "091212345670935123456709171234567",
         "بیمارستان‌امام‌خمینی‌دانشگاه‌تهران"},
        {"an e-mail address", email, "حسن", "09120002001", url},
        {"a Latin father's name", "کریمی", latin_father, "09120002001", url},
        {"Latin words together", email, latin_father, "09120002001", url + " " + address},
    };
    struct Report {
        std::string what;
        std::vector<Json> list;
    };
    std::vector<Report> reports = {{"the real day", day_of("absences-day.json")},
                                   {"its two classes", day_of("absences-two-classes.json")},
                                   {"its two rows", day_of("absences-two-rows.json")}};
    for (const Wide& w : wide) {
        Report r{w.what, {record("101", "محمدحسین", 0, w.note, w.mobile)}};
        r.list[0]["last_name"] = w.last_name;
        r.list[0]["fathers_name"] = w.father;
        r.list.push_back(record("102", "آرمان", 1, long_note(1800), "09121234567"));
        for (int i = 0; i < 2; ++i) r.list.push_back(record("102", "بهراد", i, "سفر", "09121234567"));
        reports.push_back(std::move(r));
    }
    const QString plain = print_day({record("101", "علی", 0, "بیماری", "09121234567")},
                                    downloads.filePath("Downloads/plain.pdf"));
    std::vector<QString> paths;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        paths.push_back(
            print_day(reports[i].list, downloads.filePath(QString("Downloads/wide_%1.pdf").arg(i))));
        testing::keep_pdf(paths.back(), QString("absences_daily_wide_%1").arg(i));
    }
    std::vector<std::future<std::vector<std::string>>> read(reports.size());
    for (std::size_t i = 0; i < reports.size(); ++i)
        read[i] = std::async(std::launch::async, [path = paths[i], &plain] {
            std::vector<std::string> faults = rules_and_titles_faults(path);
            const double size = printed_size(path, plain);
            if (std::abs(size - 1) > 0.002)
                faults.insert(faults.begin(), "printed at " + std::to_string(size));
            return faults;
        });
    for (std::size_t i = 0; i < reports.size(); ++i)
        EXPECT_EQ(read[i].get(), std::vector<std::string>{}) << reports[i].what;

    // The month's report gives its names and mobiles smaller type first;
    // its days' notes the same chances.
    const auto month_of = [&](const Wide& w, const QString& name) {
        sql("DELETE FROM Attendances");
        sql("DELETE FROM Students");
        absent(add_pupil("محمدحسین", w.last_name, 1, w.father, w.mobile, "101"), "2", 3, false, w.note);
        absent(add_pupil("علی", "کریمی", 2, "حسن", "09121234567", "101"), "2", 4, true, "سفر");
        MonthlyAbsencePdfExporter e(get_attendance_viewmodel()->get_absences_by_month("2"),
                                    QStringLiteral("آبان"), school_record(),
                                    downloads.filePath("Downloads/" + name + ".pdf"));
        EXPECT_EQ(wait_finished(e), QStringList{e.output_path});
        return e.output_path;
    };
    const QString month_plain = month_of(Wide{"plain"}, QStringLiteral("month_plain"));
    for (const Wide& w : wide) {
        SCOPED_TRACE(w.what);
        EXPECT_NEAR(printed_size(month_of(w, QStringLiteral("month_wide")), month_plain), 1, 0.002);
    }

    // One student's report holds as it is: its only text column, the
    // notes, has 40% of the table, wider than any word the page leaves
    // whole (30 letters of the widest, or an address).
    const auto student_of = [&](const std::string& note, const QString& name) {
        sql("DELETE FROM Attendances");
        sql("DELETE FROM Students");
        const int id = add_pupil("محمدحسین", "شریعتمداریخراسانیمشهدینژادیان", 1, "حسن", "09121234567", "101");
        for (int day = 1; day <= 3; ++day) absent(id, "2", day, false, note);
        AbsencePdfExporter e(*get_student_viewmodel()->get_student_by_id(id), school_record(),
                             downloads.filePath("Downloads/" + name + ".pdf"));
        EXPECT_EQ(wait_finished(e), QStringList{e.output_path});
        return e.output_path;
    };
    const auto title_width = [](const QString& path) {
        for (const auto& w : testing::pdf_words(path))
            if (w.page == 1 && w.text == read_back(QStringLiteral("گزارش"))) return w.box.width();
        return 0.0;
    };
    const double planned = title_width(student_of("بیماری", QStringLiteral("student_plain")));
    ASSERT_GT(planned, 0);
    for (const std::string& note :
         {std::string(30, 'W'), address, std::string("ششششششششششششششششششششششششششششششش")}) {
        SCOPED_TRACE(note);
        EXPECT_NEAR(title_width(student_of(note, QStringLiteral("student_wide"))) / planned, 1, 0.002);
    }
}

// The sentences of the long notes of a real day.
const QStringList& note_sentences() {
    static const QStringList sentences = {
        QStringLiteral("پس از پیگیری معاون آموزشی مشخص شد که خانواده برای مراسم یکی از بستگان به شهرستان "
                       "سفر کرده بودند"),
        QStringLiteral(
            "مشاور مدرسه با دانش‌آموز گفت‌وگو کرد و قرار شد جزوه‌های جامانده را از "
            "همکلاسی‌ها بگیرد"),
        QStringLiteral(
            "دانش‌آموز به دلیل بیماری شدید در بیمارستان بستری بوده است و گواهی پزشک معالج "
            "به دفتر مدرسه تحویل شد"),
        QStringLiteral(
            "در جلسه انجمن اولیا و مربیان مقرر شد غیبت‌های این ماه با حضور پدر بررسی و "
            "صورتجلسه شود"),
        QStringLiteral(
            "ولی دانش‌آموز صبح روز غیبت با دفتر تماس گرفت و علت را مراجعه به پزشک متخصص اعلام "
            "کرد"),
        QStringLiteral(
            "دانش‌آموز در مسابقه کشوری رباتیک در دانشگاه صنعتی شریف به عنوان نماینده استان "
            "شرکت داشت"),
        QStringLiteral(
            "به پیشنهاد شورای دبیران، برنامه جبرانی سه جلسه‌ای برای درس حسابان و فیزیک در "
            "نظر گرفته شد"),
        QStringLiteral("نامه رسمی هیئت ورزشی استان درباره شرکت او در اردوی تیم منتخب والیبال در پرونده "
                       "بایگانی شده است"),
        QStringLiteral(
            "دانش‌آموز متعهد شد که در کلاس‌های جبرانی روزهای پنجشنبه شرکت کند و تکالیف را "
            "به موقع تحویل دهد"),
        QStringLiteral(
            "گواهی پزشکی شماره ۲۳۴۵۶ از درمانگاه شبانه‌روزی امام رضا (ع) به همراه نسخه دارو "
            "ضمیمه پرونده گردید"),
        QStringLiteral(
            "مادر دانش‌آموز تلفنی اطلاع داد که به علت برف سنگین و بسته بودن جاده، رسیدن به "
            "مدرسه ممکن نبوده است"),
        QStringLiteral(
            "طبق گزارش معاون انضباطی در تاریخ ۱۴۰۵/۰۸/۱۲ دانش‌آموز بدون هماهنگی قبلی از زنگ "
            "سوم در کلاس حاضر نشد"),
        QStringLiteral(
            "این غیبت با غیبت‌های پیشین جمعاً به ۱۲ جلسه رسیده و طبق آیین‌نامه، تذکر کتبی "
            "دوم به خانواده ابلاغ شد"),
        QStringLiteral(
            "پدر دانش‌آموز (آقای محمدی) با ارائه نامه کتبی توضیح داد که فرزندش برای آزمون "
            "زبان IELTS به تهران رفته بود"),
    };
    return sentences;
}

// A note of at most `letters` letters, from «آغاز» to «پایان.», of those
// sentences drawn at random, `drawing` choosing the draw.
QString drawn_note(int letters, unsigned drawing) {
    const QStringList& sentences = note_sentences();
    std::mt19937 random(drawing);
    QString note = QStringLiteral("آغاز");
    for (qsizetype i = 0; note.size() < letters; ++i)
        note += (i ? QStringLiteral("؛ ") : QStringLiteral(" ")) +
                sentences[static_cast<qsizetype>(random() % static_cast<unsigned>(sentences.size()))];
    note.truncate(note.lastIndexOf(QLatin1Char(' '), letters - 7));
    return note + QStringLiteral(" پایان.");
}

// Prints the pages of `count` documents, each made when its turn comes, as
// the A4 reports print them, several side by side, into `folder`: the files
// written, in order.
QStringList print_reports(qsizetype count, const std::function<QString(qsizetype)>& page_of,
                          const QString& folder) {
    HtmlToPdf pdf;
    pdf.parallel = 8;
    QSignalSpy spy(&pdf, &HtmlToPdf::finished);
    constexpr double margin = A4ReportExporter::margin_mm;
    const QPageLayout a4 = HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait,
                                                  QMarginsF(margin, margin, margin, margin));
    pdf.start(count, [&](qsizetype i) {
        return PdfDocument{page_of(i), QDir(folder).filePath(QString("%1.pdf").arg(i)), a4};
    });
    if (spy.isEmpty()) spy.wait(600000);
    return spy.isEmpty() ? QStringList() : spy[0][0].toStringList();
}

// Runs `read` on each of `paths`, a few at a time side by side.
template <class Result>
std::vector<Result> read_each(const QStringList& paths, const std::function<Result(const QString&)>& read) {
    std::vector<Result> results(static_cast<std::size_t>(paths.size()));
    std::atomic<qsizetype> next = 0;
    std::vector<std::thread> readers;
    for (int t = 0; t < 12; ++t)
        readers.emplace_back([&] {
            for (qsizetype i = next++; i < paths.size(); i = next++) results[i] = read(paths[i]);
        });
    for (std::thread& reader : readers) reader.join();
    return results;
}

// The lines a note from «آغاز» to «پایان» is printed in, read back: the
// lines of words in its column, left of the column whose heading holds
// `beside` (as read back) and below the column's heading «یادداشت», in the
// table under the nearest such heading of each sheet, from the line of the
// first to that of the last. 0 where either is
// not read back once.
int printed_note_lines(const std::vector<testing::PdfWord>& words, const QString& beside) {
    struct Line {
        int page;
        double top;
    };
    std::vector<Line> lines;
    std::optional<std::size_t> first, last;
    int firsts = 0, lasts = 0;
    for (int page = 1;; ++page) {
        std::vector<const testing::PdfWord*> on_page;
        for (const auto& w : words)
            if (w.page == page) on_page.push_back(&w);
        if (on_page.empty()) break;
        // Each table's heading on the sheet: where its column `beside`
        // begins, and its foot. A sheet may hold two tables whose columns
        // differ; a word belongs to the nearest heading above it.
        struct Heading {
            double right, foot;
        };
        std::vector<Heading> headings;
        for (const auto* w : on_page) {
            if (w->text != beside) continue;
            // The heading row's «یادداشت» nearest it: a heading of two
            // lines sets its words at other heights.
            const testing::PdfWord* note = nullptr;
            for (const auto* n : on_page)
                if (n->text.contains(read_back(QStringLiteral("یادداشت"))) &&
                    (!note || std::abs(n->box.center().y() - w->box.center().y()) <
                                  std::abs(note->box.center().y() - w->box.center().y())))
                    note = n;
            if (!note || std::abs(note->box.center().y() - w->box.center().y()) >= 30) continue;
            // Of two such columns in one heading, the leftmost.
            const Heading h{w->box.left(), std::max(note->box.bottom(), w->box.bottom())};
            const auto same = std::find_if(headings.begin(), headings.end(),
                                           [&](const Heading& o) { return std::abs(o.foot - h.foot) < 30; });
            if (same == headings.end())
                headings.push_back(h);
            else
                *same = {std::min(same->right, h.right), std::max(same->foot, h.foot)};
        }
        if (headings.empty()) continue;
        std::vector<const testing::PdfWord*> column;
        for (const auto* w : on_page) {
            const Heading* over = nullptr;
            for (const Heading& h : headings)
                if (h.foot < w->box.top() && (!over || h.foot > over->foot)) over = &h;
            if (over && w->box.right() < over->right) column.push_back(w);
        }
        std::sort(column.begin(), column.end(),
                  [](const auto* a, const auto* b) { return a->box.top() < b->box.top(); });
        for (const auto* w : column) {
            // A word of taller letters (a tanween) stands a little higher.
            if (lines.empty() || lines.back().page != page || w->box.top() - lines.back().top > 6)
                lines.push_back({page, w->box.top()});
            if (w->text.contains(read_back(QStringLiteral("آغاز")))) {
                first = lines.size() - 1;
                ++firsts;
            }
            if (w->text.contains(read_back(QStringLiteral("پایان")))) {
                last = lines.size() - 1;
                ++lasts;
            }
        }
    }
    if (firsts != 1 || lasts != 1 || *last < *first) return 0;
    return static_cast<int>(*last - *first + 1);
}

// The lines the plan sets a cell's `runs` in, in the last column of the
// table whose markup precedes `at` in `html`: inside the width its columns
// are given, less the padding and the rule. 0 where they are given none.
int planned_note_lines(const QString& html, qsizetype at, const std::vector<PrintedText::Run>& runs) {
    const qsizetype columns = html.lastIndexOf(QStringLiteral("<colgroup>"), at);
    if (columns < 0) return 0;
    const QString group = html.mid(columns, html.indexOf(QStringLiteral("</colgroup>"), columns) - columns);
    int width = 0;
    for (const auto& m : QRegularExpression(QStringLiteral("width: (\\d+)px;")).globalMatch(group))
        width = m.captured(1).toInt();
    return static_cast<int>(
        PrintedText::shipped().lines(runs, width - 2 * absence_report::cell_padding - 1, 0, true).size());
}

// How large a report prints: the width of its title's last word.
double title_size(const std::vector<testing::PdfWord>& words) {
    for (const auto& w : words)
        if (w.page == 1 &&
            (w.text == read_back(QStringLiteral("روزانه")) || w.text == read_back(QStringLiteral("ماهانه"))))
            return w.box.width();
    return 0.0;
}

class PartedRowTest : public AbsenceReportsTest, public ::testing::WithParamInterface<int> {
protected:
    // How large a day's report of nothing wide prints.
    double plain_day_size() {
        QDir().mkpath(downloads.filePath("Downloads"));
        return title_size(testing::pdf_words(print_day({record("101", "علی", 0, "بیماری", "09121234567")},
                                                       downloads.filePath("Downloads/plain.pdf"))));
    }
    // How large a month's report of nothing wide prints, its records gone
    // after.
    double plain_month_size() {
        absent(add_pupil("علی", "کریمی", 1, "حسن", "09121234567", "101"), "2", 12, false, "بیماری");
        MonthlyAbsencePdfExporter month(get_attendance_viewmodel()->get_absences_by_month("2"),
                                        QStringLiteral("آبان"), school_of_the_cases());
        const bool written = wait_finished(month) == QStringList{month.output_path};
        sql("DELETE FROM Attendances");
        sql("DELETE FROM Students");
        return written ? title_size(testing::pdf_words(month.output_path)) : 0;
    }
};

// A long note beside short cells, of 1,100 to 1,800 letters by 5, as the
// first note of «دوازدهم ریاضی ۱» in a real day and in that class printed
// alone, in the day's and in the month's report, and the real day with two
// such notes a school wrote: the row is parted. Were the note counted two
// lines longer than printed (its column planned 234 px wide inside and
// printed 237), the engine would set the second part, beside the note,
// under the heading of the next sheet whole, and leave the first sheet's
// columns unruled beside it. Every column rule of every sheet runs to its
// table's foot, each title keeps its first row, the report prints at full
// size, the note is printed once, and the plan counts its lines as printed,
// or a line more: the room its tall cell keeps covers one.
TEST_F(PartedRowTest, RealDaysOfLongNotesPrintTheirRulesAndTitles) {
    const double day_size = plain_day_size();
    ASSERT_GT(day_size, 0);
    // Real days whose first sheet a miscounted parted row would leave unruled.
    for (const char* file :
         {"absences-note-1420.json", "absences-note-1400.json", "absences-note-1365.json"}) {
        const QString path =
            print_day(day_of(file), downloads.filePath(QString("Downloads/%1.pdf").arg(file)));
        testing::keep_pdf(path, QFileInfo(file).completeBaseName());
        const auto words = testing::pdf_words(path);
        EXPECT_EQ(rules_and_titles_faults(path, words), std::vector<std::string>{}) << file;
        EXPECT_NEAR(title_size(words) / day_size, 1, 0.002) << file;
    }
}

// Each of the four reports, a test of its own.
TEST_P(PartedRowTest, IsPlannedAsItPrints) {
    const std::vector<Json> day = day_of("absences-day.json");
    const std::string class_name = "دوازدهم ریاضی ۱";
    std::vector<Json> alone;
    for (const Json& r : day)
        if (r["classroom_name"] == class_name) alone.push_back(r);
    std::vector<int> lengths;
    for (int letters = 1100; letters <= 1800; letters += 5) lengths.push_back(letters);
    struct Report {
        const char* what;
        bool monthly;
        const std::vector<Json>* list;
    };
    const Report reports[] = {{"the day", false, &day},
                              {"the class alone, a day", false, &alone},
                              {"the day, a month", true, &day},
                              {"the class alone, a month", true, &alone}};
    const int which = GetParam();
    const Report& report = reports[which];
    const double plain_size = report.monthly ? plain_month_size() : plain_day_size();
    ASSERT_GT(plain_size, 0);
    const School school = school_of_the_cases();
    std::map<int, int> agreement;  // lines planned more than printed: notes
    const std::size_t tall = static_cast<std::size_t>(
        std::find_if(report.list->begin(), report.list->end(),
                     [&](const Json& r) { return r["classroom_name"] == class_name; }) -
        report.list->begin());
    const bool tall_justified = absence_report::justified((*report.list)[tall]);
    // The month's report of the same records, each absent on 12 آبان.
    std::vector<int> ids;
    if (report.monthly) {
        sql("DELETE FROM Attendances");
        sql("DELETE FROM Students");
        for (std::size_t i = 0; i < report.list->size(); ++i) {
            const Json& r = (*report.list)[i];
            ids.push_back(add_pupil(r["name"], r["last_name"], 5000 + static_cast<int>(i), r["fathers_name"],
                                    r["fathers_mobile_number"], r["classroom_name"]));
            absent(ids.back(), "2", 12, absence_report::justified(r),
                   r["note"].is_string() ? r["note"].get<std::string>() : "");
        }
    }
    // Each report made when its turn comes, with the lines the plan
    // counts its note in.
    std::vector<int> planned(lengths.size());
    const auto page_of = [&](qsizetype i) {
        const QString note =
            drawn_note(lengths[i], static_cast<unsigned>(2 * lengths[i]) + (report.monthly ? 1 : 0));
        QString html;
        std::vector<PrintedText::Run> runs;
        if (report.monthly) {
            sql("UPDATE Attendances SET note = ? WHERE student_id = ?", {note.toStdString(), ids[tall]});
            MonthlyAbsencePdfExporter e(get_attendance_viewmodel()->get_absences_by_month("2"),
                                        QStringLiteral("آبان"), school);
            html = e._build_html();
            runs = PrintedCell()
                       .text(QStringLiteral("روز ۱۲ (") + absence_report::status_word(tall_justified) +
                                 QStringLiteral(" - ") + note + QLatin1Char(')'),
                             tall_justified ? QStringLiteral("#28a745") : QStringLiteral("#dc3545"))
                       .runs(absence_report::text_px);
        } else {
            std::vector<Json> list = *report.list;
            list[tall]["note"] = note.toStdString();
            DailyAbsencePdfExporter e(list, QStringLiteral("آبان"), QStringLiteral("12"), school);
            html = e._build_html();
            runs = PrintedCell(note).runs(absence_report::text_px);
        }
        planned[i] = planned_note_lines(html, html.indexOf(QStringLiteral("آغاز")), runs);
        return html;
    };
    const QString folder = downloads.filePath(QString("Downloads/parted_%1").arg(which));
    QDir().mkpath(folder);
    const QStringList paths = print_reports(static_cast<qsizetype>(lengths.size()), page_of, folder);
    ASSERT_EQ(paths.size(), static_cast<qsizetype>(lengths.size()));
    struct Read {
        std::vector<std::string> faults;
        int lines = 0;
    };
    const QString beside = read_back(report.monthly ? QStringLiteral("تعداد") : QStringLiteral("وضعیت"));
    const auto read = read_each<Read>(paths, [&](const QString& path) {
        const auto words = testing::pdf_words(path);
        Read r{rules_and_titles_faults(path, words), printed_note_lines(words, beside)};
        const double size = title_size(words) / plain_size;
        if (std::abs(size - 1) > 0.002)
            r.faults.insert(r.faults.begin(), "printed at " + std::to_string(size));
        if (r.lines == 0) r.faults.push_back("the note is not read back once");
        return r;
    });
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        testing::keep_pdf(paths[i], QString("absences_parted_%1_%2").arg(which).arg(lengths[i]));
        std::vector<std::string> faults = read[i].faults;
        if (planned[i] == 0) {
            faults.push_back("no planned widths");
        } else if (read[i].lines > 0) {
            ++agreement[planned[i] - read[i].lines];
            if (planned[i] < read[i].lines || planned[i] > read[i].lines + 1)
                faults.push_back("planned " + std::to_string(planned[i]) + " lines, printed " +
                                 std::to_string(read[i].lines));
        }
        std::string all;
        for (const std::string& f : faults) all += (all.empty() ? "" : " | ") + f;
        EXPECT_TRUE(faults.empty()) << report.what << ", " << lengths[i] << " letters: " << all;
    }
    for (const auto& [more, notes] : agreement)
        std::cout << "lines planned " << more << " more than printed: " << notes << " notes" << std::endl;
}

std::string report_name(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"the_day", "the_class_alone_a_day", "the_day_a_month",
                                        "the_class_alone_a_month"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(InEachReport, PartedRowTest, ::testing::Range(0, 4), report_name);

// A real day prints on no more sheets than the page takes sharing its
// tables out itself, its last names typed with their non-joiners or without
// them, and with plain rows put before it: planned as wide as a whole name,
// where the page parts it at its non-joiners or where its parts meet, a
// name's column would take a long note's room (12 and 15 sheets where the
// page takes 11). Every column ruled to each sheet's foot, each title with
// its first row, and the report at full size. Also a day of five classes
// whose last row, a long note beside short cells, is parted above the
// footer: counted a line taller than it prints, its heading row would leave
// the second part short enough to be moved on whole, and beside the note
// the other columns' rules would stop under the row's short cells (sheet 48
// of 49).
TEST_F(AbsenceReportsTest, ADayTakesNoMoreSheetsThanThePageSharingItsTables) {
    QDir().mkpath(downloads.filePath("Downloads/sheets"));
    struct Case {
        const char* file;
        int before, sheets;
    };
    std::vector<Case> cases;
    for (const char* file : {"absences-day.json", "absences-day-run-together.json"})
        for (const auto& [before, sheets] : {std::pair{0, 11}, {1, 11}, {3, 11}, {5, 11}, {8, 11}, {12, 12}})
            cases.push_back({file, before, sheets});
    for (const int before : {0, 5}) cases.push_back({"absences-day-last-row.json", before, 49});
    const auto list_of = [&](const Case& c) {
        std::vector<Json> day = day_of(c.file), list;
        for (int i = 0; i < c.before; ++i)
            list.push_back(record(day.front()["classroom_name"], "علی", 0, "بیماری", "09121234567"));
        list.insert(list.end(), day.begin(), day.end());
        return list;
    };
    const QString plain = print_day({record("101", "علی", 0, "بیماری", "09121234567")},
                                    downloads.filePath("Downloads/plain.pdf"));
    const QStringList paths = print_reports(
        static_cast<qsizetype>(cases.size()),
        [&](qsizetype i) {
            DailyAbsencePdfExporter e(list_of(cases[i]), QStringLiteral("آبان"), QStringLiteral("12"),
                                      school_of_the_cases());
            return e._build_html();
        },
        downloads.filePath("Downloads/sheets"));
    ASSERT_EQ(paths.size(), static_cast<qsizetype>(cases.size()));
    struct Read {
        int sheets = 0;
        std::vector<std::string> faults;
    };
    const auto read = read_each<Read>(paths, [&](const QString& path) {
        Read r{testing::pdf_page_count(path), rules_and_titles_faults(path)};
        const double size = printed_size(path, plain);
        if (std::abs(size - 1) > 0.002)
            r.faults.insert(r.faults.begin(), "printed at " + std::to_string(size));
        return r;
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        testing::keep_pdf(
            paths[static_cast<qsizetype>(i)],
            QString("absences_sheets_%1_%2").arg(QFileInfo(c.file).completeBaseName()).arg(c.before));
        EXPECT_LE(read[i].sheets, c.sheets) << c.file << " after " << c.before << " rows";
        EXPECT_EQ(read[i].faults, std::vector<std::string>{}) << c.file << " after " << c.before << " rows";
    }
}

// The markup of a report with its tables left to the page to share out, in
// its automatic table layout: no fixed layout, no planned columns.
QString in_automatic_layout(QString html) {
    html.remove(QStringLiteral(" table-layout: fixed;")).remove(QStringLiteral("table-layout: fixed;"));
    static const QRegularExpression columns(QStringLiteral("<colgroup>.*?</colgroup>"));
    return html.remove(columns);
}

// A family-name ending stands on no line of its own in the day's and the
// month's name and father columns («…فرزانه» / «پور» reads as a broken
// name): where the column the table plans holds it with its part, the two
// go on together, with a note beside them of a length that moves the
// columns.
TEST_F(AbsenceReportsTest, AnEndingGoesOnWithItsPartInTheReportsNameColumns) {
    struct Case {
        const char* what;
        bool monthly;
        int note_words;
    };
    const Case cases[] = {
        {"a day, short notes", false, 2},
        {"a day, long notes", false, 60},
        {"a month", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM Attendances");
        sql("DELETE FROM Students");
        QStringList names, fathers;
        std::vector<Json> list;
        QString note;
        for (int w = 0; w < c.note_words; ++w) note += QStringLiteral("بیماری ");
        for (std::size_t i = 0; i < 30; ++i) {
            const testing::LongName n = testing::long_name(i);
            names << QString::fromStdString(n.first + " " + n.last);
            fathers << QString::fromStdString(n.father);
            Json r = record("101", n.first, 0, note.trimmed().toStdString(), "09121234567");
            r["last_name"] = n.last;
            r["fathers_name"] = n.father;
            list.push_back(r);
            const int id =
                add_pupil(n.first, n.last, 7000 + static_cast<int>(i), n.father, "09121234567", "101");
            absent(id, "2", 5, false, "سفر");
        }
        QDir().mkpath(downloads.filePath("Downloads"));
        const QString path = downloads.filePath(QString("Downloads/endings_%1.pdf").arg(&c - cases));
        if (c.monthly) {
            const std::vector<Json> month = get_attendance_viewmodel()->get_absences_by_month("2");
            // In the month's order of its students.
            names.clear();
            fathers.clear();
            for (const Json& r : month) {
                names << QString::fromStdString(r["name"].get<std::string>() + " " +
                                                r["last_name"].get<std::string>());
                fathers << QString::fromStdString(r["fathers_name"].get<std::string>());
            }
            MonthlyAbsencePdfExporter e(month, QStringLiteral("آبان"), school_record(), path);
            ASSERT_EQ(wait_finished(e), QStringList{path});
        } else {
            print_day(list, path);
        }
        testing::keep_pdf(path, QString("absences_endings_%1").arg(&c - cases));
        // «میرمحمدصادقی» stays whole where its column holds it, and else
        // goes on where its reader sees its parts meet.
        const QStringList seams = {QStringLiteral("میر|محمد|صادقی")};
        std::vector<testing::NameColumn> columns = {
            {c.monthly ? 5u : 4u, QStringLiteral("نام و نام خانوادگی"), testing::PrintedNames(names, seams)},
            {c.monthly ? 4u : 3u, QStringLiteral("نام پدر"), testing::PrintedNames(fathers)}};
        testing::read_name_columns(path, c.monthly ? 7 : 6, columns);
        for (const testing::NameColumn& column : columns)
            EXPECT_EQ(testing::name_line_faults(column.names, 4), std::vector<std::string>{})
                << column.heading.toStdString();
    }
}

// A day takes no sheet more than the same cells in the page's automatic
// table layout: the real days, with plain rows put before one, and the real
// day with its notes made long, as schools write them. With its columns
// planned a pixel or a few wider than the page counts their narrowest (the
// row number's heading 50 px against 49, a mobile field with a «-» between
// its numbers), the note's column would lose those pixels: a note 3 px
// narrower costs a day of long notes 3 sheets.
TEST_F(AbsenceReportsTest, ADayTakesNoMoreSheetsThanThePagesOwnLayoutOfItsCells) {
    QDir().mkpath(downloads.filePath("Downloads/own"));
    struct Case {
        std::string what;
        std::vector<Json> day;
    };
    std::vector<Case> cases;
    for (const char* file : {"absences-day.json", "absences-day-run-together.json",
                             "absences-day-last-row.json", "absences-note-1365.json"})
        cases.push_back({file, day_of(file)});
    for (const int before : {1, 3, 5, 8, 12}) {
        std::vector<Json> day = day_of("absences-day.json"), list;
        for (int i = 0; i < before; ++i)
            list.push_back(record(day.front()["classroom_name"], "علی", 0, "بیماری", "09121234567"));
        list.insert(list.end(), day.begin(), day.end());
        cases.push_back({"absences-day.json after " + std::to_string(before) + " rows", list});
    }
    // Made up: every first, second or third row's note drawn at random, of
    // each length, and in every other draw every third row's mobile field
    // two numbers typed with a mark between.
    const QStringList mobiles = {QStringLiteral("09121234567 - 09357654321"),
                                 QStringLiteral("0912 123 4567 - 0935 765 4321"),
                                 QStringLiteral("09121234567 / 09191112233")};
    for (const int letters : {900, 1500, 2374, 3000})
        for (const unsigned drawing : {1u, 2u, 3u})
            for (const std::size_t every : {1u, 2u, 3u}) {
                std::vector<Json> day = day_of("absences-day.json");
                for (std::size_t r = 0; r < day.size(); ++r) {
                    if (r % every == 0)
                        day[r]["note"] =
                            drawn_note(letters, drawing * 100 + static_cast<unsigned>(r)).toStdString();
                    if (drawing % 2 && r % 3 == 1)
                        day[r]["fathers_mobile_number"] =
                            mobiles[static_cast<qsizetype>(r / 3 % 3)].toStdString();
                }
                cases.push_back({"notes of " + std::to_string(letters) + " letters in every " +
                                     std::to_string(every) + " rows, drawing " + std::to_string(drawing),
                                 day});
            }
    const QStringList paths = print_reports(
        static_cast<qsizetype>(2 * cases.size()),
        [&](qsizetype i) {
            DailyAbsencePdfExporter e(cases[static_cast<std::size_t>(i / 2)].day, QStringLiteral("آبان"),
                                      QStringLiteral("12"), school_of_the_cases());
            return i % 2 ? in_automatic_layout(e._build_html()) : e._build_html();
        },
        downloads.filePath("Downloads/own"));
    ASSERT_EQ(paths.size(), static_cast<qsizetype>(2 * cases.size()));
    const std::vector<int> sheets =
        read_each<int>(paths, [](const QString& path) { return testing::pdf_page_count(path); });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::cout << cases[i].what << ": " << sheets[2 * i] << " sheets, " << sheets[2 * i + 1]
                  << " in the page's own layout" << std::endl;
        EXPECT_LE(sheets[2 * i], sheets[2 * i + 1]) << cases[i].what;
    }
}

// Days of long names typed without their non-joiners («پهلوانزادهکرمانی»,
// «شریعتمداریکلانتریزاده»), beside notes of 900 and 1,500 letters: the
// endings' rule costs them no sheet, each on no more sheets than its names
// take without it (49 and 42). A run the name splitter does not read keeps
// the seams a looser reading sees: with no chance at all, its column would
// take the whole run from the notes (62 and 53 sheets).
TEST_F(AbsenceReportsTest, TheEndingsRuleCostsADayOfRunTogetherNamesNoSheet) {
    static const char* const lasts[] = {
        "شریعتمداریکلانتریزاده",        "پهلوانزادهکرمانی",          "امامجمعهزادهسیدحسنآبادیزوارهای",
        "میرعبدالوهابحسینینژاداصفهانی", "شاملوقراگزلوافشارلوبیگدلی", "طباطبایینائینیپورفرزانه",
        "قاضیزادهمیرمحمدصادقیگرمرودی",  "حاجسیدجوادیاردکانی",        "پهلوانزاده",
        "کلانتریزادهشریعتمداری",
    };
    static const QStringList words = {"دانش‌آموز",
                                      "به",
                                      "دلیل",
                                      "بیماری",
                                      "در",
                                      "کلاس",
                                      "حاضر",
                                      "نشد",
                                      "و",
                                      "والدین",
                                      "با",
                                      "دفتر",
                                      "مدرسه",
                                      "تماس",
                                      "گرفتند",
                                      "گواهی",
                                      "پزشک",
                                      "ارائه",
                                      "شد",
                                      "سفر",
                                      "خانوادگی",
                                      "اردو",
                                      "علمی",
                                      "مسابقات",
                                      "ورزشی",
                                      "استان",
                                      "هماهنگی",
                                      "معاون",
                                      "آموزشی",
                                      "پرورشی",
                                      "مشاور",
                                      "جلسه"};
    const auto note_of = [](int letters, unsigned seed) {
        std::mt19937 random(seed);
        QString note = QStringLiteral("آغاز");
        while (note.size() < letters) note += QLatin1Char(' ') + words[random() % words.size()];
        return note + QStringLiteral(" پایان.");
    };
    struct Case {
        int letters, every, sheets;
    };
    const Case cases[] = {{900, 1, 49}, {1500, 2, 42}};
    QStringList pages;
    for (const Case& c : cases) {
        std::vector<Json> day;
        const int d = static_cast<int>(&c - cases);
        for (int r = 0; r < 38; ++r) {
            Json row =
                record("101", r % 3 ? "سیدمحمدجواد" : "فاطمهزهرا", 0,
                       r % c.every == 0 ? note_of(c.letters, static_cast<unsigned>(17 * d + r)).toStdString()
                                        : "بیماری",
                       "09121234567");
            row["last_name"] = lasts[(r + d) % std::size(lasts)];
            row["fathers_name"] = r % 2 ? "غلامحسینعبدالرضا" : "پهلوانزاده";
            day.push_back(row);
        }
        DailyAbsencePdfExporter e(day, QStringLiteral("آبان"), QStringLiteral("12"), school_of_the_cases());
        pages << e._build_html();
    }
    QDir().mkpath(downloads.filePath("Downloads/run_together"));
    const QStringList paths = print_reports(
        pages.size(), [&](qsizetype i) { return pages[i]; }, downloads.filePath("Downloads/run_together"));
    ASSERT_EQ(paths.size(), pages.size());
    for (const Case& c : cases) {
        const QString& path = paths[&c - cases];
        testing::keep_pdf(path, QString("absences_run_together_%1").arg(c.letters));
        EXPECT_LE(testing::pdf_page_count(path), c.sheets) << c.letters << " letters";
    }
}

// Every table of a report prints at the widths the plan sets its cells'
// lines in, within a pixel: the five classes of a real day, whose names,
// mobiles and notes share their tables out differently, in the day's and
// the month's report (where a note's column planned 234 px wide inside
// could print 237), and one student's report of short and long notes.
TEST_F(AbsenceReportsTest, EveryTablePrintsAtItsPlannedWidths) {
    QDir().mkpath(downloads.filePath("Downloads"));
    using Widths = std::vector<std::vector<double>>;
    // The tables printed but not planned so, and those planned but not
    // printed so.
    const auto faults = [](const QString& html, const QString& path) {
        const Widths planned = testing::planned_column_widths(html),
                     printed = testing::pdf_printed_column_widths(path);
        return std::pair{testing::widths_not_among(printed, planned),
                         testing::widths_not_among(planned, printed)};
    };
    const std::pair<Widths, Widths> none;
    const School school = school_of_the_cases();
    const std::vector<Json> day = day_of("absences-day.json");
    DailyAbsencePdfExporter daily(day, QStringLiteral("آبان"), QStringLiteral("12"), school);
    ASSERT_EQ(wait_finished(daily), QStringList{daily.output_path});
    testing::keep_pdf(daily.output_path, "absences_widths_daily");
    EXPECT_EQ(faults(daily._build_html(), daily.output_path), none) << "daily";

    for (std::size_t i = 0; i < day.size(); ++i) {
        const Json& r = day[i];
        absent(add_pupil(r["name"], r["last_name"], 5000 + static_cast<int>(i), r["fathers_name"],
                         r["fathers_mobile_number"], r["classroom_name"]),
               "2", 12, absence_report::justified(r),
               r["note"].is_string() ? r["note"].get<std::string>() : "");
    }
    MonthlyAbsencePdfExporter monthly(get_attendance_viewmodel()->get_absences_by_month("2"),
                                      QStringLiteral("آبان"), school);
    ASSERT_EQ(wait_finished(monthly), QStringList{monthly.output_path});
    testing::keep_pdf(monthly.output_path, "absences_widths_monthly");
    EXPECT_EQ(faults(monthly._build_html(), monthly.output_path), none) << "monthly";

    const int id = add_student("سارا", "احمدی", "101", "0099");
    for (int i = 0; i < 12; ++i) absent(id, "3", i + 1, i % 2, long_note(i % 3 ? 20 : 400));
    AbsencePdfExporter one(*get_student_viewmodel()->get_student_by_id(id), school);
    ASSERT_EQ(wait_finished(one), QStringList{one.output_path});
    testing::keep_pdf(one.output_path, "absences_widths_one_student");
    EXPECT_EQ(faults(one._build_html(), one.output_path), none) << "one student";
}

// The first class's room on the first sheet, under the report's header and
// the class's title with its margins (first_class_room), as printed: from
// the table's top rule to the sheet's foot, with a school name of one line
// and of three in the header and a class title of one line and of two. The
// plan keeps never more, and less only by a pixel or two a title's line:
// a line with an emoji of another font may be that much taller. A first
// row whose note grows a word at a time across that room begins under its
// title on the first sheet: whole there where the plan keeps it so, the
// last of those ending within a line of the sheet's foot, and its short
// cells there where the plan parts it; every column ruled to the foot,
// each title with its first row, the row printed once.
TEST_F(AbsenceReportsTest, TheFirstClassHasTheRoomItsSheetLeaves) {
    QDir().mkpath(downloads.filePath("Downloads"));
    const std::string long_name = "شهید دکتر سید محمد حسینی بهشتی و شهدای هفتم تیر ناحیه دو شهرستان";
    struct Case {
        const char* what;
        std::string school, classroom;
        int title_lines;
    };
    const Case cases[] = {
        {"a plain header", "سعدی", "101", 2},
        {"a school name of three lines", long_name + " " + long_name + " " + long_name, "101", 4},
        {"a class title of two lines", "سعدی",
         "دوازدهم ریاضی فیزیک و علوم تجربی و انسانی و معارف اسلامی گروه یک", 3},
    };
    const double line = PrintedText::shipped().line_height(absence_report::text_px);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        School school = school_of_the_cases();
        school.name = c.school;
        const double room = absence_report::first_class_room(
            school, QStringLiteral("گزارش غیبت روزانه"), QStringLiteral(" تاریخ: ۱۲ آبان"),
            absence_report::class_title(QString::fromStdString(c.classroom), QStringLiteral("تعداد غائب"), 2)
                .text);
        const auto list_of = [&](int words) {
            QStringList note;
            for (int i = 0; i < words; ++i) note << QStringLiteral("پیگیری");
            note << QStringLiteral("پایان");
            return std::vector<Json>{
                record(c.classroom, "آرش", 0, note.join(QLatin1Char(' ')).toStdString(), "09121234567"),
                record(c.classroom, "بابک", 1, "سفر", "09121234567")};
        };
        const auto parted = [&](int words) {
            DailyAbsencePdfExporter e(list_of(words), QStringLiteral("آبان"), QStringLiteral("12"), school);
            return e._build_html().contains(QStringLiteral("rowspan"));
        };
        // The longest note the plan keeps whole under the room.
        int whole = 1, past = 600;
        ASSERT_FALSE(parted(whole));
        ASSERT_TRUE(parted(past));
        while (past - whole > 1) (parted((whole + past) / 2) ? past : whole) = (whole + past) / 2;
        for (int words = whole - 6; words <= whole + 6; ++words) {
            SCOPED_TRACE(words);
            const QString path = print_day(
                list_of(words), downloads.filePath(QString("Downloads/first_room_%1.pdf").arg(words)));
            testing::keep_pdf(path, QString("absences_first_room_%1_%2").arg(c.title_lines).arg(words));
            const auto words_read = testing::pdf_words(path);
            EXPECT_EQ(rules_and_titles_faults(path, words_read), std::vector<std::string>{});
            std::vector<int> first, end;
            for (const auto& w : words_read) {
                if (w.text == read_back(QStringLiteral("آرش"))) first.push_back(w.page);
                if (w.text == read_back(QStringLiteral("پایان"))) end.push_back(w.page);
            }
            EXPECT_EQ(first, std::vector<int>{1});
            EXPECT_EQ(end.size(), 1u);
            if (words > whole) continue;
            EXPECT_EQ(end, std::vector<int>{1});
            if (words < whole) continue;
            // The row the room holds whole ends within a line of the
            // sheet's foot, where the rules of the next, parted, end; the
            // table's width gives the page's scale.
            double title = 0;
            for (const auto& w : words_read)
                if (w.page == 1 && w.text == QStringLiteral("🔹")) title = w.box.bottom();
            const auto across = testing::pdf_page_rules(path, 1, title, 842, 384, 0.8);
            ASSERT_EQ(across.size(), 3u);
            const auto columns = [](const QString& pdf) {
                return testing::printed_columns(testing::pdf_page_image(pdf, 1, 384), 384);
            };
            const testing::PrintedColumns kept = columns(path),
                                          next = columns(print_day(list_of(whole + 1),
                                                                   downloads.filePath("Downloads/foot.pdf")));
            ASSERT_GE(kept.x.size(), 2u);
            const double px = (absence_report::table_width + 1 - 1) / (kept.x.back() - kept.x.front());
            const double printed = (next.bottom - kept.top) * px, short_by = 2 * c.title_lines;
            EXPECT_LE(room, printed + 0.5);
            EXPECT_GE(room, printed - short_by);
            EXPECT_LT((next.bottom - across[2]) * px, line + short_by);
        }
    }
}

// A report's first row that fits a sheet but not under the report's header
// (a day's first note of 900 to 1,400 letters; a month's one student absent
// on twelve days with notes as long), moved on whole, would leave sheet 1
// holding the school's name, the title and the date, and nothing else. The
// first class's title, heading and first row begin under the header: the
// row goes on over the sheets as one taller than a sheet does, where it
// does not fit there. Each row is read back once, and the footer stands
// with the last row.
TEST_F(AbsenceReportsTest, NoSheetHoldsOnlyTheReportsHeader) {
    QDir().mkpath(downloads.filePath("Downloads"));
    const QStringList names = {QStringLiteral("آرش"), QStringLiteral("بابک"), QStringLiteral("کاوه"),
                               QStringLiteral("داریوش")};
    // `last` is a word of the last row, the end of its note where it is
    // parted; the rules are read where `ruled`.
    const auto faults_of = [&](const QString& path, qsizetype rows, const QString& last, bool ruled) {
        std::vector<std::string> faults;
        const auto words = testing::pdf_words(path);
        const auto pages_of = [&](const QString& word) {
            std::vector<int> pages;
            for (const auto& w : words)
                if (w.text == read_back(word)) pages.push_back(w.page);
            return pages;
        };
        for (qsizetype i = 0; i < rows; ++i)
            if (pages_of(names[i]).size() != 1)
                faults.push_back(names[i].toStdString() + " read back " +
                                 std::to_string(pages_of(names[i]).size()) + " times");
        if (pages_of(names[0]) != std::vector<int>{1}) faults.push_back("the first row is not on sheet 1");
        for (const auto& fault : titles_left_without_their_first_row(path)) faults.push_back(fault);
        // The engine draws no rule where it breaks the tall cell at a
        // sheet's foot.
        for (const auto& fault : open_only_where_broken(
                 testing::pdf_footer_faults(path, QStringLiteral("پاچ"), QStringLiteral("لریوات"),
                                            read_back(last), QStringLiteral("فیدر"))))
            if (ruled || fault.find("a rule open") == std::string::npos) faults.push_back(fault);
        return faults;
    };
    for (int letters = 900; letters <= 1400; letters += 25) {
        SCOPED_TRACE(letters);
        std::vector<Json> list;
        for (qsizetype i = 0; i < names.size(); ++i)
            list.push_back(record("101", names[i].toStdString(), i % 2, i == 0 ? long_note(letters) : "سفر",
                                  "09121234567"));
        const QString path =
            print_day(list, downloads.filePath(QString("Downloads/first_row_%1.pdf").arg(letters)));
        testing::keep_pdf(path, QString("absences_daily_first_row_%1").arg(letters));
        EXPECT_EQ(faults_of(path, names.size(), names.back(), true), std::vector<std::string>{});
    }
    const int student = add_pupil("آرش", "کریمی", 1, "حسن", "09121234567", "101");
    for (int letters = 40; letters <= 100; letters += 5) {
        SCOPED_TRACE(letters);
        sql("DELETE FROM Attendances");
        for (int day = 1; day <= 12; ++day)
            absent(student, "2", day, day % 2, long_note(letters, day == 12 ? "آخرین" : ""));
        MonthlyAbsencePdfExporter e(
            get_attendance_viewmodel()->get_absences_by_month("2"), QStringLiteral("آبان"), school_record(),
            downloads.filePath(QString("Downloads/month_of_one_%1.pdf").arg(letters)));
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        testing::keep_pdf(e.output_path, QString("absences_monthly_one_student_%1").arg(letters));
        EXPECT_EQ(faults_of(e.output_path, 1, QStringLiteral("آخرین"), false), std::vector<std::string>{});
    }
}

// Reads a mobile column back, line by line in reading order, against the
// numbers of its cells (what stands between a field's « - »): every number's
// digits all on one line, none on two. A line is read as its digits in
// order of size, as pdftotext may give a number's groups in either order.
class PrintedMobiles {
public:
    explicit PrintedMobiles(const QStringList& fields) {
        for (const QString& field : fields)
            for (const QString& number : field.split(QStringLiteral(" - ")))
                if (const QString digits = testing::digits_of(number); !digits.isEmpty()) numbers_ << digits;
    }

    void line(const QString& printed) {
        QString read = testing::digits_of(printed);
        if (failed_ || read.isEmpty()) return;
        std::sort(read.begin(), read.end());
        QString expected;
        const qsizetype from = next_;
        while (expected.size() < read.size() && next_ < numbers_.size()) expected += numbers_[next_++];
        std::sort(expected.begin(), expected.end());
        if (expected != read)
            fail("printed a line of " + printed + " where the numbers are " +
                 numbers_.mid(from, next_ - from).join(QLatin1Char(' ')));
    }

    void done() {
        if (!failed_ && next_ != numbers_.size())
            fail(QString("%1 of %2 numbers printed").arg(next_).arg(numbers_.size()));
    }

private:
    void fail(const QString& why) {
        failed_ = true;
        ADD_FAILURE() << why.toStdString();
    }

    QStringList numbers_;
    qsizetype next_ = 0;
    bool failed_ = false;
};

// Checks a monthly report of one class as printed, sheet by sheet: its
// table's eight rules, every word inside its cell, the name and father
// columns read back whole (PrintedNames) and each mobile number on one
// line (PrintedMobiles) for these records. Gives the days
// column's least share of the table, and the least and largest type of the
// name, father and mobile cells beside the days'.
struct MonthlyPrint {
    double days_share = 1;
    double least_name_size = 1, largest_name_size = 0;
};
MonthlyPrint read_monthly_report(const QString& path, const std::vector<Json>& records,
                                 const QStringList& too_long = {}) {
    QStringList names, fathers, mobiles;
    for (const Json& r : records) {
        names << QString::fromStdString(r["name"].get<std::string>() + " " +
                                        r["last_name"].get<std::string>());
        fathers << QString::fromStdString(r["fathers_name"].get<std::string>());
        if (const auto m = r.find("fathers_mobile_number"); m != r.end() && m->is_string())
            mobiles << QString::fromStdString(m->get<std::string>());
    }
    PrintedNames name_column(names, too_long), father_column(fathers, too_long);
    PrintedMobiles mobile_column(mobiles);
    MonthlyPrint print;
    const int pages = testing::pdf_page_count(path);
    const auto words = testing::pdf_words(path);
    constexpr int dpi = 100;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        // The footer may stand on a sheet of its own, after the table.
        const bool table = std::any_of(words.begin(), words.end(), [&](const testing::PdfWord& w) {
            return w.page == page && w.text == QStringLiteral("فیدر");
        });
        if (!table && page == pages && page > 1) continue;
        const PrintedColumns columns = printed_columns(testing::pdf_page_image(path, page, dpi), dpi);
        EXPECT_EQ(columns.x.size(), 8u);
        if (columns.x.size() != 8u) return print;
        const double width = columns.x.back() - columns.x.front();
        print.days_share = std::min(print.days_share, (columns.x[1] - columns.x[0]) / width);
        std::vector<testing::PdfWord> name_words, father_words, mobile_words, set_smaller;
        double days_height = 0;
        for (const auto& w : words) {
            const QPointF mid = w.box.center();
            if (w.page != page || mid.y() < columns.top || mid.y() > columns.bottom) continue;
            const auto right = std::upper_bound(columns.x.begin(), columns.x.end(), mid.x());
            if (right == columns.x.begin() || right == columns.x.end()) {
                ADD_FAILURE() << "beside the table: " << w.text.toStdString();
                continue;
            }
            EXPECT_GE(w.box.left(), *(right - 1)) << w.text.toStdString();
            EXPECT_LE(w.box.right(), *right) << w.text.toStdString();
            const auto column = right - columns.x.begin();  // 1 for the days, 6 for the names
            if (column == 1) days_height = std::max(days_height, w.box.height());
            if (column == 6) name_words.push_back(w);
            if (column == 5) father_words.push_back(w);
            if (column == 4) mobile_words.push_back(w);
            if (column >= 4 && column <= 6) set_smaller.push_back(w);
        }
        for (auto [list, column, heading] : {std::tuple{&name_words, &name_column, "نام و نام خانوادگی"},
                                             std::tuple{&father_words, &father_column, "نام پدر"}}) {
            testing::sort_in_lines(*list, true);
            column->sheet(QString::fromUtf8(heading));
            for (const auto& w : *list) column->word(w.text);
        }
        for (const auto& words : testing::in_lines(mobile_words, true)) {
            QString line;
            for (const auto& w : words) line += w.text + QLatin1Char(' ');
            mobile_column.line(line);
        }
        for (const auto& w : set_smaller) {
            if (w.box.top() < columns.top + 2 * days_height) continue;  // the headings'

            print.least_name_size = std::min(print.least_name_size, w.box.height() / days_height);
            print.largest_name_size = std::max(print.largest_name_size, w.box.height() / days_height);
        }
    }
    name_column.done();
    father_column.done();
    mobile_column.done();
    return print;
}

// Day reports whose last row, a long note, is taller than a sheet with its
// footer (from 1,175 letters) or by itself, the note's end moved down a
// sheet a line or so at a time: the footer stands only on the sheet of that
// end (noted «آخرین»), never on one of its own; every table is closed and
// meets its repeated heading, and nothing is printed over it. The same in
// one student's report.
TEST_F(AbsenceReportsTest, AFooterStandsWithTheEndOfATallLastRow) {
    QDir().mkpath(downloads.filePath("Downloads"));
    const QString footer_first = QStringLiteral("پاچ"), footer_last = QStringLiteral("لریوات"),
                  last_row = QStringLiteral("نیرخآ"), heading = QStringLiteral("فیدر");
    // The last row's end stands above the footer's first line, not under
    // it, and no further from it than its padding and the footer's margin
    // (40 px, 30 pt) allow: no room is kept between them that the footer's
    // band does not cover.
    const auto ends_above_the_footer = [&](const QString& path) {
        const auto words = testing::pdf_words(path);
        const auto find = [&](const QString& text) {
            return std::find_if(words.begin(), words.end(),
                                [&](const auto& w) { return w.text.contains(text); });
        };
        const auto end = find(last_row), footer = find(footer_first);
        ASSERT_NE(end, words.end());
        ASSERT_NE(footer, words.end());
        EXPECT_EQ(end->page, footer->page);
        EXPECT_LT(end->box.bottom(), footer->box.top());
        EXPECT_LT(footer->box.top() - end->box.bottom(), 60);
    };
    std::vector<int> lengths;
    for (int letters = 1150; letters <= 1400; letters += 25) lengths.push_back(letters);
    for (int letters = 2400; letters <= 2700; letters += 50) lengths.push_back(letters);
    for (const int letters : lengths) {
        SCOPED_TRACE(::testing::Message() << "daily, " << letters << " letters");
        std::vector<Json> list;
        for (int i = 0; i < 3; ++i) list.push_back(record("101", "علی", i % 2, "بیماری", "09121234567"));
        list.push_back(record("101", "رضا", 0, long_note(letters, "آخرین"), "09121234567"));
        DailyAbsencePdfExporter e(list, QStringLiteral("آبان"), QStringLiteral("5"), school_record());
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        testing::keep_pdf(e.output_path, QString("absences_daily_tall_last_row_%1").arg(letters));
        EXPECT_EQ(open_only_where_broken(testing::pdf_footer_faults(e.output_path, footer_first, footer_last,
                                                                    last_row, heading)),
                  std::vector<std::string>{});
        EXPECT_EQ(testing::pdf_heading_faults(e.output_path, heading), std::vector<std::string>{});
        ends_above_the_footer(e.output_path);
    }
    // The month's report of a class of one, its row parted (at 13 days by
    // the footer's room alone): its name, father and mobile cells are set
    // in the smaller type the table plans for them beside the days, as an
    // ordinary row's would be.
    for (const auto& [days, letters] :
         {std::pair{13, 100}, {20, 100}, {20, 400}, {20, 700}, {20, 1000}, {20, 1300}}) {
        SCOPED_TRACE(::testing::Message() << "monthly, " << days << " days, " << letters << " letters");
        sql("DELETE FROM Attendances");
        sql("DELETE FROM Students");
        const int id = add_pupil("سیدمحمدحسین", "میرعبدالوهاب‌نژاد", 5000,
                                 "نعمت‌الله", "09121234567 - 09351234567", "101");
        for (int day = 1; day <= days; ++day)
            absent(id, "2", day, day % 2, "تماس با ولی و پیگیری علت غیبت، نامه پزشک و استراحت در منزل");
        absent(id, "2", days + 1, false, long_note(letters, "آخرین"));
        const auto records = get_attendance_viewmodel()->get_absences_by_month("2");
        MonthlyAbsencePdfExporter e(records, QStringLiteral("آبان"), school_record());
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        testing::keep_pdf(e.output_path,
                          QString("absences_monthly_tall_last_row_%1_%2").arg(days).arg(letters));
        EXPECT_EQ(open_only_where_broken(testing::pdf_footer_faults(e.output_path, footer_first, footer_last,
                                                                    last_row, heading)),
                  std::vector<std::string>{});
        EXPECT_EQ(testing::pdf_heading_faults(e.output_path, heading), std::vector<std::string>{});
        ends_above_the_footer(e.output_path);
        const MonthlyPrint print = read_monthly_report(e.output_path, records);
        EXPECT_LT(print.largest_name_size, 0.95);
        EXPECT_NEAR(print.largest_name_size, print.least_name_size, 0.01);
    }
    const int id = add_student("سارا", "احمدی", "101", "0099");
    for (const int letters : {2000, 2100, 2200, 2300}) {
        SCOPED_TRACE(::testing::Message() << "one student, " << letters << " letters");
        sql("DELETE FROM Attendances");
        for (int day = 1; day <= 3; ++day) absent(id, "3", day, day % 2, "نامه");
        absent(id, "4", 1, false, long_note(letters, "آخرین"));
        AbsencePdfExporter e(*get_student_viewmodel()->get_student_by_id(id), school_record());
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        testing::keep_pdf(e.output_path, QString("absences_one_student_tall_last_row_%1").arg(letters));
        EXPECT_EQ(open_only_where_broken(testing::pdf_footer_faults(e.output_path, QStringLiteral("راختفا"),
                                                                    footer_first, last_row, heading)),
                  std::vector<std::string>{});
    }
}

// Under the last row's text the page keeps the padding every row has above
// its lower rule, here the footer's: where the row's cells keep the
// footer's room and where its last line keeps it, the text stands as far
// above that rule as an ordinary row's above its own.
TEST_F(AbsenceReportsTest, TheLastRowKeepsItsPaddingAboveTheFooter) {
    QDir().mkpath(downloads.filePath("Downloads"));
    for (const int letters : {0, 1300, 1400, 2600}) {
        SCOPED_TRACE(::testing::Message() << letters << " letters");
        std::vector<Json> list;
        for (int i = 0; i < 3; ++i) list.push_back(record("101", "علی", i % 2, "بیماری", "09121234567"));
        list.push_back(
            record("101", "رضا", 0, letters ? long_note(letters, "آخرین") : "آخرین", "09121234567"));
        DailyAbsencePdfExporter e(list, QStringLiteral("آبان"), QStringLiteral("5"), school_record());
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        testing::keep_pdf(e.output_path, QString("absences_daily_last_padding_%1").arg(letters));
        const auto words = testing::pdf_words(e.output_path);
        // From the first rule across the table under a word of a row to
        // the lowest word above it: the row's lowest line.
        const auto gap_under = [&](const QString& text) {
            const auto w =
                std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == text; });
            if (w == words.end()) return -1.0;
            const auto rules = testing::pdf_page_rules(e.output_path, w->page, w->box.bottom(),
                                                       w->box.bottom() + 60, 192, 0.8);
            if (rules.empty()) return -1.0;
            double lowest = 0;
            for (const auto& above : words)
                if (above.page == w->page && above.box.bottom() < rules.front())
                    lowest = std::max(lowest, above.box.bottom());
            return rules.front() - lowest;
        };
        const double ordinary = gap_under(QStringLiteral("یرامیب"));
        ASSERT_GT(ordinary, 0);
        EXPECT_NEAR(gap_under(QStringLiteral("نیرخآ")), ordinary, 0.75);
    }
}

// A day report of no absences prints its footer below its header: no room
// of a last row draws it up over the header's lines.
TEST_F(AbsenceReportsTest, AnEmptyDayReportsFooterStandsBelowItsHeader) {
    QDir().mkpath(downloads.filePath("Downloads"));
    DailyAbsencePdfExporter e({}, QStringLiteral("آبان"), QStringLiteral("5"), school_record());
    ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
    testing::keep_pdf(e.output_path, "absences_daily_empty");
    const auto words = testing::pdf_words(e.output_path);
    const auto find = [&](const QString& text) {
        return std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text.contains(text); });
    };
    // The academic year ends the header; the footer's lines begin with the
    // print date and the system's name.
    const auto year = find(QStringLiteral("یلیصحت")), date = find(QStringLiteral("پاچ")),
               name = find(QStringLiteral("لریوات"));
    ASSERT_NE(year, words.end());
    ASSERT_NE(date, words.end());
    ASSERT_NE(name, words.end());
    EXPECT_GT(date->box.top(), year->box.bottom());
    EXPECT_GT(name->box.top(), year->box.bottom());
}

// Reports whose last row ends near the foot of a sheet, a row at a time
// across it, read back sheet by sheet: the footer stands whole, only on the
// sheet of the last row (noted «آخرین»), which goes on with it under its
// repeated heading where the two do not fit; every table is closed, and no
// sheet is blank. A last class of one row goes on with its title as well:
// the title keeps the footer's room under the row.
TEST_F(AbsenceReportsTest, AFooterStandsOnlyWithTheLastRow) {
    QDir().mkpath(downloads.filePath("Downloads"));
    const QString footer_first = QStringLiteral("پاچ"), footer_last = QStringLiteral("لریوات"),
                  last_row = QStringLiteral("نیرخآ"), heading = QStringLiteral("فیدر");
    const auto check = [&](auto& e, const QString& name, const QString& first, const QString& last) {
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        testing::keep_pdf(e.output_path, name);
        EXPECT_EQ(testing::pdf_footer_faults(e.output_path, first, last, last_row, heading),
                  std::vector<std::string>{});
        EXPECT_EQ(titles_left_without_their_first_row(e.output_path), std::vector<std::string>{});
    };
    // One class of `rows`, or a class of `rows` and a last one of one row.
    for (const bool last_alone : {false, true})
        for (int rows = last_alone ? 11 : 15; rows <= (last_alone ? 15 : 19); ++rows) {
            SCOPED_TRACE(::testing::Message() << "daily, " << rows << (last_alone ? " and one" : ""));
            std::vector<Json> list;
            for (int i = 0; i < rows; ++i)
                list.push_back(record("101", "علی", i % 2, !last_alone && i + 1 == rows ? "آخرین" : "بیماری",
                                      "09121234567"));
            if (last_alone) list.push_back(record("102", "رضا", 0, "آخرین", "09121234567"));
            DailyAbsencePdfExporter e(list, QStringLiteral("آبان"), QStringLiteral("5"), school_record());
            check(e, QString("absences_daily_footer_%1_%2").arg(rows).arg(last_alone), footer_first,
                  footer_last);
        }
    for (int rows = 14; rows <= 18; ++rows) {
        SCOPED_TRACE(::testing::Message() << "monthly, " << rows);
        sql("DELETE FROM Attendances");
        sql("DELETE FROM Students");
        for (int i = 0; i < rows; ++i)
            absent(add_pupil("علی", "رضایی", 5000 + i, "حسن", "09121234567", "101"), "2", 5, i % 2,
                   i + 1 == rows ? "آخرین" : "بیماری");
        MonthlyAbsencePdfExporter e(get_attendance_viewmodel()->get_absences_by_month("2"),
                                    QStringLiteral("آبان"), school_record());
        check(e, QString("absences_monthly_footer_%1").arg(rows), footer_first, footer_last);
    }
    const int id = add_student("سارا", "احمدی", "101", "0099");
    for (int days = 16; days <= 20; ++days) {
        SCOPED_TRACE(::testing::Message() << "one student, " << days);
        sql("DELETE FROM Attendances");
        for (int day = 1; day <= days; ++day) absent(id, "3", day, day % 2, day == days ? "آخرین" : "نامه");
        AbsencePdfExporter e(*get_student_viewmodel()->get_student_by_id(id), school_record());
        // Its footer's lines are the school, the motto and the print date.
        check(e, QString("absences_one_student_footer_%1").arg(days), QStringLiteral("راختفا"), footer_first);
    }
}

// The room the last row keeps holds the footer as printed, and not much
// more: from the row's lower rule to the footer's last line, with a school
// name that its footer line holds, one that goes on to a second line and
// one of several, in the day report and in the one student's, whose footer
// names the machine's font.
TEST_F(AbsenceReportsTest, TheLastRowKeepsTheRoomItsFooterTakesAsPrinted) {
    QDir().mkpath(downloads.filePath("Downloads"));
    const std::string name = "شهید دکتر سید محمد حسینی بهشتی و شهدای هفتم تیر ناحیه دو شهرستان";
    const int id = add_student("سارا", "احمدی", "101", "0099");
    absent(id, "2", 3, true, "آخرین");
    for (const int lines : {1, 2, 3}) {
        School school = school_record();
        school.name = "شهید بهشتی";
        for (int i = 1; i < lines; ++i) *school.name += " " + name + (lines == 3 ? " " + name : "");
        const auto held = [&](auto& e, const char* what) {
            SCOPED_TRACE(::testing::Message() << what << ", " << lines << " lines");
            const auto room =
                QRegularExpression(QStringLiteral("min-height: (\\d+)px;")).match(e._build_html());
            ASSERT_TRUE(room.hasMatch());
            ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
            testing::keep_pdf(e.output_path, QString("absences_footer_room_%1_%2").arg(what).arg(lines));
            // The row's lower rule, under its note, and the footer's last
            // line, the lowest on the sheet (not its clock, an emoji whose
            // box reaches lower than any letter).
            const auto words = testing::pdf_words(e.output_path);
            const auto last = std::find_if(words.begin(), words.end(),
                                           [](const auto& w) { return w.text == QStringLiteral("نیرخآ"); });
            ASSERT_NE(last, words.end());
            double bottom = 0;
            for (const auto& w : words)
                if (w.page == last->page && !w.text.contains(QStringLiteral("🕒")))
                    bottom = std::max(bottom, w.box.bottom());
            const auto rules =
                testing::pdf_page_rules(e.output_path, last->page, last->box.bottom(), bottom, 192, 0.8);
            ASSERT_FALSE(rules.empty());
            const double printed = (bottom - rules.front()) * 96 / 72;
            EXPECT_GE(room.captured(1).toInt(), printed);
            EXPECT_LE(room.captured(1).toInt(), printed + 30);
        };
        DailyAbsencePdfExporter daily(get_attendance_viewmodel()->get_absences_for_date("2", 3),
                                      QStringLiteral("آبان"), QStringLiteral("3"), school);
        held(daily, "daily");
        AbsencePdfExporter one(*get_student_viewmodel()->get_student_by_id(id), school);
        held(one, "one_student");
    }
}

// Wherever a class's title falls near a sheet's foot, it stands there only
// with its table's heading row and first row; else the three begin the next
// sheet. The first class's length moves the second's title down the sheet a
// row at a time, its first row's note a line at a time.
TEST_F(AbsenceReportsTest, AClassTitleNeverEndsASheetWithoutItsFirstRow) {
    QDir().mkpath(downloads.filePath("Downloads"));
    const std::string long_note = "تماس با ولی و پیگیری علت غیبت، نامه پزشک و استراحت در منزل";
    for (const int first_class : {12, 13, 14, 15, 16, 17}) {
        for (const int note_lines : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << "daily, " << first_class << " and " << note_lines);
            std::vector<Json> list;
            for (int i = 0; i < first_class; ++i)
                list.push_back(record("101", "علی", i % 2, "بیماری", "09121234567"));
            std::string note;
            for (int n = 0; n < note_lines; ++n) note += long_note + " ";
            for (int i = 0; i < 4; ++i) list.push_back(record("102", "رضا", 0, i ? "" : note, "09121234567"));
            DailyAbsencePdfExporter e(list, QStringLiteral("آبان"), QStringLiteral("5"), school_record());
            ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
            EXPECT_EQ(titles_left_without_their_first_row(e.output_path), std::vector<std::string>{});
            testing::keep_pdf(e.output_path,
                              QString("absences_daily_title_%1_%2").arg(first_class).arg(note_lines));
        }
    }
    for (const int first_class : {6, 7, 8, 9}) {
        for (const int days : {1, 6}) {
            SCOPED_TRACE(::testing::Message() << "monthly, " << first_class << " and " << days);
            sql("DELETE FROM Attendances");
            sql("DELETE FROM Students");
            for (int i = 0; i < first_class + 3; ++i) {
                const int id = add_pupil("علی", "رضایی", 5000 + i, "حسن", "09121234567",
                                         i < first_class ? "101" : "102");
                for (int k = 0; k < (i == first_class ? days : 1); ++k)
                    absent(id, "2", 1 + k, k % 2, k % 2 ? "سفر خانوادگی" : "تماس با ولی و پیگیری علت غیبت");
            }
            MonthlyAbsencePdfExporter e(get_attendance_viewmodel()->get_absences_by_month("2"),
                                        QStringLiteral("آبان"), school_record());
            ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
            EXPECT_EQ(titles_left_without_their_first_row(e.output_path), std::vector<std::string>{});
            testing::keep_pdf(e.output_path,
                              QString("absences_monthly_title_%1_%2").arg(first_class).arg(days));
        }
    }
}

// Under a class's title the page keeps room for its table's heading row and
// first row, the table drawn up over it: never less than the two take as
// printed, else the title may end a sheet without them, and no more than a
// line above. First rows whose cells the page sets otherwise than plain
// text: a note with a word longer than a line, which the page breaks every
// 30 letters; names and mobiles that leave the days less than their 40%;
// names whose words go on to a further line whole; mobiles in groups and of
// two numbers, and a run of numbers before a mark; a note with a web
// address, a file's path or a code of dots and slashes, which the page
// breaks only after a hyphen or a '?' and at its long words' chances;
// beside a plain row and a note of many lines.
TEST_F(AbsenceReportsTest, AClassTitleKeepsTheRoomItsFirstRowTakesAsPrinted) {
    struct Pupil {
        std::string name, last_name, father, mobile, note;
        int days = 1;
    };
    struct Case {
        const char* what;
        bool monthly;
        std::vector<Pupil> pupils;  // the first row first
    };
    const std::string code = "AB12CD34EF56GH78IJ90KL12MN34OP56QR78ST90";
    std::string held_key = "سلا";
    for (int i = 0; i < 80; ++i) held_key += "م";
    const std::string address = "https://www.madreseh-shahid.ir/absence/notes/1403/mehr/05/karimi-ali.pdf";
    const std::string path = "D:/madreseh/absence/1403/mehr/05/karimi_ali_nameh_pezeshk.pdf";
    const std::string dotted_code = "IR.1403/07.05/AB.12/CD.34/EF.56/GH.78";
    std::string long_note;
    for (int i = 0; i < 6; ++i) long_note += "تماس با ولی و پیگیری علت غیبت، نامه پزشک و استراحت در منزل ";
    const std::vector<Case> cases = {
        {"a plain row", false, {{"علی", "رضایی", "حسن", "09121234567", "بیماری"}}},
        {"a note of many lines", false, {{"علی", "رضایی", "حسن", "09121234567", long_note}}},
        {"a pasted code in the note", false, {{"علی", "رضایی", "حسن", "09121234567", "کد پیگیری " + code}}},
        {"a key held down in the note", false, {{"علی", "رضایی", "حسن", "09121234567", held_key + " بیمار"}}},
        {"a name longer than the page lets a word run, beside a long note",
         false,
         {{"امیرحسین", "اعتمادالسلطنه‌حسینقلی‌زاده‌کرمانی", "حسن",
           "09121234567", long_note}}},
        {"a pasted code in a day's note", true, {{"علی", "رضایی", "حسن", "09121234567", "کد " + code}}},
        {"names and a mobile with the country's code",
         true,
         {{"آقامحمدیکرمانشاهی", "رضایی", "سیدمحمدکاظم", "+98 912 040 9001", "سفر", 10}}},
        {"a landline before the mobile",
         true,
         {{"آقامحمدیکرمانشاهی", "رضایی", "حسن", "88776655 09121234567", "سفر", 10}}},
        {"names whose words go on whole",
         true,
         {{"امیرحسین", "میرسیدعبدالله‌زاده طباطبایی", "حسن", "09121234567", "سفر"},
          {"علی", "شریعتمداری‌لنگرودی", "حسن", "09121234567", "سفر"}}},
        {"names whose words a line holds",
         true,
         {{"امیر", "قربانی‌مقدم امامی‌میبدی", "حسن", "09121234567", "سفر"}}},
        {"an address in the note", false, {{"علی", "رضایی", "حسن", "09121234567", "نامه پزشک: " + address}}},
        {"an address in a day's note", true, {{"علی", "رضایی", "حسن", "09121234567", "نامه: " + address, 2}}},
        {"a file's path in the note", false, {{"علی", "رضایی", "حسن", "09121234567", "پیوست " + path}}},
        {"a dotted code in a day's note",
         true,
         {{"علی", "رضایی", "حسن", "09121234567", "کد " + dotted_code, 2}}},
        {"mobiles in groups and of two numbers",
         true,
         {{"علی", "رضایی", "حسن", "0912 123 4567 / 0935 123 4567", "بیماری"},
          {"رضا", "کریمی", "حسن", "09121234567 - 09351234567", "سفر"}}},
        {"a run of two numbers before a mark, beside long days",
         true,
         {{"علی", "رضایی", "حسن", "0912 123 4567 0935 123 4567 / 0917 123 4567", "بیماری و مراجعه به پزشک",
           8}}},
    };
    QDir().mkpath(downloads.filePath("Downloads"));
    const double line = PrintedText::shipped().line_height(absence_report::text_px);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM Attendances");
        sql("DELETE FROM Students");
        for (std::size_t i = 0; i < c.pupils.size(); ++i) {
            const Pupil& p = c.pupils[i];
            const int id =
                add_pupil(p.name, p.last_name, 5000 + static_cast<int>(i), p.father, p.mobile, "101");
            for (int k = 0; k < p.days; ++k) absent(id, "2", 5 + k, k % 2, p.note);
        }
        // A class after it, so that the first row is not the report's last,
        // which keeps room for the footer as well.
        absent(add_pupil("رضا", "کریمی", 6000, "حسن", "09121234567", "102"), "2", 5, true, "سفر");
        // The room under the title, and the file.
        const auto printed_file = [](auto& e) {
            const QString html = e._build_html();
            const auto room =
                QRegularExpression(QStringLiteral("<table style=\"margin-top: -(\\d+)px;")).match(html);
            EXPECT_EQ(wait_finished(e), QStringList{e.output_path});
            return std::pair{room.hasMatch() ? room.captured(1).toInt() : -1, e.output_path};
        };
        std::pair<int, QString> kept;
        if (c.monthly) {
            MonthlyAbsencePdfExporter e(get_attendance_viewmodel()->get_absences_by_month("2"),
                                        QStringLiteral("آبان"), school_record());
            kept = printed_file(e);
        } else {
            DailyAbsencePdfExporter e(get_attendance_viewmodel()->get_absences_for_date("2", 5),
                                      QStringLiteral("آبان"), QStringLiteral("5"), school_record());
            kept = printed_file(e);
        }
        const auto& [room, path] = kept;
        testing::keep_pdf(path, QStringLiteral("absences_room_") + QString(c.what).replace(' ', '_'));

        // The table's full-width rules under the title: above the heading
        // row, under it and under the first row.
        const auto words = testing::pdf_words(path);
        const auto title = std::find_if(words.begin(), words.end(), [](const testing::PdfWord& w) {
            return w.page == 1 && w.text == QStringLiteral("🔹");
        });
        ASSERT_NE(title, words.end());
        const auto rules = testing::pdf_page_rules(path, 1, title->box.bottom(), 842, 192, 0.8);
        ASSERT_GE(rules.size(), 3u);
        const double printed = (rules[2] - rules[0]) * 96 / 72 + 1;
        EXPECT_GE(room, printed - 0.5);
        EXPECT_LE(room, printed + line);
    }
}

// The name, father and mobile cells give way only where they must: short
// names beside a field of three numbers, which goes on between its
// numbers, keep the shared type; a part too long for any line of its
// column at 9pt goes on where its parts meet, its ending kept with the
// part before it, and one beside it that such a line holds stays whole,
// though the shared type would not hold it.
// A father typed as an e-mail address, in the monthly of a case: the
// address goes on only after its marks, each piece between them whole
// («mohammadjavad.» / «kermanshahi1403@» / «gmail.com»), where the cells'
// narrowing alone would cut it between letters too («mohamma» / «djavad.» /
// «kermansh» / «ahi1403@»). The same case with a father in letters the
// paper's font lacks, which the page sets from another font: each word
// whole, where the narrowing would print «Παπαδόπουλος» as «Παπαδό» /
// «πουλος» and «Соколовский» as «Сокол» / «овский».
TEST_F(AbsenceReportsTest, AFathersAddressAndForeignLettersPrintWholeInTheMonthly) {
    QFile f(QString::fromStdString(testing::test_data_path("absences/monthly-father-email.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const Json month = Json::parse(f.readAll().toStdString());
    struct Case {
        const char* father;
        QStringList pieces;  // what prints whole, in order
    };
    const Case cases[] = {
        {"mohammadjavad.kermanshahi1403@gmail.com",
         {QStringLiteral("mohammadjavad."), QStringLiteral("kermanshahi1403@"), QStringLiteral("gmail.com")}},
        {"Γιώργος Παπαδόπουλος", {QStringLiteral("Γιώργος"), QStringLiteral("Παπαδόπουλος")}},
        {"Александр Соколовский", {QStringLiteral("Александр"), QStringLiteral("Соколовский")}},
        {"Հովհաննես Մկրտչյան", {QStringLiteral("Հովհաննես"), QStringLiteral("Մկրտչյան")}},
    };
    School school;
    school.name = "شهید";
    school.type = "دبیرستان دوره دوم";
    school.academic_year = "1405-1406";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.father);
        sql("DELETE FROM Attendances");
        sql("DELETE FROM Students");
        const QString father = QString::fromUtf8(c.father);
        std::map<int, int> ids;
        for (const Json& s : month["students"]) {
            std::string fathers_name = s["fathers_name"].get<std::string>();
            if (fathers_name.find('@') != std::string::npos) fathers_name = c.father;
            ids[s["student_id"].get<int>()] = add_pupil(
                s["name"].get<std::string>(), s["last_name"].get<std::string>(),
                std::stoi(s["code"].get<std::string>()), fathers_name,
                s["fathers_mobile_number"].get<std::string>(), s["classroom_name"].get<std::string>());
        }
        for (const Json& a : month["attendances"])
            absent(ids[a["student_id"].get<int>()], "2", a["day"].get<int>(),
                   a["is_justified"].get<int>() != 0, a["note"].get<std::string>());
        MonthlyAbsencePdfExporter e(get_attendance_viewmodel()->get_absences_by_month("2"),
                                    QStringLiteral("آبان"), school);
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        testing::keep_pdf(e.output_path, QStringLiteral("monthly_father_") + QString::number(&c - cases));
        // The father's words as printed, each whole pieces one after another.
        QStringList read;
        for (const auto& w : testing::pdf_words(e.output_path))
            if (std::any_of(w.text.begin(), w.text.end(),
                            [](QChar c) { return c.isLetter() && c.script() != QChar::Script_Arabic; }) &&
                std::all_of(w.text.begin(), w.text.end(), [&](QChar c) { return father.contains(c); }))
                read << w.text;
        const std::string printed = "printed «" + read.join(QStringLiteral("» / «")).toStdString() + "»";
        qsizetype next = 0;
        for (const QString& word : read) {
            QString held;
            while (next < c.pieces.size() && held.size() < word.size()) held += c.pieces[next++];
            EXPECT_EQ(word, held) << printed;
        }
        EXPECT_EQ(next, c.pieces.size()) << printed;
    }
}

// A month of a real school's two classes, a note of 597 letters on one day
// and 22 days of notes for one student: each column gets the room the page
// gives it, a long last name keeps «میرعبدالوهاب» whole on its line, and
// the month prints on 3 sheets. A mobile column planned a pixel wider would
// part the name inside that part on four lines and leave the class's last
// row alone on a fourth sheet.
TEST_F(AbsenceReportsTest, AMonthWithALongNotePrintsOnItsSheets) {
    QFile f(QString::fromStdString(testing::test_data_path("absences/monthly-long-note.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const Json month = Json::parse(f.readAll().toStdString());
    School school;
    school.name = "شهید";
    school.type = "دبیرستان دوره دوم";
    school.academic_year = "1405-1406";
    std::map<int, int> ids;
    for (const Json& s : month["students"])
        ids[s["student_id"].get<int>()] =
            add_pupil(s["name"].get<std::string>(), s["last_name"].get<std::string>(),
                      std::stoi(s["code"].get<std::string>()), s["fathers_name"].get<std::string>(),
                      s["fathers_mobile_number"].get<std::string>(), s["classroom_name"].get<std::string>());
    for (const Json& a : month["attendances"])
        absent(ids[a["student_id"].get<int>()], "2", a["day"].get<int>(), a["is_justified"].get<int>() != 0,
               a["note"].get<std::string>());
    MonthlyAbsencePdfExporter e(get_attendance_viewmodel()->get_absences_by_month("2"),
                                QStringLiteral("آبان"), school);
    ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
    testing::keep_pdf(e.output_path, QStringLiteral("monthly_long_note"));
    EXPECT_EQ(testing::pdf_page_count(e.output_path), 3);
    // The name's part whole on its line.
    EXPECT_TRUE(testing::pdf_plain_text(e.output_path).contains(QStringLiteral("میرعبدالوهاب")));
}

// Runs of names typed together in the notes of a month and of a day, each
// seam of theirs between two letters that join («…نوربخش» «کاشانی…»), each
// shorter than the page's 30 letters and most of them wider than the cap
// at which the table fits: wherever a run's line goes on, its letters are
// drawn as the run printed whole draws them, each in the same glyph and as
// far on from the one before. A chance the line does not take (a <wbr>, an
// element's edge) draws two joined letters apart, each in the form that
// ends a word: a run may part only where its letters part unseen, or where
// its line ends. The month of monthly-father-email.json, whose class with
// the father typed as an address the fit narrows, with a run in each of
// that class's first notes; and its first day. The last run has no place
// where its letters part unseen.
TEST_F(AbsenceReportsTest, ANotesRunIsDrawnJoinedWhereItsLineGoesOn) {
    const QStringList runs = testing::runs_joined_at_seams();
    QFile f(QString::fromStdString(testing::test_data_path("absences/monthly-father-email.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const Json month = Json::parse(f.readAll().toStdString());
    School school;
    school.name = "شهید";
    school.type = "دبیرستان دوره دوم";
    school.academic_year = "1405-1406";
    std::map<int, int> ids;
    for (const Json& s : month["students"])
        ids[s["student_id"].get<int>()] =
            add_pupil(s["name"].get<std::string>(), s["last_name"].get<std::string>(),
                      std::stoi(s["code"].get<std::string>()), s["fathers_name"].get<std::string>(),
                      s["fathers_mobile_number"].get<std::string>(), s["classroom_name"].get<std::string>());
    // The first class's students are the first five.
    QStringList first_day;  // the runs of day 1
    qsizetype next = 0;
    for (const Json& a : month["attendances"]) {
        QString note = QString::fromStdString(a["note"].get<std::string>());
        const int day = a["day"].get<int>();
        if (a["student_id"].get<int>() <= 5 && next < runs.size()) {
            note +=
                (note.isEmpty() ? QString() : QStringLiteral(" ")) + runs[next] + QStringLiteral(" در منزل");
            if (day == 1) first_day << runs[next];
            ++next;
        }
        absent(ids[a["student_id"].get<int>()], "2", day, a["is_justified"].get<int>() != 0,
               note.toStdString());
    }
    MonthlyAbsencePdfExporter monthly(get_attendance_viewmodel()->get_absences_by_month("2"),
                                      QStringLiteral("آبان"), school);
    DailyAbsencePdfExporter daily(get_attendance_viewmodel()->get_absences_for_date("2", 1),
                                  QStringLiteral("آبان"), QStringLiteral("1"), school);
    struct Paper {
        const char* what;
        QString html, pdf;
        QStringList runs;
    };
    const Paper papers[] = {{"monthly", monthly._build_html(), monthly.output_path, runs},
                            {"daily", daily._build_html(), daily.output_path, first_day}};
    ASSERT_EQ(wait_finished(monthly), QStringList{monthly.output_path});
    ASSERT_EQ(wait_finished(daily), QStringList{daily.output_path});
    for (const Paper& paper : papers) {
        SCOPED_TRACE(paper.what);
        testing::keep_pdf(paper.pdf, QStringLiteral("notes_runs_") + QLatin1String(paper.what));
        testing::expect_runs_drawn_whole(paper.html, paper.pdf, paper.runs,
                                         downloads.filePath(QStringLiteral("whole.pdf")));
        // Most runs are wider than the cap: the fit parts them.
        EXPECT_GT(2 * testing::runs_parted(paper.html, paper.runs), paper.runs.size());
    }
}

TEST_F(AbsenceReportsTest, MonthlyNameCellsGiveWayOnlyWhereTheyMust) {
    struct Pupil {
        std::string name, last_name, mobile;
    };
    struct Case {
        const char* what;
        std::vector<Pupil> pupils;
        bool shared_type;
        QStringList whole, broken;  // parts printed whole, and broken at each «|»
    };
    const std::vector<Case> cases = {
        {"short names beside three numbers",
         {{"علی", "رضایی", "09121234567 - 09351234567 - 09131234567"},
          {"رضا", "نوری", "0912 123 4567 0935 123 4567 0913 123 4567"}},
         true,
         {"علی رضایی", "رضا نوری"},
         {}},
        {"a part a line holds at 9pt beside one none does",
         {{"علی", "شریعتمداریلنگرودی", "09121234567"}, {"رضا", "سیدحسینیمیرعبدالوهابنژاد", "09121234567"}},
         false,
         {"علی شریعتمداریلنگرودی"},
         {"سیدحسینیمیر|عبدالوهابنژاد"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM Attendances");
        sql("DELETE FROM Students");
        for (std::size_t i = 0; i < c.pupils.size(); ++i) {
            const Pupil& p = c.pupils[i];
            const int id = add_pupil(p.name, p.last_name, 5000 + static_cast<int>(i), "حسن", p.mobile, "101");
            absent(id, "2", 5, false, "سفر");
        }
        MonthlyAbsencePdfExporter e(get_attendance_viewmodel()->get_absences_by_month("2"),
                                    QStringLiteral("آبان"), school_record());
        const QString section = sections(e._build_html()).value(0);
        EXPECT_EQ(!section.contains("font-size"), c.shared_type) << section.toStdString();
        for (const QString& part : c.whole)
            EXPECT_TRUE(section.contains(">" + part + "</td>")) << part.toStdString();
        // Broken by a chance, or by a line's end where the line must end.
        for (const QString& part : c.broken)
            EXPECT_TRUE(section.contains(QString(part).replace(QLatin1Char('|'), QStringLiteral("<wbr>"))) ||
                        QString(section)
                            .remove(QRegularExpression(QStringLiteral("<span[^>]*>|</span>")))
                            .contains(QString(part).replace(QLatin1Char('|'), QStringLiteral("<br>"))))
                << part.toStdString();
    }
}

// Where a table goes on to a further sheet, its columns' rules meet the
// repeated heading's lower rule, with no pixel of paper between them and
// no doubled rule: in a daily report whose last class goes on over two
// sheets under four titles, and in one student's report of 45 absences.
TEST_F(AbsenceReportsTest, AContinuedTableMeetsItsRepeatedHeading) {
    QDir().mkpath(downloads.filePath("Downloads"));
    const auto joined = [](const QString& path, const char* what) {
        const int pages = testing::pdf_page_count(path);
        EXPECT_GT(pages, 2) << what;
        for (int page = 2; page <= pages; ++page)
            EXPECT_EQ(testing::pdf_page_heading_joins(path, page), std::vector<std::string>{})
                << what << ": page " << page << " of " << pages;
    };
    std::vector<Json> list;
    const int sizes[] = {5, 5, 5, 45};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < sizes[c]; ++i)
            list.push_back(record(std::to_string(701 + c), "علی", i % 2, "بیماری", "09121234567"));
    DailyAbsencePdfExporter daily(list, QStringLiteral("آبان"), QStringLiteral("5"), school_record());
    ASSERT_EQ(wait_finished(daily), QStringList{daily.output_path});
    testing::keep_pdf(daily.output_path, "absences_daily_continued");
    joined(daily.output_path, "daily");

    const int id = add_student("سارا", "احمدی", "101", "0099");
    for (int i = 0; i < 45; ++i) absent(id, std::to_string(1 + i / 30), 1 + i % 30, i % 3 == 0, "نامه");
    AbsencePdfExporter one(*get_student_viewmodel()->get_student_by_id(id), school_record());
    ASSERT_EQ(wait_finished(one), QStringList{one.output_path});
    testing::keep_pdf(one.output_path, "absences_one_student_continued");
    joined(one.output_path, "one student");
}

// A class of three with many days noted: beside the days column no
// student's name, father's name or mobile number is broken over two lines,
// not even a father's name of five or seven joined letters, for which the
// name cells get smaller type.
TEST_F(AbsenceReportsTest, MonthlyReportCellsKeepNamesAndMobilesWhole) {
    struct Pupil {
        const char *name, *last_name, *father, *mobile, *mobile_printed;
    };
    const Pupil pupils[] = {
        {"محمود", "صالحی", "حسن", "09123456789", "۰۹۱۲۳۴۵۶۷۸۹"},
        {"علیرضا", "کاظمی", "حسینعلی", "09351112233", "۰۹۳۵۱۱۱۲۲۳۳"},
        {"فاطمه", "رضایی", "مصطفی", "09198887766", "۰۹۱۹۸۸۸۷۷۶۶"},
    };
    for (const auto& p : pupils) {
        const int id = insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, classroom_name) "
            "VALUES (?, ?, ?, ?, ?, '۷۰۱')",
            {std::string(p.name), std::string(p.last_name), std::string(p.mobile), std::string(p.father),
             std::string(p.mobile)});
        for (int day = 1; day <= 12; ++day)
            absent(id, "2", day, day % 3 == 0, "تماس با ولی و پیگیری علت غیبت");
    }
    const auto records = get_attendance_viewmodel()->get_absences_by_month("2");
    ASSERT_EQ(records.size(), 3u);
    MonthlyAbsencePdfExporter e(records, QStringLiteral("آبان"), school_record());
    ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
    testing::keep_pdf(e.output_path, "monthly_absences");

    // Every line of the page as read back, its words in reading order (the
    // bidi marks around them taken out). Names without a lam-alef, which
    // pdftotext reads back as alef-lam.
    QString layout = testing::program_output("pdftotext", {"-layout", "-enc", "UTF-8", e.output_path, "-"})
                         .normalized(QString::NormalizationForm_KC);
    layout.remove(QRegularExpression(QStringLiteral("[\u202a-\u202e]")));
    QStringList words;
    for (const QString& line : layout.split('\n'))
        words << line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const auto& p : pupils)
        for (const char* word : {p.name, p.last_name, p.father, p.mobile_printed})
            EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word << "\n" << layout.toStdString();

    // «حسینعلی» whole beside the mobiles and the headings: the name cells
    // are set a little smaller, all alike, and the days keep their 40%.
    const MonthlyPrint print = read_monthly_report(e.output_path, records);
    EXPECT_GT(print.least_name_size, 0.75);
    EXPECT_LT(print.largest_name_size, 1);
    EXPECT_NEAR(print.largest_name_size, print.least_name_size, 0.01);
    EXPECT_NEAR(print.days_share, 0.40, 0.01);
}

// A class of 38 as schools have them. On every sheet the days column (the
// table's leftmost: the page runs right to left) is 40% of the table,
// however long the names and the mobile fields; every word stands inside
// its cell, the names go on to a further line only at a blank or after a
// non-joiner, a mobile field only between its numbers, the name, father and
// mobile cells set smaller alike where they must, and the report takes a
// few sheets, not one a student. Only a compound typed without its
// non-joiners, too long for any line of its column, breaks inside: what
// the other columns hold never makes a part of a name break.
TEST_F(AbsenceReportsTest, MonthlyDaysColumnIsFortyPercentWhateverTheNames) {
    struct Case {
        const char* what;
        std::vector<std::string> first_names, last_names, fathers;
        int absences;  // at most, each student; at least half as many
        int fewest_a_sheet;
        // The name cells' type beside the days' (at least, at most) and the
        // days' share of the table.
        double least_name_size, most_name_size, days_share;
        QStringList too_long = {};  // parts typed together, «|» where they may go on
        // The fathers' mobile fields; the numbers of one stand between « - ».
        std::vector<std::string> mobiles = {"09121234567"};
    };
    const std::vector<Case> cases = {
        {"long names",
         {"سیدمحمدمهدی", "فاطمه‌زهرا", "سیدغلامحسین", "امیرحسین", "ابوالفضل", "سیدامیرعلی", "علی",
          "محمدحسین", "محمدرضا"},
         {"سیدحسینی‌میرعبدالوهاب‌نژاد", "شریعتمداری‌لنگرودی",
          "میرسیدعبدالله‌زاده طباطبایی", "رضایی", "قربانی‌مقدم",
          "حسین‌زاده‌خیرآبادی", "امامی‌میبدی"},
         {"غلامرضا", "ابوالقاسم", "حسینعلی", "عبدالمجید", "رضا"},
         10,
         3,
         0.75,
         0.85,
         0.40},
        {"long first and last names",
         {"سیدمحمدمهدی", "سیدغلامحسین", "ابوالفضل", "محمدحسین"},
         {"سیدحسینی‌میرعبدالوهاب‌نژاد",
          "میرسیدعبدالله‌زاده طباطبایی", "قربانی‌مقدم"},
         {"غلامرضا", "رضا", "یاور"},
         10,
         3,
         0.8,
         0.9,
         0.40},
        {"short names", {"علی", "سارا", "رضا"}, {"نوری", "کریمی"}, {"حسن", "محمد"}, 4, 8, 1, 1, 0.40},
        {"names a school has",
         {"غلامعلی", "غلامحسین", "سیدمحمدحسین", "امیرحسین", "نعمت‌الله", "سیدعلی‌اکبر",
          "عبدالحسین"},
         {"خسروشاهی", "شریعتمداری", "میرسیدعبدالله‌زاده",
          "میرعبدالوهاب‌نژاد", "بهشتی‌پور‌اصفهانی",
          "بهشتی‌پوراصفهانی"},
         {"عبدالحسین", "عبدالمجید", "غلامعلی", "حسینعلی"},
         10,
         3,
         0.75,
         0.8,
         0.40},
        {"a compound typed without its non-joiners",
         {"علی", "سیدمحمدحسین"},
         {"سیدحسینیمیرعبدالوهابنژاد", "رضایی"},
         {"حسن", "عبدالمجید"},
         10,
         3,
         0.78,
         0.78,
         0.40,
         {QStringLiteral("سیدحسینی|میر|عبدالوهاب|نژاد")}},
        {"fields of two numbers and numbers in groups",
         {"سیدمحمدحسین", "علی", "امیرحسین", "محمدرضا"},
         {"میرمحمدصادقی", "رضایی", "کریمی"},
         {"عبدالمجید", "حسن", "غلامرضا"},
         10,
         4,
         0.75,
         0.75,
         0.40,
         {},
         {"09121234567 - 09351234567", "0912 123 4567", "09121234567"}},
        // Parts that some line of their columns holds stay whole even where
        // the whole table does not fit beside 40%: the days give up a little.
        {"last names typed without their non-joiners",
         {"علی", "سیدمحمدحسین"},
         {"شریعتمداریلنگرودی", "حسینزادهخیرآبادی"},
         {"عبدالمجید", "ابوالقاسم"},
         10,
         4,
         0.75,
         0.75,
         0.39,
         {},
         {"09121234567 - 09351234567", "0912 123 4567", "09121234567"}},
        // It goes on where its two names meet («عبدالرحیم» / «عبدالوهابی»),
        // in the smaller type the longer of them needs, not inside one.
        {"a father typed without his non-joiners",
         {"سیدمحمدحسین", "علی"},
         {"میرمحمدصادقی", "رضایی"},
         {"حسن", "عبدالرحیمعبدالوهابی", "غلامرضا"},
         10,
         4,
         0.76,
         0.77,
         0.40,
         {QStringLiteral("عبدالرحیم|عبدالوهابی")}},
        // Fathers of 40 letters typed together go on where their names meet,
        // as in every table («…قوامالدیننو» / «ریبخشطهر» / «انی» reads as
        // other words), and an ending's letters inside a name are no part
        // of their own («میرلو» / «حینجفآبادی»).
        {"fathers of forty letters typed together",
         {"فخرالسادات", "علی"},
         {"میرلوحینجفآبادیاصل", "رضایی"},
         {"حاجمیرزاآقاعبدالکریمقوامالدیننوریبخشطهرانی", "آقاسیدنصرالهشمسالدینحسینیطباطبایی", "حسن"},
         10,
         4,
         0.85,
         0.9,
         0.40,
         {QStringLiteral("حاج|میرزاآقا|عبدالکریم|قوامالدین|نوری|بخش|طهرانی"),
          QStringLiteral("آقا|سیدنصراله|شمسالدین|حسینی|طباطبایی"), QStringLiteral("میرلوحی|نجفآبادی|اصل")}},
        // A number wider than a plain one takes from the days, not from the
        // fathers' names, which stay whole.
        {"a father beside numbers with the country's code",
         {"علی", "رضا"},
         {"کریمی", "نوری"},
         {"سیدمحمدحسین", "حسن"},
         10,
         4,
         0.75,
         0.75,
         0.37,
         {},
         {"+98 912 123 4567", "09121234567"}},
        // Runs the stricter reading does not read: given only its chances,
        // they would break where their letters part («…ادهشر» /
        // «یعتمداری…»).
        {"last names of forty letters run together",
         {"علی", "سیدمحمدحسین"},
         {"پهلوانزادهشریعتمداریکلانتریزادهکرمانی", "شاملوقراگزلوافشارلوبیگدلیمهدوینسبتباری", "رضایی"},
         {"حسن", "عبدالمجید"},
         10,
         4,
         0.75,
         0.75,
         0.40,
         {QStringLiteral("پهلوان|زاده|شریعتمداری|کلانتری|زاده|کرمانی"),
          QStringLiteral("شاملو|قراگز|لو|افشار|لو|بیگدلی|مهدوی|نسب|تباری")}},
        {"a father of five joined letters",
         {"علی", "سارا", "رضا"},
         {"نوری", "کریمی"},
         {"حسن", "مسعود"},
         4,
         8,
         1,
         1,
         0.40},
    };
    const char* notes[] = {"بیماری", "تماس با ولی و پیگیری علت غیبت", "", "سفر خانوادگی"};
    QDir().mkpath(downloads.filePath("Downloads"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM Attendances");
        sql("DELETE FROM Students");
        for (int i = 0; i < 38; ++i) {
            const int id =
                add_pupil(c.first_names[i % c.first_names.size()], c.last_names[i % c.last_names.size()],
                          5000 + i, c.fathers[i % c.fathers.size()], c.mobiles[i % c.mobiles.size()], "102");
            for (int k = 0; k < c.absences / 2 + i % (c.absences / 2 + 1); ++k)
                absent(id, "2", 1 + (i + 3 * k) % 30, k % 2, notes[(i + k) % 4]);
        }
        const auto records = get_attendance_viewmodel()->get_absences_by_month("2");
        MonthlyAbsencePdfExporter e(records, QStringLiteral("آبان"), school_record());
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        testing::keep_pdf(e.output_path,
                          QStringLiteral("monthly_absences_38_") + QString(c.what).replace(' ', '_'));

        const int pages = testing::pdf_page_count(e.output_path);
        EXPECT_GT(pages, 1);
        EXPECT_LE(pages, (38 + c.fewest_a_sheet - 1) / c.fewest_a_sheet);
        const MonthlyPrint print = read_monthly_report(e.output_path, records, c.too_long);
        EXPECT_GE(print.least_name_size, c.least_name_size - 0.01);
        EXPECT_LE(print.least_name_size, c.most_name_size + 0.01);
        EXPECT_NEAR(print.largest_name_size, print.least_name_size, 0.01);
        EXPECT_NEAR(print.days_share, c.days_share, 0.01);
    }
}

// Long compound names in a class whose notes squeeze its name column, in
// the day's and the month's report: read back from the page, each name
// goes on to a further line only at a blank or after a non-joiner, the one
// typed without them only where its letters part; every letter printed
// once, in its place. Left to itself, the page would break the longest
// between two joined letters («…کرم» / «انی»).
TEST_F(AbsenceReportsTest, LongNamesGoOnOnlyAtTheirSeams) {
    const std::vector<std::string> first_names = {"سیدمحمدمهدی", "فاطمه‌زهرا", "علی", "امیرحسین"};
    const std::vector<std::string> fathers = {"غلامرضا", "عبدالحسین", "حسن"};
    std::string note;
    for (int i = 0; i < 3; ++i) note += "تماس با ولی و پیگیری علت غیبت، نامه پزشک و استراحت در منزل ";
    const auto& last_names = testing::long_compound_names();
    for (std::size_t i = 0; i < 2 * last_names.size(); ++i) {
        const std::string first = first_names[i % first_names.size()],
                          last = last_names[i % last_names.size()], father = fathers[i % fathers.size()];
        const int id = add_pupil(first, last, 5000 + static_cast<int>(i), father, "09121234567", "101");
        absent(id, "2", 5, i % 2, note);
        absent(id, "2", 6, true, note);
    }
    QDir().mkpath(downloads.filePath("Downloads"));
    struct Case {
        const char* what;
        bool monthly;
        std::size_t columns, name_column;  // from the left
    };
    for (const Case c : {Case{"daily", false, 6, 4}, Case{"monthly", true, 7, 5}}) {
        SCOPED_TRACE(c.what);
        const auto records = c.monthly ? get_attendance_viewmodel()->get_absences_by_month("2")
                                       : get_attendance_viewmodel()->get_absences_for_date("2", 5);
        QString path;
        if (c.monthly) {
            MonthlyAbsencePdfExporter e(records, QStringLiteral("آبان"), school_record());
            ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
            path = e.output_path;
        } else {
            DailyAbsencePdfExporter e(records, QStringLiteral("آبان"), QStringLiteral("5"), school_record());
            ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
            path = e.output_path;
        }
        testing::keep_pdf(path, QStringLiteral("absences_long_names_") + c.what);
        QStringList names, fathers_cells;  // in the report's order
        for (const Json& r : records) {
            const QString name = QString::fromStdString(r["name"].get<std::string>() + " " +
                                                        r["last_name"].get<std::string>());
            names << name;
            fathers_cells << QString::fromStdString(r["fathers_name"].get<std::string>());
        }
        std::vector<testing::NameColumn> columns = {
            {c.name_column, QStringLiteral("نام و نام خانوادگی"),
             PrintedNames(names, testing::too_long_names())},
            {c.name_column - 1, QStringLiteral("نام پدر"), PrintedNames(fathers_cells)}};
        EXPECT_GT(testing::pdf_page_count(path), 1);
        testing::read_name_columns(path, c.columns, columns);
    }
}

// A father's name of joined letters, his column's widest word, beside
// notes that take the rest of the table: read back from the page, each
// goes on only where its parts meet, and what it keeps whole prints whole.
// In a line as wide as the word is set, the page cuts the longest («…علیاک»
// over «بر»): it keeps such a word whole only in a few pixels more than the
// word is set.
TEST_F(AbsenceReportsTest, AFathersLongNameKeptWholePrintsWhole) {
    std::string note;
    for (int i = 0; i < 4; ++i) note += "تماس با ولی و پیگیری علت غیبت، نامه پزشک و استراحت در منزل ";
    // As their reader sees their parts.
    const QStringList fathers = {
        QStringLiteral("سید|محمد|جواد|امیرحسین|علی|اکبر"), QStringLiteral("جواد|امیرحسین|علی|اکبر"),
        QStringLiteral("سید|محمد|جواد|امیرحسین|علی|رضا"), QStringLiteral("امیرحسین|علی|اکبر")};
    QDir().mkpath(downloads.filePath("Downloads"));
    for (const QString& father : fathers) {
        SCOPED_TRACE(father.toStdString());
        std::vector<Json> list = {record("101", "علی", 0, note, "09121234567"),
                                  record("101", "رضا", 1, note, "09121234567")};
        list[0]["fathers_name"] = QString(father).remove(QLatin1Char('|')).toStdString();
        const QString path = print_day(list, downloads.filePath("Downloads/father.pdf"));
        testing::keep_pdf(path, QStringLiteral("absences_daily_long_father"));
        std::vector<testing::NameColumn> columns = {
            {3, QStringLiteral("نام پدر"), PrintedNames({father, QStringLiteral("حسن")})}};
        testing::read_name_columns(path, 6, columns);
    }
}

TEST_F(AbsenceReportsTest, AFailedReportEndsWithAnEmptyListAfterItsLine) {
    const auto output = [](auto& e) {
        QStringList paths{"not run"};
        const std::string out = testing::standard_output_of([&] { paths = wait_finished(e); });
        EXPECT_EQ(paths, QStringList());
        return out;
    };
    // The page cannot be written.
    DailyAbsencePdfExporter unwritable({record("101", "علی", 1, nullptr, nullptr)}, QStringLiteral("مهر"),
                                       QStringLiteral("5"), school_record(),
                                       downloads.filePath("no/such/folder/r.pdf"));
    EXPECT_EQ(output(unwritable), "❌ خطا در ذخیره فایل PDF\n");

    // The page does not load.
    {
        testing::FailingPageLoads failing;
        DailyAbsencePdfExporter daily({}, QStringLiteral("مهر"), QStringLiteral("5"), school_record());
        EXPECT_EQ(output(daily), "❌ PDF generation failed\n");
    }

    // The absences cannot be read while the page is built.
    const int id = add_student("سارا", "احمدی");
    absent(id, "2", 3, true);
    const auto records = get_attendance_viewmodel()->get_absences_by_month("2");
    Student student = *get_student_viewmodel()->get_student_by_id(id);
    sql("DROP TABLE Attendances");
    MonthlyAbsencePdfExporter monthly(records, QStringLiteral("آبان"), school_record());
    EXPECT_EQ(output(monthly), "❌ PDF generation failed\n");
    AbsencePdfExporter one(student, school_record());
    EXPECT_EQ(output(one), "❌ PDF generation failed\n");
    EXPECT_FALSE(QFile::exists(one.output_path));
}

}  // namespace
}  // namespace tavirel
