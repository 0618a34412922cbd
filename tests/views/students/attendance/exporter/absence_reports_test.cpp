#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>

#include "config/clock.h"
#include "di/student_record_providers.h"
#include "support/exporter_run.h"
#include "support/failing_page_loads.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/attendance_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/student_payments/fees_fixture.h"
#include "views/students/attendance/exporter/daily_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/monthly_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/one_student_absence_pdf_exporter.h"

namespace tavirel {
namespace {

using json::Json;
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
    EXPECT_TRUE(html.contains("<span>سال تحصیلی: 1404-1403</span>"));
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
    EXPECT_TRUE(html.contains("<span>کلاس:</span> <span>۱۰&lt;۱&gt;</span>"));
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

// A class of three with many days noted: beside the days column no
// student's name or mobile number is broken over two lines. (A father's
// name longer than its narrow column may be: its letters are checked with
// the class of 38.)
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
        for (const char* word : {p.name, p.last_name, p.mobile_printed})
            EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word << "\n" << layout.toStdString();
}

// No page of a report is blank: not after one whose rows end just above the
// foot of its sheet. These lengths each ended there and spilled the page's
// bottom margin alone onto a further page.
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

// A printed table's columns on one page, in points: the x of its vertical
// rules from the left, and the top and bottom of the rules. A rule is a
// pixel column inked along at least half of the longest such run on the
// page; text never makes so long a stroke.
struct PrintedColumns {
    std::vector<double> x;
    double top = 0, bottom = 0;
};
PrintedColumns printed_columns(const QImage& page, int dpi) {
    struct Run {
        int length = 0, end = 0;
    };
    std::vector<Run> longest(page.width());
    for (int x = 0; x < page.width(); ++x)
        for (int y = 0, run = 0; y < page.height(); ++y) {
            run = qGray(page.pixel(x, y)) < 200 ? run + 1 : 0;
            if (run > longest[x].length) longest[x] = {run, y};
        }
    const int most = std::max_element(longest.begin(), longest.end(), [](const Run& a, const Run& b) {
                         return a.length < b.length;
                     })->length;
    PrintedColumns columns;
    const double pt = 72.0 / dpi;
    int top = page.height(), bottom = 0;
    for (int x = 0; most > 0 && x < page.width(); ++x) {
        if (longest[x].length < most / 2) continue;
        int end = x;
        while (end + 1 < page.width() && longest[end + 1].length >= most / 2) ++end;
        for (int i = x; i <= end; ++i) {
            top = std::min(top, longest[i].end - longest[i].length + 1);
            bottom = std::max(bottom, longest[i].end);
        }
        columns.x.push_back((x + end + 1) / 2.0 * pt);
        x = end;
    }
    columns.top = top * pt;
    columns.bottom = (bottom + 1) * pt;
    return columns;
}

// The letters of a text in sorted order, without spaces, non-joiners and
// bidi marks: pdftotext gives Persian words in visual order, a lam-alef as
// alef-lam, and a word broken over lines as its pieces.
QString sorted_letters(QString text) {
    text = text.normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(QStringLiteral("[\\s\u200c\u200e\u200f\u202a-\u202e]")));
    std::sort(text.begin(), text.end());
    return text;
}

// A class of 38 as schools have them. On every sheet the days column (the
// table's leftmost: the page runs right to left) is 40% of the table,
// however long the names; every word stands inside its cell, the names
// print whole (a long word over two lines, no letter lost), and the report
// takes a few sheets, not one a student.
TEST_F(AbsenceReportsTest, MonthlyDaysColumnIsFortyPercentWhateverTheNames) {
    struct Case {
        const char* what;
        std::vector<std::string> first_names, last_names, fathers;
        int absences;  // at most, each student; at least half as many
        int fewest_a_sheet;
    };
    const std::vector<Case> cases = {
        {"long names",
         {"سیدمحمدمهدی", "فاطمه‌زهرا", "امیرحسین", "ابوالفضل", "سیدامیرعلی", "علی", "محمدرضا"},
         {"سیدحسینی‌میرعبدالوهاب‌نژاد", "شریعتمداری‌لنگرودی",
          "میرسیدعبدالله‌زاده طباطبایی", "رضایی",
          "حسین‌زاده‌خیرآبادی", "امامی‌میبدی"},
         {"غلامرضا", "ابوالقاسم", "حسینعلی", "عبدالمجید", "رضا"},
         10,
         3},
        {"short names", {"علی", "سارا", "رضا"}, {"نوری", "کریمی"}, {"حسن", "محمد"}, 4, 8},
    };
    const char* notes[] = {"بیماری", "تماس با ولی و پیگیری علت غیبت", "", "سفر خانوادگی"};
    QDir().mkpath(downloads.filePath("Downloads"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM Attendances");
        sql("DELETE FROM Students");
        QString names, fathers;
        for (int i = 0; i < 38; ++i) {
            const std::string first = c.first_names[i % c.first_names.size()],
                              last = c.last_names[i % c.last_names.size()],
                              father = c.fathers[i % c.fathers.size()];
            const int id = insert(
                "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
                "classroom_name) VALUES (?, ?, ?, ?, '09121234567', '102')",
                {first, last, std::to_string(5000 + i), father});
            names += QString::fromStdString(first + last);
            fathers += QString::fromStdString(father);
            for (int k = 0; k < c.absences / 2 + i % (c.absences / 2 + 1); ++k)
                absent(id, "2", 1 + (i + 3 * k) % 30, k % 2, notes[(i + k) % 4]);
        }
        MonthlyAbsencePdfExporter e(get_attendance_viewmodel()->get_absences_by_month("2"),
                                    QStringLiteral("آبان"), school_record());
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        testing::keep_pdf(e.output_path,
                          QStringLiteral("monthly_absences_38_") + QString(c.what).replace(' ', '_'));

        const int pages = testing::pdf_page_count(e.output_path);
        EXPECT_GT(pages, 1);
        EXPECT_LE(pages, (38 + c.fewest_a_sheet - 1) / c.fewest_a_sheet);
        const auto words = testing::pdf_words(e.output_path);
        // The two name columns' words, and their headings over each sheet.
        QString name_column, father_column, name_headings, father_headings;
        constexpr int dpi = 100;
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            const PrintedColumns columns =
                printed_columns(testing::pdf_page_image(e.output_path, page, dpi), dpi);
            ASSERT_EQ(columns.x.size(), 8u);
            const double width = columns.x.back() - columns.x.front();
            EXPECT_NEAR((columns.x[1] - columns.x[0]) / width, 0.40, 0.01);
            for (const auto& w : words) {
                const QPointF mid = w.box.center();
                if (w.page != page || mid.y() < columns.top || mid.y() > columns.bottom) continue;
                const auto right = std::upper_bound(columns.x.begin(), columns.x.end(), mid.x());
                ASSERT_TRUE(right != columns.x.begin() && right != columns.x.end()) << w.text.toStdString();
                EXPECT_GE(w.box.left(), *(right - 1)) << w.text.toStdString();
                EXPECT_LE(w.box.right(), *right) << w.text.toStdString();
                const auto column = right - columns.x.begin();  // 1 for the days, 6 for the names
                if (column == 6) name_column += w.text;
                if (column == 5) father_column += w.text;
            }
            name_headings += QStringLiteral("نام و نام خانوادگی");
            father_headings += QStringLiteral("نام پدر");
        }
        EXPECT_EQ(sorted_letters(name_column), sorted_letters(names + name_headings));
        EXPECT_EQ(sorted_letters(father_column), sorted_letters(fathers + father_headings));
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
