#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>

#include "config/clock.h"
#include "di/viewmodel_providers.h"
#include "support/failing_page_loads.h"
#include "support/long_names_school.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "support/printed_html.h"
#include "support/printed_table.h"
#include "support/scoped_env.h"
#include "viewmodels/teacher_view_model.h"
#include "views/teachers/teachers_attendance/teachers_attendance_pdf_exporter.h"
#include "views/teachers/teachers_fixture.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {
namespace {

using testing::pdf_text;
using testing::program_output;
using testing::wait_finished;

// pdftotext prints each line of Persian text in visual order; compare
// without the direction marks and spaces it may put in.
QString squeezed(QString text) {
    text.remove(QRegularExpression(QStringLiteral("[\\s\u200c\u200e\u200f\u202a-\u202e]")));
    return text;
}

QSizeF page_size_pts(const QString& path) {
    const auto m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")
                       .match(program_output("pdfinfo", {path}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

int page_count(const QString& path) {
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(program_output("pdfinfo", {path}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

class TeacherExportersTest : public testing::TeachersFixture {
protected:
    QTemporaryDir downloads;
    // A Downloads folder that does not exist yet.
    testing::ScopedEnv env{"TAVIREL_DOWNLOADS_DIR", downloads.filePath("Downloads").toStdString()};
    clock::ScopedFixedClock fixed{QDateTime(QDate(2025, 3, 20), QTime(10, 0))};  // 1403/12/30

    static School school_record() {
        School s;
        s.name = "شهید <بهشتی> & \"نمونه\"";
        s.academic_year = "1403-1404";
        s.type = "دبیرستان";
        s.admin_name = "رضا کریمی";
        return s;
    }
    static Teacher teacher(const std::string& first, const std::string& last,
                           std::optional<std::string> mobile, std::optional<int> hours) {
        Teacher t;
        t.first_name = first;
        t.last_name = last;
        t.mobile_number = std::move(mobile);
        t.available_hours = hours;
        return t;
    }
};

TEST_F(TeacherExportersTest, TeacherListPage) {
    const std::vector<Teacher> list = {teacher("علی", "احمدی", "09121234567", 24),
                                       teacher("مریم", "O'Brien & <Co>", std::nullopt, 0)};
    TeachersPdfExporter e(list, school_record(), nullptr);
    EXPECT_EQ(e.output_path, downloads.filePath("Downloads/لیست-معلمان_14031230.pdf"));
    const QString html = e._build_html();
    EXPECT_TRUE(html.contains("<h2>لیست معلمان شهید &lt;بهشتی&gt; &amp; &quot;نمونه&quot;</h2>"));
    EXPECT_TRUE(html.contains(
        "<p>تعداد کل معلمان: ۲ | سال تحصیلی: <span style=\"white-space: nowrap\">1404-1403</span> | تاریخ چاپ: 1403/12/30</p>"));
    EXPECT_TRUE(testing::without_line_boxes(html).contains(
        "<td>علی احمدی</td><td>۰۹۱۲۱۲۳۴۵۶۷</td><td>۲۴</td><td>     </td>"));
    EXPECT_TRUE(testing::without_line_boxes(html).contains(
        "<td>مریم O&#x27;Brien &amp; &lt;Co&gt;</td><td>-</td><td>۰</td>"));
    EXPECT_TRUE(html.contains("font-family: 'Vazir'"));
    EXPECT_FALSE(html.contains("<thead>"));

    TeachersPdfExporter named(list, school_record(), nullptr, downloads.filePath("x.pdf"));
    EXPECT_EQ(named.output_path, downloads.filePath("x.pdf"));
}

TEST_F(TeacherExportersTest, TeacherListPdfIsWrittenIntoAMissingDownloadsFolder) {
    std::vector<Teacher> list;
    for (int i = 0; i < 3; ++i)
        list.push_back(
            teacher("معلم", "شماره" + std::to_string(i), "0912000000" + std::to_string(i), 20 + i));
    TeachersPdfExporter e(list, school_record(), nullptr);
    const QStringList paths = wait_finished(e);
    ASSERT_EQ(paths, QStringList{e.output_path});
    ASSERT_TRUE(QFile::exists(e.output_path));
    const QSizeF size = page_size_pts(e.output_path);
    EXPECT_NEAR(size.width(), 595.3, 2.0);  // A4 portrait
    EXPECT_NEAR(size.height(), 841.9, 2.0);
    const QString text = squeezed(pdf_text(e.output_path));
    for (const char* word : {"معلمان", "بهشتی", "شماره", "ساعات", "تماس"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("۲۱")) << text.toStdString();
    QFile::remove("/tmp/teacher_list.pdf");
    QFile::copy(e.output_path, "/tmp/teacher_list.pdf");  // for a person to look at
}

// The blank column's heading, a row of 31 dots, prints on one line.
TEST_F(TeacherExportersTest, TheBlankColumnsDottedHeadingIsOneLine) {
    TeachersPdfExporter e(
        {teacher("معلم", "اول", "09120000001", 20), teacher("معلم", "دوم", std::nullopt, 24)},
        school_record(), nullptr);
    ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
    testing::keep_pdf(e.output_path, "teacher_list");
    QStringList dots;
    for (const auto& w : testing::pdf_words(e.output_path))
        if (w.text.contains(QRegularExpression("^\\.+$"))) dots << w.text;
    EXPECT_EQ(dots, QStringList{QString(31, '.')}) << dots.join(" | ").toStdString();
}

// A list breaks between rows and leaves no page blank: every sheet but the
// last ends on the table's bottom edge. At 17 and 39 teachers the table
// ends at the foot of a sheet, where the page's margin would spill onto a
// blank one; past 17, a row could be cut across the foot of the first
// sheet.
TEST_F(TeacherExportersTest, AListBreaksBetweenRowsAndLeavesNoPageBlank) {
    for (const int teachers : {17, 30, 39}) {
        std::vector<Teacher> list;
        for (int i = 0; i < teachers; ++i)
            list.push_back(teacher("معلم" + std::to_string(i), "احمدی", "09121234567", 24));
        TeachersPdfExporter e(list, school_record(), nullptr);
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        const int pages = page_count(e.output_path);
        EXPECT_GT(pages, 0) << teachers;
        for (int page = 1; page <= pages; ++page) {
            const QString text = program_output(
                "pdftotext", {"-f", QString::number(page), "-l", QString::number(page), e.output_path, "-"});
            EXPECT_FALSE(text.trimmed().isEmpty())
                << teachers << " teachers: page " << page << " of " << pages;
            if (page < pages) {
                EXPECT_TRUE(testing::pdf_page_ends_on_a_rule(e.output_path, page))
                    << teachers << " teachers: page " << page << " of " << pages;
            }
        }
    }
}

TEST_F(TeacherExportersTest, ATeacherListThatCannotBeWrittenStillEnds) {
    TeachersPdfExporter e({teacher("علی", "احمدی", "0912", 24)}, school_record(), nullptr,
                          downloads.filePath("no/such/folder/list.pdf"));
    QSignalSpy failed(&e, &TeachersPdfExporter::failed);
    EXPECT_TRUE(wait_finished(e).isEmpty());
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].toString(), "❌ خطا در ذخیره فایل PDF");

    // A page that does not load says so.
    TeachersPdfExporter unloaded({teacher("علی", "احمدی", "0912", 24)}, school_record(), nullptr);
    QSignalSpy unloaded_failed(&unloaded, &TeachersPdfExporter::failed);
    EXPECT_EQ(
        testing::standard_output_of_failed_load([&] { EXPECT_TRUE(wait_finished(unloaded).isEmpty()); }), "");
    ASSERT_EQ(unloaded_failed.count(), 1);
    EXPECT_EQ(unloaded_failed[0][0].toString(), "❌ خطا در بارگذاری HTML");
}

// Teachers of long compound names in the list of teachers and in the
// attendance register, whose days squeeze the names: read back from the
// page, each name goes on to a further line only at a blank or after a
// non-joiner, the one typed without them only where its letters part. Left
// to itself, the page would break the longest between two joined letters.
TEST_F(TeacherExportersTest, LongTeacherNamesGoOnOnlyAtTheirSeams) {
    add_school(3, 4, false, "شهید بهشتی");
    for (const std::string& last : testing::long_compound_names())
        add_teacher(last.size() % 2 ? "سیدمحمدمهدی" : "علی", last, "09121234567", "1,2,3,4,5");
    const std::vector<Teacher> teachers = get_teacher_viewmodel()->get_all_teachers();
    QStringList names;
    for (const Teacher& t : teachers) names << QString::fromStdString(*t.first_name + " " + *t.last_name);

    TeachersPdfExporter list(teachers, school_record(), nullptr);
    ASSERT_EQ(wait_finished(list), QStringList{list.output_path});
    testing::keep_pdf(list.output_path, "teachers_long_names");
    std::vector<testing::NameColumn> columns = {
        {3, QStringLiteral("نام و نام خانوادگی"), testing::PrintedNames(names, testing::too_long_names())}};
    testing::read_name_columns(list.output_path, 4, columns);

    // The name, the mobile and five days.
    TeachersAttendancePDFExporter register_(downloads.filePath("register.pdf"));
    ASSERT_EQ(wait_finished(register_), QStringList{register_.output_path});
    testing::keep_pdf(register_.output_path, "teachers_register_long_names");
    columns = {{6, QStringLiteral("نام معلم"), testing::PrintedNames(names, testing::too_long_names())}};
    testing::read_name_columns(register_.output_path, 7, columns);
}

// Forty teachers of long names through the list of teachers and the
// attendance book: read back from the page, each takes no more sheets than
// with every word a line could hold kept whole, no name takes more than two
// lines, and no ending stands alone on a line. With chances written
// whatever the width, the page would narrow the name column for them: 4
// sheets for 3 and 10 for 9, «معصومه ابوالحسنی‌فیروزآبادی کوهپایه» on
// three lines.
TEST_F(TeacherExportersTest, ALongNamedStaffTakesNoMoreSheetsThanItsNamesNeed) {
    add_school(3, 4, false, "شهید بهشتی");
    for (std::size_t i = 0; i < 40; ++i) {
        const testing::LongName n = testing::long_name(i);
        add_teacher(n.first, n.last, "09121234567", "1,2,3,4,5");
    }
    const std::vector<Teacher> teachers = get_teacher_viewmodel()->get_all_teachers();
    QStringList names;
    for (const Teacher& t : teachers) names << QString::fromStdString(*t.first_name + " " + *t.last_name);
    TeachersPdfExporter list(teachers, school_record(), nullptr);
    TeachersAttendancePDFExporter book(downloads.filePath("register.pdf"));
    struct Case {
        const char* what;
        std::function<QStringList()> print;
        QString path, heading;
        std::size_t columns;  // the name's is the last from the left
        int sheets;
    };
    const Case cases[] = {
        {"the list of teachers", [&] { return wait_finished(list); }, list.output_path,
         QStringLiteral("نام و نام خانوادگی"), 4, 3},
        {"the attendance book", [&] { return wait_finished(book); }, book.output_path,
         QStringLiteral("نام معلم"), 7, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.print(), QStringList{c.path});
        testing::keep_pdf(c.path, QStringLiteral("teachers_long_named_") + QString::number(&c - cases));
        EXPECT_LE(page_count(c.path), c.sheets);
        std::vector<testing::NameColumn> columns = {{c.columns - 1, c.heading, testing::PrintedNames(names)}};
        testing::read_name_columns(c.path, c.columns, columns);
        EXPECT_EQ(testing::name_line_faults(columns[0].names, 2), std::vector<std::string>{});
    }
}

TEST_F(TeacherExportersTest, AttendanceRegisterPage) {
    add_school(3, 4, false, "شهید <بهشتی>");
    add_teacher("علی", "احمدی", "09121234567", "1, 3,x,6");
    add_teacher("مریم", "رضایی", std::nullopt, "");
    TeachersAttendancePDFExporter e;
    EXPECT_EQ(e.output_path, downloads.filePath("Downloads/دفتر_حضور_غیاب_پرسنل.pdf"));
    EXPECT_TRUE(QDir(downloads.filePath("Downloads")).exists());  // made when the exporter is
    const QString html = e._build_html();
    EXPECT_FALSE(html.contains("<html"));
    EXPECT_TRUE(html.contains("min-width: 35mm"));
    EXPECT_TRUE(
        html.contains("<th colspan=\"7\">دفتر حضور و غیاب پرسنل  - دبیرستان شهید &lt;بهشتی&gt; - سال "
                      "تحصیلی <span style=\"white-space: nowrap\">1404-1403</span></th>"));
    EXPECT_TRUE(html.contains("<th rowspan=\"2\">شماره موبایل</th>"));
    EXPECT_EQ(html.count("<td> ...../..../......  </td>"), 5);
    // Ali is due on Saturday and Monday only; Maryam on no day.
    const QString present = "<td style=\"vertical-align: top; height: 30mm;\"><div class=\"entry-exit\">";
    const QString absent = "<td class=\"absent\" style=\"vertical-align: top; height: 30mm;\"></td>";
    EXPECT_EQ(html.count(present), 2);
    EXPECT_EQ(html.count(absent), 8);
    EXPECT_TRUE(html.contains("<td class=\"mobile-number\" style=\"height: 30mm;\">09121234567</td>"));
    EXPECT_EQ(html.count("<tr class=\"empty-row\">"), 11);
    EXPECT_TRUE(html.contains("page-break-before: always"));
    EXPECT_TRUE(html.contains("رضا کریمی<br>مدیر    دبیرستان شهید &lt;بهشتی&gt;"));

    sql("UPDATE School SET is_including_thursday = 1");
    TeachersAttendancePDFExporter six(downloads.filePath("r.pdf"), 12, false);
    const QString h6 = six._build_html();
    EXPECT_TRUE(h6.contains("min-width: 30mm"));
    EXPECT_TRUE(h6.contains("<th colspan=\"7\">"));  // six days and the name
    EXPECT_FALSE(h6.contains("شماره موبایل"));
    EXPECT_EQ(h6.count("height: 12mm;\"><div class=\"entry-exit\">"), 3);
}

TEST_F(TeacherExportersTest, AttendanceRegisterPdf) {
    add_school(3, 4, true, "شهید بهشتی");
    const char* names[] = {"احمدی", "بهرامی", "تهرانی", "جعفری",  "حسینی", "خسروی",
                           "داوری", "رحیمی",  "زمانی",  "سلطانی", "شریفی", "کاظمی"};
    for (const char* last : names) add_teacher("معلم", last, "0912", "1,2,3,4,5,6");
    TeachersAttendancePDFExporter e;
    const QStringList paths = wait_finished(e);
    ASSERT_EQ(paths, QStringList{e.output_path});
    const QSizeF size = page_size_pts(e.output_path);
    EXPECT_NEAR(size.width(), 841.9, 2.0);  // A4 landscape
    EXPECT_NEAR(size.height(), 595.3, 2.0);
    EXPECT_GE(page_count(e.output_path), 3);
    QFile::remove("/tmp/teachers_attendance.pdf");
    QFile::copy(e.output_path, "/tmp/teachers_attendance.pdf");  // for a person to look at  // teachers over
                                                                 // pages, then the summary page
    const QString text = squeezed(pdf_text(e.output_path));
    for (const char* word : {"دفتر", "پرسنل", "بهشتی", "کاظمی", "ورود", "خروج", "پنجشنبه", "غایب", "مدیر"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
}

TEST_F(TeacherExportersTest, ARegisterThatCannotBeWrittenStillEnds) {
    add_school();
    TeachersAttendancePDFExporter e(downloads.filePath("no/such/folder/r.pdf"));
    EXPECT_EQ(testing::standard_output_of([&] { EXPECT_TRUE(wait_finished(e).isEmpty()); }),
              "❌ خطا در ذخیره فایل PDF\n");
    TeachersAttendancePDFExporter unloaded;
    EXPECT_EQ(
        testing::standard_output_of_failed_load([&] { EXPECT_TRUE(wait_finished(unloaded).isEmpty()); }),
        "❌ خطا در بارگذاری HTML برای چاپ\n");
}

}  // namespace
}  // namespace tavirel
