#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "support/exporter_run.h"
#include "support/failing_page_loads.h"
#include "support/pdf_pages.h"
#include "support/printed_html.h"
#include "support/printed_table.h"
#include "views/exams/exam_schedule/exam_schedule_pdf_exporter.h"
#include "views/exams/exam_schedule/mini_exam_schedule_pdf_exporter.h"
#include "views/exams/exam_supervisor/exam_supervisor_letter_exporter.h"
#include "views/exams/exam_supervisor/exam_supervisor_table_pdf_exporter.h"
#include "views/exams/exams_fixture.h"

namespace tavirel {
namespace {

using testing::pdf_plain_text;

School school_record() {
    School s;
    s.name = "شهید <بهشتی> & یاران";
    s.type = "دبیرستان";
    s.admin_name = "رضا محمدی";
    return s;
}

ExamRow row(int day, const std::string& date, const std::string& subject, const std::string& note = "") {
    return ExamRow{std::nullopt, day, date, subject, note};
}

class ExamExportersTest : public testing::ExamsFixture {};

TEST_F(ExamExportersTest, TheTimetableListsItsRowsBesideOneDescriptionCell) {
    const std::vector<ExamRow> rows = {row(0, "1404/10/01", "ریاضی <1> & co", "O'k"),
                                       row(7, "1404/10/02", "فیزیک"), row(-1, "1404/10/03", "شیمی")};
    ExamSchedulePDFExporter e("علوم انسانی", school_record(), "  ساعت ۸ صبح\nخط دوم  \n", rows);
    EXPECT_EQ(e.output_path, download("برنامه_امتحانات_علوم انسانی.pdf"));
    const QString html = e._build_html();
    EXPECT_TRUE(
        html.startsWith("<style>\n@font-face { font-family: 'IRANSans'; src: url(data:font/woff2;base64,"));
    EXPECT_TRUE(
        html.contains("<h3>برنامه امتحانات | علوم انسانی | دبیرستان شهید &lt;بهشتی&gt; &amp; یاران </h3>"));
    EXPECT_TRUE(html.contains(
        "<tr><td>1</td><td>شنبه</td><td>1404/10/01</td><td>ریاضی &lt;1&gt; &amp; co</td>"
        "<td>O&#x27;k</td><td class='description-cell' rowspan='3'>ساعت ۸ صبح\nخط دوم</td></tr>"));
    EXPECT_TRUE(
        html.contains("<tr><td>2</td><td>نامعتبر</td><td>1404/10/02</td><td>فیزیک</td><td></td></tr>"));
    EXPECT_TRUE(html.contains("<tr><td>3</td><td>نامعتبر</td>"));
    EXPECT_EQ(html.count("description-cell"), 2);  // the rule and the one cell

    // Without rows the description is nowhere; a blank one is an empty cell.
    ExamSchedulePDFExporter empty("ریاضی", school_record(), "متن توضیح", {});
    EXPECT_FALSE(empty._build_html().contains("متن توضیح"));
    ExamSchedulePDFExporter blank("ریاضی", school_record(), " \n ", {row(3, "d", "s")});
    EXPECT_TRUE(blank._build_html().contains("<td>سه\u200cشنبه</td>"));
    EXPECT_TRUE(blank._build_html().contains("rowspan='1'></td>"));

    // A major's name never leads the file out of the Downloads folder.
    ExamSchedulePDFExporter odd("../ریاضی/فیزیک", school_record(), "", {});
    EXPECT_EQ(QFileInfo(odd.output_path).absolutePath(), QFileInfo(download("x")).absolutePath());
}

TEST_F(ExamExportersTest, TheTimetablePdfReadsAsItShowsAndIsReplacedByTheNextPrint) {
    const std::vector<ExamRow> rows = {row(0, "1404/10/01", "ریاضی"), row(2, "1404/10/05", "ادبیات فارسی")};
    for (int print = 0; print < 2; ++print) {
        ExamSchedulePDFExporter e("تجربی", school_record(), "ساعت شروع هشت", rows);
        ASSERT_EQ(run(e), QStringList{download("برنامه_امتحانات_تجربی.pdf")});
    }
    EXPECT_EQ(QDir(download("")).entryList(QDir::Files).size(), 1);
    const QString file = download("برنامه_امتحانات_تجربی.pdf");
    EXPECT_EQ(page_count(file), 1);
    EXPECT_FALSE(landscape(file));
    const QString text = pdf_plain_text(file);
    for (const char* word : {"ریاضی", "ادبیات", "دوشنبه", "بهشتی", "تجربی", "هشت"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    keep(file, "timetable.pdf");
}

TEST_F(ExamExportersTest, TheStudentsSheetHoldsIdenticalCards) {
    const std::vector<ExamRow> rows = {row(1, "1404/10/01", "ریاضی & آمار"), row(9, "1404/10/02", "زبان")};
    struct Case {
        int cards;
        QString description;
        int desc_blocks;
    };
    for (const Case& c : std::vector<Case>{{9, "ساعت ۸", 9}, {4, "  \n ", 0}, {0, "ساعت ۸", 0}}) {
        MiniExamSchedulePDFExporter e(school_record(), c.description, rows, c.cards);
        const QString html = e._build_html();
        EXPECT_EQ(html.count("<div class='card'>"), c.cards) << c.cards;
        EXPECT_EQ(html.count("<div class='desc'>"), c.desc_blocks) << c.cards;
    }
    MiniExamSchedulePDFExporter e(school_record(), "ساعت ۸", rows);
    EXPECT_EQ(e.cards_per_page, 9);
    EXPECT_EQ(e.output_path, download("برنامه_امتحانات_چندتایی_کوچک.pdf"));
    const QString card = e._render_card();
    EXPECT_TRUE(card.contains("<h4>برنامه امتحانات | دبیرستان شهید &lt;بهشتی&gt; &amp; یاران</h4>"));
    EXPECT_TRUE(
        card.contains("<tr><td>یک\u200cشنبه</td><td>1404/10/01</td><td>ریاضی &amp; آمار</td><td></td></tr>"));
    EXPECT_TRUE(card.contains("<td>نامعتبر</td>"));

    const QStringList files = run(e);
    ASSERT_EQ(files, QStringList{download("برنامه_امتحانات_چندتایی_کوچک.pdf")});
    EXPECT_EQ(page_count(files[0]), 1);
    EXPECT_EQ(pdf_plain_text(files[0]).count("زبان"), 9);
    keep(files[0], "cards.pdf");
}

TEST_F(ExamExportersTest, TheSupervisorTableHasAColumnPerSlotAndADashForNobody) {
    struct Size {
        int supervisors;
        int px;
    };
    for (const Size& s :
         std::vector<Size>{{1, 14}, {2, 14}, {4, 13}, {6, 12}, {7, 12}, {9, 11}, {15, 8}, {16, 7}})
        EXPECT_EQ(ExamSupervisorPDFExporter({}, {}, s.supervisors).font_size(), s.px) << s.supervisors;

    std::vector<ExamRow> exams = {{1, 0, "1404/10/01", "ریاضی <پایه>", ""},
                                  {2, 6, "1404/10/02", "فیزیک", ""},
                                  {3, 1, "1404/10/03", "شیمی", ""}};
    SupervisorGrid grid;
    grid[1] = {
        {11, "علی & رضا"}, {std::nullopt, "انتخاب مراقب"}, {12, "مریم"}, {13, "بیش از ستون‌ها"}};
    grid[2] = {{12, "مریم"}};  // shorter than the columns; exam 3 has no entry
    ExamSupervisorPDFExporter e(exams, grid, 3);
    EXPECT_EQ(e.output_path, download("جدول_مراقبین_امتحانات.pdf"));
    const QString html = e._build_html();
    EXPECT_TRUE(html.contains("font-size: 14px;"));
    EXPECT_TRUE(
        html.contains("<th>نام درس</th><th>روز</th><th>تاریخ</th><th>مراقب 1</th><th>مراقب 2</th>"
                      "<th>مراقب 3</th></tr>"));
    const QString cells = testing::without_line_boxes(html);
    EXPECT_TRUE(
        cells.contains("<tr><td>ریاضی &lt;پایه&gt;</td><td>شنبه</td><td>1404/10/01</td>"
                       "<td>علی &amp; رضا</td><td>-</td><td>مریم</td></tr>"));
    EXPECT_TRUE(cells.contains(
        "<tr><td>فیزیک</td><td>جمعه</td><td>1404/10/02</td><td>مریم</td><td>-</td><td>-</td>"));
    EXPECT_TRUE(html.contains("<td>1404/10/03</td><td>-</td><td>-</td><td>-</td></tr>"));
    EXPECT_FALSE(html.contains("بیش از ستون"));

    const QStringList files = run(e);
    ASSERT_EQ(files, QStringList{download("جدول_مراقبین_امتحانات.pdf")});
    EXPECT_TRUE(landscape(files[0]));
    const QString text = pdf_plain_text(files[0]);
    for (const char* word : {"مراقبین", "ریاضی", "مریم", "رضا"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    keep(files[0], "supervisors.pdf");
}

Teacher teacher(int id, const std::string& gender, const std::string& first, const std::string& last) {
    Teacher t;
    t.id = id;
    t.gender = gender;
    t.first_name = first;
    t.last_name = last;
    return t;
}

SupervisorExamMap supervisors_map(int n) {
    SupervisorExamMap map;
    for (int i = 1; i <= n; ++i)
        map[i] = {teacher(i, "آقای", "مراقب", "شماره" + std::to_string(i)),
                  {{"ریاضی", "1404/10/0" + std::to_string(i % 9 + 1), "شنبه"}}};
    return map;
}

// Supervisors' names in the columns the page keeps, three, seven and
// nine to an exam (14, 12 and 11 px type): the columns print as wide as
// the table plans them, and each name takes no more lines there than its
// plain text in the same cells, free to go on at its blanks and after its
// non-joiners; an ending is kept with its part where its line holds the
// two, and a part of the article with the part before it. Planned in the
// cells' max-width of 60 px, which a table's cell does not keep,
// «فاطمه‌سادات علوی‌طباطبایی‌دیزجی» took three lines in a column where
// its plain text takes two, and «سیدابوالفضل‌امیرحسین محمدحسین‌زاده»
// set «زاده» alone on a third.
TEST_F(ExamExportersTest, ASupervisorsNameIsPlannedInTheColumnThePageKeeps) {
    const QStringList names = {
        QStringLiteral("فاطمه‌سادات علوی‌طباطبایی‌دیزجی"),
        QStringLiteral("سیدابوالفضل‌امیرحسین محمدحسین‌زاده"),
        QStringLiteral("علی محمدحسین‌زاده‌کرمانی"),
        QStringLiteral("میرعبدالوهاب‌نژاد"),
        QStringLiteral("کرمانی‌نژاد"),
        QStringLiteral("سیدحسینی‌میرعبدالوهاب‌نژاد"),
        QStringLiteral(
            "ابوالقاسم صدر‌الاشرافی‌طالقانی‌حاج‌سیدجوادی"),
    };
    for (const int places : {3, 7, 9}) {
        SCOPED_TRACE(std::to_string(places) + " places");
        std::vector<ExamRow> rows;
        SupervisorGrid grid;
        std::vector<QStringList> by_place(static_cast<std::size_t>(places));
        for (int e = 1; e <= 4; ++e) {
            rows.push_back({e, e % 6, "1404/10/0" + std::to_string(e), "ریاضی", ""});
            for (int k = 0; k < places; ++k) {
                const QString& name = names[(e * places + k) % names.size()];
                grid[e].push_back({10 + k, name.toStdString()});
                by_place[static_cast<std::size_t>(k)] << name;
            }
        }
        ExamSupervisorPDFExporter e(rows, grid, places);
        const QString planned = e._build_html();
        // The same cells with the names' plain text, free to go on at its
        // blanks and after its non-joiners, where a name may part (no part
        // of these names is wider than its column).
        QString plain = planned;
        static const QRegularExpression marks(QStringLiteral("<span[^>]*>|</span>|<br>|<wbr>"));
        plain.remove(marks).replace(QChar(0x200C), QStringLiteral("\u200C<wbr>"));
        plain += QStringLiteral(
            "<style>td { word-break: normal !important; overflow-wrap: normal !important; }</style>");
        QTemporaryDir dir;
        const QString planned_pdf = dir.filePath(QStringLiteral("planned.pdf")),
                      plain_pdf = dir.filePath(QStringLiteral("plain.pdf"));
        const QPageLayout layout =
            HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Landscape, QMarginsF(5, 5, 5, 5));
        ASSERT_TRUE(testing::print_html(planned, planned_pdf, layout));
        ASSERT_TRUE(testing::print_html(plain, plain_pdf, layout));
        testing::keep_pdf(planned_pdf, QStringLiteral("supervisors_in_kept_columns_%1").arg(places));
        testing::keep_pdf(plain_pdf, QStringLiteral("supervisors_plain_%1").arg(places));
        EXPECT_EQ(testing::widths_not_among(testing::pdf_printed_column_widths(planned_pdf),
                                            testing::planned_column_widths(planned)),
                  std::vector<std::vector<double>>{});
        const auto lines_of = [&](const QString& pdf) {
            std::vector<testing::NameColumn> columns;
            for (int k = 0; k < places; ++k)
                columns.push_back({static_cast<std::size_t>(places - 1 - k),
                                   QStringLiteral("مراقب %1").arg(k + 1),
                                   testing::PrintedNames(by_place[static_cast<std::size_t>(k)])});
            testing::read_name_columns(pdf, 3 + static_cast<std::size_t>(places), columns);
            std::vector<std::vector<QStringList>> out;
            for (const auto& column : columns) out.push_back(column.names.lines());
            return out;
        };
        const auto planned_lines = lines_of(planned_pdf), plain_lines = lines_of(plain_pdf);
        ASSERT_EQ(planned_lines.size(), plain_lines.size());
        for (std::size_t k = 0; k < planned_lines.size(); ++k)
            for (std::size_t r = 0; r < planned_lines[k].size() && r < plain_lines[k].size(); ++r)
                EXPECT_LE(planned_lines[k][r].size(), plain_lines[k][r].size())
                    << by_place[k][static_cast<qsizetype>(r)].toStdString() << ": "
                    << planned_lines[k][r].join(QStringLiteral(" / ")).toStdString() << " against "
                    << plain_lines[k][r].join(QStringLiteral(" / ")).toStdString();
        // A part of the article of no list goes on with the part before it
        // where another way takes as few lines: «ابوالقاسم» /
        // «صدر‌الاشرافی‌طالقانی‌» / «حاج‌سیدجوادی» in nine places,
        // not «ابوالقاسم صدر‌» / «الاشرافی‌طالقانی‌» / ….
        for (std::size_t k = 0; k < planned_lines.size(); ++k)
            for (std::size_t r = 0; r < planned_lines[k].size(); ++r)
                for (qsizetype line = 1; line < planned_lines[k][r].size(); ++line)
                    EXPECT_FALSE(planned_lines[k][r][line].startsWith(QStringLiteral("االشرافی")))
                        << planned_lines[k][r].join(QStringLiteral(" / ")).toStdString();
        // An ending stays with its part where the line holds the two.
        EXPECT_FALSE(planned.contains(QStringLiteral("کرمانی‌<br>نژاد")))
            << planned.toStdString();
    }
}

// No page of the timetable or the supervisor table is blank: not after one
// whose table ends just above the foot of its sheet, as at these lengths,
// where the page's bottom margin would spill alone onto a further page.
// Supervisors of long compound names, four to an exam: read back from the
// page, each name goes on to a further line only at a blank or after a
// non-joiner, the one typed without them only where its letters part. Left
// to itself, the page would break the longest between two joined letters.
TEST_F(ExamExportersTest, LongSupervisorNamesGoOnOnlyAtTheirSeams) {
    const auto& last_names = testing::long_compound_names();
    constexpr int exams = 6, places = 4;
    std::vector<ExamRow> rows;
    SupervisorGrid grid;
    std::vector<QStringList> by_place(places);
    for (int e = 1; e <= exams; ++e) {
        rows.push_back({e, e % 6, "1404/10/0" + std::to_string(e), "ریاضی", ""});
        for (int k = 0; k < places; ++k) {
            const std::string name = (k % 2 ? "علی " : "") + last_names[(e * places + k) % last_names.size()];
            grid[e].push_back({10 + k, name});
            by_place[k] << QString::fromStdString(name);
        }
    }
    ExamSupervisorPDFExporter e(rows, grid, places);
    const QStringList files = run(e);
    ASSERT_EQ(files.size(), 1);
    testing::keep_pdf(files[0], "exam_supervisors_long_names");
    // The places' columns from the left, the last first.
    std::vector<testing::NameColumn> columns;
    for (int k = 0; k < places; ++k)
        columns.push_back({static_cast<std::size_t>(places - 1 - k), QStringLiteral("مراقب %1").arg(k + 1),
                           testing::PrintedNames(by_place[k], testing::too_long_names())});
    testing::read_name_columns(files[0], 3 + places, columns);
}

TEST_F(ExamExportersTest, NoPageOfATableIsBlank) {
    const auto exams = [](int n) {
        std::vector<ExamRow> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back({i + 1, i % 6, "1404/10/" + std::to_string(i % 28 + 1),
                            "درس شماره " + std::to_string(i), "یادداشت"});
        return rows;
    };
    SupervisorGrid grid;
    for (int i = 1; i <= 26; ++i) grid[i] = {{11, "علی رضایی"}, {12, "مریم احمدی"}};
    ExamSchedulePDFExporter timetable("تجربی", school_record(), "ساعت ۸ صبح", exams(36));
    ExamSupervisorPDFExporter supervisors(exams(26), grid, 3);
    for (PdfExporter* e : std::initializer_list<PdfExporter*>{&timetable, &supervisors}) {
        const QStringList paths = run(*e);
        ASSERT_EQ(paths.size(), 1);
        const int pages = testing::pdf_page_count(paths[0]);
        EXPECT_GT(pages, 0) << paths[0].toStdString();
        EXPECT_EQ(testing::pdf_blank_pages(paths[0], pages), std::vector<int>{})
            << QFileInfo(paths[0]).fileName().toStdString() << ", of " << pages << " pages";
    }
}

TEST_F(ExamExportersTest, ALetterListsEveryExamByDateWithEveryTextEscaped) {
    SupervisorExamMap map;
    std::vector<SupervisedExam> exams = {{"درس الف", "1403/10/01", "شنبه"},
                                         {"درس ب", "1403/9/5", "یکشنبه"},
                                         {"درس ج", "1403/09/05", "دوشنبه"}};
    for (int i = 0; i < 8; ++i)
        exams.push_back({"درس " + std::to_string(i), "1403/09/1" + std::to_string(i), "شنبه"});
    map[5] = {teacher(5, "خانم", "سارا <b>", "O'Neil"), exams};
    map[6] = {teacher(6, "", "علی", "رضایی"), {{"فیزیک & شیمی", "1404/01/01", "جمعه"}}};
    ExamSupervisorLetterHTMLExporter e(map, {}, "نوبت <اول>", "ساعت ۸\nحضور & امضا");
    EXPECT_EQ(e.base_output_path, download("نامه_مراقبین_امتحانات"));
    EXPECT_EQ(e.school.name, "شهید <بهشتی> & یاران");

    const QString first = e.letter(e.batched_supervisors[0][0]);
    EXPECT_TRUE(first.contains("همکار گرامی <b>خانم سارا &lt;b&gt; O&#x27;Neil</b>،"));
    EXPECT_TRUE(first.contains("در امتحانات <b>نوبت &lt;اول&gt;</b> به شرح زیر"));
    EXPECT_TRUE(first.contains("<p style='font-style: italic;'>ساعت ۸\nحضور &amp; امضا</p>"));
    // Compared as texts: 1403/09/05 first, then 1403/09/1x, 1403/10/01 and
    // 1403/9/5 last, the eleventh; numbered on across the letter's sheets.
    const qsizetype a = first.indexOf("<td>1403/09/05</td>");
    const qsizetype b = first.indexOf("<td>1403/09/10</td>");
    const qsizetype c = first.indexOf("<td>1403/10/01</td>");
    const qsizetype d = first.indexOf("<td>1403/9/5</td>");
    EXPECT_TRUE(a >= 0 && a < b && b < c && c < d);
    EXPECT_EQ(first.count("<tr><td class='narrow-col'>"), 11);
    EXPECT_TRUE(first.contains("<tr><td class='narrow-col'>11</td><td>یکشنبه</td><td>1403/9/5</td>"));
    EXPECT_TRUE(first.contains("رضا محمدی"));  // the signature

    const QString second = e.letter(e.batched_supervisors[0][1]);
    EXPECT_TRUE(second.contains("همکار گرامی <b>علی رضایی</b>،"));
    EXPECT_TRUE(second.contains("<td>فیزیک &amp; شیمی</td>"));
}

// A teacher's letter and the short one beside it, printed: every exam
// listed once; each page that holds rows of a letter holds its table's
// heading, the signature stands on the page of its letter's last row, and
// no page holds only a piece of a letter without rows. Letters that fit
// their half of a sheet share it.
TEST_F(ExamExportersTest, APrintedLetterListsEveryExamAndKeepsItsSignatureWithItsLastRows) {
    const std::string long_note =
        "لطفاً نیم ساعت پیش از آغاز هر جلسه در دفتر مدرسه حاضر شوید، برگه‌های پرسش را از معاون آموزشی "
        "تحویل بگیرید و پس از پایان جلسه برگه‌های پاسخ را شمرده و امضا شده به همان دفتر بازگردانید؛ "
        "در صورت نیاز به جابه‌جایی جلسه دست‌کم دو روز پیش از آن با معاون آموزشی هماهنگ کنید.";
    // The school's, the teacher's and the term's texts; a usual school's
    // unless a case says otherwise.
    struct Texts {
        std::string principal = "رضا محمدی";
        std::string school = "شهید <بهشتی> & یاران";
        std::string first_name = "محمد", last_name = "کریمی";
        std::string term = "نوبت اول";
    };
    // Principals' names of about ninety letters: one that just fits the
    // signature's line, one just too long for it.
    const std::string one_line =
        "سیده محمدعلی حسینی طباطبایی میرمحمدی اصفهانی زین‌العابدین موسوی‌زاده خوانساری بنی‌هاشمی";
    const std::string two_lines =
        "سید محمدجواد حسینی‌نژاد طباطبایی میرمحمدی اصفهانی زین‌العابدین موسوی خوانساری بنی‌هاشمی‌پور";
    const Texts all_long = {
        .principal = two_lines,
        .school = "شهید دکتر سید محمد حسینی بهشتی دوره دوم متوسطه پسرانه نمونه دولتی ناحیه دو",
        .first_name = "سید محمدحسین",
        .last_name = "میرزایی طباطبایی اصفهانی‌نژاد",
        .term =
            "پایانی نوبت دوم خرداد ماه سال تحصیلی ۱۴۰۳-۱۴۰۴ پایه‌های دهم، یازدهم و دوازدهم "
            "رشته‌های ریاضی و فیزیک، علوم تجربی و ادبیات و علوم انسانی، به همراه امتحانات "
            "جبرانی دانش‌آموزان غایب موجه"};
    const std::string four_lines =
        "جلسه‌ها ساعت ۷:۳۰ صبح آغاز می‌شود؛ لطفاً نیم ساعت پیش از آن در دفتر مدرسه حاضر باشید و "
        "حضور خود را در دفتر مراقبان ثبت کنید.\n"
        "برگه‌های پرسش را از معاون آموزشی بگیرید و پس از جلسه برگه‌های پاسخ را شمرده و امضا شده "
        "به همان دفتر تحویل دهید.\n"
        "در صورت نیاز به جابه‌جایی جلسه، دست‌کم دو روز پیش از آن با معاون آموزشی هماهنگ کنید تا "
        "مراقب دیگری جای شما را بگیرد.\n"
        "همراه داشتن تلفن همراه در جلسه امتحان برای مراقبان نیز مجاز نیست.";
    struct Case {
        int exams, beside;
        std::string note;
        int pages;
        Texts texts = {};
    };
    const Case cases[] = {
        {12, 3, "", 2},  // ten rows under the letter's head, two more over the page
        {25, 1, "ساعت ۸ صبح", 3},
        {12, 12, "", 2},          // both run on
        {10, 3, "", 2},           // the head, ten rows and the signature do not fit one sheet
        {8, 8, "ساعت ۸ صبح", 1},  // two short letters share their sheet
        {8, 2, long_note, 2},     // the note's lines take the room of the last rows
        // The principal's name on one line: all on one sheet; on two: the
        // last row goes over with the signature.
        {9, 3, "", 1, {.principal = one_line}},
        {9, 3, "", 2, {.principal = two_lines}},
        // Every text long. The one row beside cannot share the head's sheet
        // with its note and signature: it goes over with them.
        {12, 1, four_lines, 2, all_long},
        {12, 12, four_lines, 2, all_long},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.exams) + " exams beside " + std::to_string(c.beside) + ", signed by " +
                     c.texts.principal);
        sql("UPDATE School SET name = ?, admin_name = ?", {c.texts.school, c.texts.principal});
        // Dates tell the letters apart: 1404/10/.. for the teacher, 1403/01/.. beside him.
        const auto exams = [](int n, const std::string& month) {
            std::vector<SupervisedExam> list;
            for (int i = 1; i <= n; ++i)
                list.push_back({"درس " + std::to_string(i), month + (i < 10 ? "/0" : "/") + std::to_string(i),
                                "سه‌شنبه"});
            return list;
        };
        SupervisorExamMap map;
        map[1] = {teacher(1, "آقای", c.texts.first_name, c.texts.last_name), exams(c.exams, "1404/10")};
        map[2] = {teacher(2, "خانم", "زهرا", "احمدی"), exams(c.beside, "1403/01")};
        ExamSupervisorLetterHTMLExporter e(map, {}, QString::fromStdString(c.texts.term),
                                           QString::fromStdString(c.note));
        const QStringList files = run(e);
        ASSERT_EQ(files.size(), 1);
        const int pages = page_count(files[0]);
        EXPECT_EQ(pages, c.pages);
        testing::keep_pdf(files[0], QString("letters_%1_%2_%3")
                                        .arg(c.exams)
                                        .arg(c.beside)
                                        .arg(QString::fromStdString(c.texts.principal).size()));

        struct Letter {
            std::string month;
            int exams;
        };
        const Letter letters[] = {{"1404/10", c.exams}, {"1403/01", c.beside}};
        std::vector<QString> text;
        for (int p = 1; p <= pages; ++p) text.push_back(pdf_plain_text(files[0], p));
        std::vector<int> with_rows(pages + 1), ending(pages + 1);
        for (const Letter& l : letters) {
            int last_page = 0;
            std::vector<bool> has_rows(pages + 1);
            for (int i = 1; i <= l.exams; ++i) {
                const QString date =
                    QString::fromStdString(l.month) + (i < 10 ? "/0" : "/") + QString::number(i);
                int found = 0, page = 0;
                for (int p = 1; p <= pages; ++p)
                    if (const int n = text[p - 1].count(date)) found += n, page = p;
                EXPECT_EQ(found, 1) << date.toStdString();
                EXPECT_GE(page, last_page) << date.toStdString();  // in order over the pages
                last_page = std::max(last_page, page);
                has_rows[page] = true;
            }
            for (int p = 1; p <= pages; ++p) with_rows[p] += has_rows[p];
            ++ending[last_page];
        }
        // The signature's first line starts with the principal's first words.
        const QString signer = QString::fromStdString(c.texts.principal).section(' ', 0, 1);
        for (int p = 1; p <= pages; ++p) {
            const QString& t = text[p - 1];
            EXPECT_GT(with_rows[p], 0) << "page " << p << " holds no row\n" << t.toStdString();
            EXPECT_EQ(t.count("ردیف"), with_rows[p]) << "page " << p << "\n" << t.toStdString();
            EXPECT_EQ(t.count("مدیر دبیرستان"), ending[p]) << "page " << p << "\n" << t.toStdString();
            EXPECT_EQ(t.count(signer), ending[p]) << "page " << p;
        }
        // The short letter beside the long one stays whole on the first sheet.
        EXPECT_TRUE(text[0].contains("زهرا"));
        EXPECT_EQ(text[0].count("همکار گرامی"), 2);
    }
}

// A note too long to share a sheet with the last row runs on over the next
// sheet, and the signature under it stays whole wherever the note ends:
// never the name on one sheet and the school's title alone on the next.
TEST_F(ExamExportersTest, ASignatureUnderANoteTooLongForItsSheetStaysWhole) {
    const std::string sentence =
        "برگه‌های پاسخ را پس از پایان جلسه شمرده و امضا شده به دفتر مدرسه بازگردانید. ";
    for (int sentences = 17; sentences <= 23; ++sentences) {
        SCOPED_TRACE(std::to_string(sentences) + " sentences");
        std::string note;
        for (int i = 0; i < sentences; ++i) note += sentence;
        SupervisorExamMap map;
        map[1] = {teacher(1, "آقای", "محمد", "کریمی"),
                  {{"ریاضی", "1404/10/01", "شنبه"}, {"فیزیک", "1404/10/02", "شنبه"}}};
        ExamSupervisorLetterHTMLExporter e(map, {}, "نوبت اول", QString::fromStdString(note));
        const QStringList files = run(e);
        ASSERT_EQ(files.size(), 1);
        const int pages = page_count(files[0]);
        std::vector<int> name, title;
        for (int p = 1; p <= pages; ++p) {
            const QString t = pdf_plain_text(files[0], p);
            if (t.contains("رضا محمدی")) name.push_back(p);
            if (t.contains("مدیر دبیرستان")) title.push_back(p);
        }
        EXPECT_EQ(name.size(), 1u);
        EXPECT_EQ(title, name);
    }
}

TEST_F(ExamExportersTest, LettersComeTwoToAPageAndTwelveToAFile) {
    ExamSupervisorLetterHTMLExporter e(supervisors_map(13), {}, "نوبت اول", "");
    ASSERT_EQ(e.batched_supervisors.size(), 2u);
    EXPECT_EQ(e.batched_supervisors[0].size(), 12u);
    EXPECT_EQ(e._build_html(e.batched_supervisors[0]).count("<div class='page'>"), 6);
    EXPECT_EQ(e._build_html(e.batched_supervisors[1]).count("<div class='letter-wrap'>"), 1);
    // The font once for the file (a face per letter is decoded once per letter).
    const QString html = e._build_html(e.batched_supervisors[0]);
    EXPECT_EQ(html.count("@font-face"), 1);
    EXPECT_FALSE(html.contains("base64,)"));

    const QStringList files = run(e);
    ASSERT_EQ(files, (QStringList{download("نامه_مراقبین_امتحانات_1.pdf"),
                                  download("نامه_مراقبین_امتحانات_2.pdf")}));
    EXPECT_EQ(e.generated_files, files);
    EXPECT_EQ(page_count(files[0]), 6);
    EXPECT_EQ(page_count(files[1]), 1);
    EXPECT_TRUE(landscape(files[0]));
    EXPECT_EQ(testing::pdf_font_names(files[0]), QStringList{"Vazir-Regular-FD"});  // no fallback font
    const QString last = pdf_plain_text(files[1]);
    EXPECT_TRUE(last.contains("13")) << last.toStdString();  // the thirteenth teacher alone
    EXPECT_FALSE(last.contains("12"));
    EXPECT_TRUE(last.contains("خدا"));
    keep(files[0], "letters_1.pdf");

    // Nothing to print: an empty report, still from the event loop, and no file.
    ExamSupervisorLetterHTMLExporter none(SupervisorExamMap{}, download("خالی"), "", "");
    EXPECT_TRUE(run(none).isEmpty());
    EXPECT_FALSE(QFile::exists(download("خالی_1.pdf")));
}

TEST_F(ExamExportersTest, AFileThatCannotBeWrittenEndsTheExportWithTheFilesSavedBeforeIt) {
    // A folder stands where the file should go.
    QDir().mkpath(download("جدول_مراقبین_امتحانات.pdf"));
    ExamSupervisorPDFExporter table({}, {}, 7);
    EXPECT_EQ(testing::standard_output_of([&] { EXPECT_TRUE(run(table).isEmpty()); }),
              "❌ خطا در ذخیره فایل PDF\n");

    // Batch 2 of 3 fails: batch 1 is reported, and batch 3, though printed
    // beside it, never replaces the file of its name from an earlier export.
    QDir().mkpath(download("نامه_مراقبین_امتحانات_2.pdf"));
    QFile older(download("نامه_مراقبین_امتحانات_3.pdf"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("earlier export");
    older.close();
    const QStringList before = QDir(download("")).entryList(QDir::Files | QDir::Hidden);
    ExamSupervisorLetterHTMLExporter letters(supervisors_map(30), {}, "", "");
    EXPECT_EQ(testing::standard_output_of(
                  [&] { EXPECT_EQ(run(letters), QStringList{download("نامه_مراقبین_امتحانات_1.pdf")}); }),
              "❌ خطا در ذخیره PDF\n");
    EXPECT_EQ(letters.generated_files, QStringList{download("نامه_مراقبین_امتحانات_1.pdf")});
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "earlier export");
    // Nothing else on disk: no temporary left behind.
    QStringList after = before;
    after << "نامه_مراقبین_امتحانات_1.pdf";
    after.sort();
    EXPECT_EQ(QDir(download("")).entryList(QDir::Files | QDir::Hidden, QDir::Name), after);
}

TEST_F(ExamExportersTest, APageThatDoesNotLoadWritesEachDocumentsOwnLine) {
    const std::vector<ExamRow> rows = {row(1, "1404/10/01", "ریاضی")};
    ExamSchedulePDFExporter timetable("تجربی", school_record(), "", rows);
    MiniExamSchedulePDFExporter cards(school_record(), "", rows);
    ExamSupervisorPDFExporter table({}, {}, 7);
    ExamSupervisorLetterHTMLExporter letters(supervisors_map(2), {}, "", "");
    struct Doc {
        std::function<QStringList()> run;
        std::string line;
    };
    const Doc docs[] = {
        {[&] { return run(timetable); }, "❌ خطا در بارگذاری HTML برای چاپ برنامه امتحانات\n"},
        {[&] { return run(cards); }, "❌ خطا در بارگذاری HTML برای چاپ کارت\u200cها\n"},
        {[&] { return run(table); }, "❌ خطا در بارگذاری HTML برای چاپ جدول مراقبین\n"},
        {[&] { return run(letters); }, "❌ خطا در بارگذاری HTML. اطلاعات بیشتر:\n"},
    };
    for (const Doc& d : docs) {
        QStringList paths{"not run"};
        EXPECT_EQ(testing::standard_output_of_failed_load([&] { paths = d.run(); }), d.line);
        EXPECT_EQ(paths, QStringList());
    }
}

}  // namespace
}  // namespace tavirel
