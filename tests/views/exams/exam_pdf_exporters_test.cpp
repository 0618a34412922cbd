#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <numeric>

#include "support/exporter_run.h"
#include "support/failing_page_loads.h"
#include "support/long_names_school.h"
#include "support/pdf_pages.h"
#include "support/printed_html.h"
#include "support/printed_table.h"
#include "views/components/pdf/long_words.h"
#include "views/exams/attendance_list_pdf_exporter.h"
#include "views/exams/exam_paper_delivery/exam_paper_delivery_pdf_exporter.h"
#include "views/exams/exam_views_fixture.h"
#include "views/exams/seat_assignment/seat_assignment_pdf_exporter.h"
#include "views/exams/seat_assignment/seat_card_layout.h"
#include "views/exams/seat_assignment/seat_card_pdf_exporter.h"

namespace tavirel {
namespace {

using testing::eleventh;
using testing::seated;
using testing::tenth;
using testing::twelfth;

School school_of(const std::string& name, const std::string& year = "1404-1405") {
    School s;
    s.name = name;
    s.type = "دبیرستان";
    s.academic_year = year;
    return s;
}

int occurrences(const QString& text, const QString& part) { return static_cast<int>(text.count(part)); }

QStringList row_texts(const QString& html) {
    QStringList rows;
    const QRegularExpression re("<tbody>(.*)</tbody>");
    const auto body = re.match(html).captured(1);
    for (const QString& row : body.split("<tr>", Qt::SkipEmptyParts)) rows << row;
    return rows;
}

class AttendanceListTest : public testing::ExamViewsFixture {};

TEST_F(AttendanceListTest, EmptyResultsGiveTheFixedParagraph) {
    AttendanceListPDFExporter e({}, school_of("x"));
    EXPECT_EQ(e._build_html(), "<p>لیستی برای نمایش وجود ندارد.</p>");
}

TEST_F(AttendanceListTest, LessonColumnsRowsAndTexts) {
    add_classroom("101", 10, 1);
    add_curriculum_subject("ریاضی۱حرفهای", 1, "10");        // 12 code points: whole
    add_curriculum_subject("فیزیک سیزده حرف", 1, "10,11");  // 15: cut to 11 and "…"
    add_curriculum_subject("ریاضی۱حرفهای", 1, "10");        // a shared name gives its own column
    add_curriculum_subject("شیمی", 2, "10");                // another major
    add_curriculum_subject("زبان", std::nullopt, "10");     // no major
    std::vector<SeatAssignmentResult> results = {seated(1, 12, "A", "مریم & 'سارا'2", tenth, "701"),
                                                 seated(1, 3, "A", "زهرا", eleventh)};
    AttendanceListPDFExporter e(results, school_of("شهید <بهشتی> & یاران"));
    ASSERT_EQ(e.lesson_names, (QStringList{"ریاضی۱حرفهای", "فیزیک سیزده حرف", "ریاضی۱حرفهای"}));
    const QString html = e._build_html();

    EXPECT_EQ(occurrences(html, "<div>ریاضی۱حرفهای</div>"), 2);
    EXPECT_EQ(occurrences(html, "<div>فیزیک سیزده…</div>"), 1);
    EXPECT_TRUE(html.contains(
        "<h3>  دبیرستان  شهید &lt;بهشتی&gt; &amp; یاران | سال تحصیلی <span style=\"white-space: nowrap\">1405-1404</span> | "));
    EXPECT_EQ(occurrences(html, "</th>"), 5 + 3 + 2);
    const QStringList rows = row_texts(testing::without_line_boxes(html));
    ASSERT_EQ(rows.size(), 2);
    for (const QString& row : rows) EXPECT_EQ(occurrences(row, "<td"), 5 + 3 + 2) << row.toStdString();
    // Results keep their order; digits become Persian in names, classes and seats, not in mobiles.
    EXPECT_TRUE(
        rows[0].startsWith("<td>مریم &amp; &#x27;سارا&#x27;۲ رضایی</td><td>علی</td><td>09120000000</td>"
                           "<td>۷۰۱</td><td>۱۲</td>"));
    EXPECT_TRUE(rows[1].contains("<td>۳</td>"));
}

// Lesson columns past one sheet go on over further sheets: each a whole
// document with the title, the students' five columns and every row, the
// captions in order over them, the two spare columns on the last.
TEST_F(AttendanceListTest, LessonColumnsPastASheetGoOnOverFurtherSheets) {
    add_classroom("101", 10, 1);
    QStringList captions;
    for (int i = 1; i <= 30; ++i) {
        add_curriculum_subject("درس " + std::to_string(i), 1, "10");
        captions << QString("<div>درس %1</div>").arg(i);
    }
    captions << "<div>  </div>"
             << "<div>  </div>";
    std::vector<SeatAssignmentResult> results = {seated(1, 2, "A", "مریم", tenth),
                                                 seated(1, 1, "A", "زهرا", tenth)};
    AttendanceListPDFExporter e(results, school_of("شهید بهشتی"));
    const QStringList parts = e._build_parts();
    ASSERT_GT(parts.size(), 1);
    QStringList seen;
    for (const QString& part : parts) {
        EXPECT_EQ(occurrences(part, "<style>"), 1);
        EXPECT_EQ(occurrences(part, "<h3>  دبیرستان  شهید بهشتی | سال تحصیلی "), 1);
        EXPECT_TRUE(
            part.contains("<thead><tr><th class='name-header'>نام و نام خانوادگی</th>"
                          "<th class='father-name-header'>نام پدر</th>"
                          "<th class='mobile-name-header'>موبایل پدر</th>"
                          "<th class='seat-header'>کلاس</th><th class='seat-header'>شماره صندلی</th>"
                          "<th class='lesson-header'>"));
        const QRegularExpression caption("<th class='lesson-header'>(<div>[^<]*</div>)</th>");
        int columns = 0;
        for (auto it = caption.globalMatch(part); it.hasNext(); ++columns) seen << it.next().captured(1);
        const QStringList rows = row_texts(testing::without_line_boxes(part));
        ASSERT_EQ(rows.size(), 2);
        EXPECT_TRUE(rows[0].startsWith("<td>مریم رضایی</td>"));
        EXPECT_TRUE(rows[1].startsWith("<td>زهرا رضایی</td>"));
        for (const QString& row : rows) EXPECT_EQ(occurrences(row, "<td"), 5 + columns);
    }
    EXPECT_EQ(seen, captions);
    EXPECT_EQ(occurrences(parts.back(), "<td></td><td></td></tr>"), 2);
    // One sheet's worth stays one document: no parts.
    sql("DELETE FROM Subjects WHERE id > (SELECT MIN(id) FROM Subjects) + 12");
    AttendanceListPDFExporter thirteen(results, school_of("شهید بهشتی"));
    EXPECT_EQ(thirteen.lesson_names.size(), 13);
    EXPECT_EQ(thirteen._build_parts(), QStringList());
    EXPECT_EQ(occurrences(thirteen._build_html(), "<table"), 1);
}

TEST(AttendanceLessonCaption, CutsByCodePoints) {
    EXPECT_EQ(AttendanceListPDFExporter::trim_lesson("123456789012"), "123456789012");
    EXPECT_EQ(AttendanceListPDFExporter::trim_lesson("1234567890123"), "12345678901…");
    const QString emoji = QString::fromUcs4(U"😀😀😀😀😀😀😀😀😀😀😀😀");  // 12 code points, 24 units
    EXPECT_EQ(AttendanceListPDFExporter::trim_lesson(emoji), emoji);
}

class SeatListTest : public ::testing::Test {};

TEST_F(SeatListTest, EmptyResultsGiveTheFixedParagraph) {
    SeatAssignmentPDFExporter e({}, school_of("x"), "/tmp/unused.pdf");
    EXPECT_EQ(e._build_html(), "<p>نتیجه\u200cای برای نمایش وجود ندارد.</p>");
}

TEST_F(SeatListTest, SimultaneousRowsSortBySeatAsNumbers) {
    SeatAssignmentPDFExporter e({seated(2, 10, "اتاق 2", "b", tenth), seated(1, 9, "اتاق <1>", "a", tenth)},
                                school_of("مدرسه & یاران"), "/tmp/unused.pdf", nullptr, true);
    const QString html = e._build_html();
    EXPECT_TRUE(html.contains(
        "سال تحصیلی <span style=\"white-space: nowrap\">۱۴۰۵-۱۴۰۴</span> | لیست شماره صندلی امتحانات (چینش همزمان)</h3><table"));
    EXPECT_TRUE(html.contains("<h3>  دبیرستان  مدرسه &amp; یاران"));
    EXPECT_TRUE(html.contains("<tr><th>شماره صندلی</th><th>محل</th><th>نام </th></tr>"));
    const QStringList rows = row_texts(testing::without_line_boxes(html));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(
        rows[0].toStdString(),
        "<td>۹</td><td>اتاق &lt;۱&gt;</td><td>a رضایی<span class='father-name'>/ علی / ۱۰۱</span></td></tr>");
    EXPECT_TRUE(rows[1].startsWith("<td>۱۰</td><td>اتاق ۲</td>"));
}

TEST_F(SeatListTest, GroupedDesksHaveAColumnPerGradeInCodePointOrder) {
    // Two groups over the same rooms: {10, 12} seated 1..3, {11} seated 1..1.
    std::vector<SeatAssignmentResult> results = {
        seated(1, 1, "A1", "pa", tenth), seated(1, 1, "A1", "qa", eleventh),
        seated(1, 2, "A1", "pb", twelfth), seated(2, 10, "B", "pc", tenth), seated(1, 9, "A1", "pd", tenth)};
    SeatAssignmentPDFExporter e(results, school_of("x"), "/tmp/unused.pdf", nullptr, false);
    const QString html = e._build_html();
    EXPECT_TRUE(html.contains(
        "سال تحصیلی <span style=\"white-space: nowrap\">1405-1404</span> | لیست شماره صندلی امتحانات (چینش غیر همزمان)"));
    EXPECT_TRUE(html.contains(
        "<thead><tr><th>شماره صندلی</th><th>محل</th><th>پایه دهم</th><th>پایه دوازدهم</th><th>پایه "
        "یازدهم</th></tr></thead>"));
    const QStringList rows = row_texts(testing::without_line_boxes(html));
    ASSERT_EQ(rows.size(), 4);
    const auto cell = [](const char* n) {
        return QStringLiteral("<td>") + QString::fromUtf8(n) +
               QStringLiteral(" رضایی<span class='father-name'>/ علی / ۱۰۱</span></td>");
    };
    EXPECT_EQ(
        rows[0].toStdString(),
        (QString("<td>۱</td><td>A1</td>") + cell("pa") + "<td></td>" + cell("qa") + "</tr>").toStdString());
    EXPECT_EQ(rows[1].toStdString(),
              (QString("<td>۲</td><td>A1</td><td></td>") + cell("pb") + "<td></td></tr>").toStdString());
    EXPECT_TRUE(rows[2].startsWith("<td>۹</td><td>A1</td>"));
    EXPECT_TRUE(rows[3].startsWith("<td>۱۰</td><td>B</td>"));
}

TEST_F(SeatListTest, StudentsWithoutAGradeHaveTheirOwnColumn) {
    SeatAssignmentPDFExporter e({seated(1, 1, "A", "n"), seated(1, 1, "A", "p", tenth)}, school_of("x"),
                                "/tmp/unused.pdf", nullptr, false);
    const QString html = e._build_html();
    EXPECT_TRUE(html.contains("<th>پایه دهم</th><th>بدون پایه</th></tr>"));
    EXPECT_TRUE(row_texts(testing::without_line_boxes(html))[0].contains("<td>n رضایی"));
}

class SeatCardsTest : public ::testing::Test {
protected:
    static std::vector<SeatAssignmentResult> seats(int n, const Grade& g) {
        std::vector<SeatAssignmentResult> out;
        for (int i = 1; i <= n; ++i) out.push_back(seated(1, i, "A", "s" + std::to_string(i), g));
        return out;
    }
    static int cards(const QString& page) { return occurrences(page, "<div class='card'>"); }
    static QStringList pages(const QString& html) {
        QStringList out = html.split("<div class='page'>");
        out.removeFirst();
        return out;
    }
};

TEST_F(SeatCardsTest, RowsPerPageFollowTheMostGradesAtOneSeat) {
    struct Case {
        std::vector<int> grades_at_seat;  // grades holding each seat number
        bool remove_empty;
        int rows;
    } cases[] = {{{}, true, 5}, {{1, 1}, true, 5}, {{1, 2}, true, 4}, {{3, 1}, false, 3}, {{4}, true, 3}};
    for (const auto& c : cases) {
        SeatCardPDFExporter::SeatGroups groups;
        std::vector<int> numbers;
        for (std::size_t seat = 0; seat < c.grades_at_seat.size(); ++seat) {
            numbers.push_back(static_cast<int>(seat));
            for (int g = 0; g < c.grades_at_seat[seat]; ++g)
                groups[static_cast<int>(seat)].push_back({g, {nullptr}});
        }
        EXPECT_EQ(SeatCardPDFExporter::get_dynamic_rows_per_page(numbers, groups, c.remove_empty), c.rows);
    }
}

TEST_F(SeatCardsTest, PagesHoldFifteenTwelveOrNineCards) {
    SeatCardPDFExporter single(seats(16, tenth), "/tmp/unused.pdf", nullptr, school_of("x"), true);
    const QStringList one = pages(single._build_html());
    ASSERT_EQ(one.size(), 2);
    EXPECT_EQ(cards(one[0]), 15);
    EXPECT_EQ(cards(one[1]), 1);

    auto two = seats(13, tenth);
    two.push_back(seated(1, 5, "A", "q", eleventh));  // one shared seat decides for the whole document
    SeatCardPDFExporter shared(two, "/tmp/unused.pdf", nullptr, school_of("x"), true);
    const QStringList p = pages(shared._build_html());
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(cards(p[0]), 12);
    EXPECT_EQ(cards(p[1]), 1);

    auto three = seats(10, tenth);
    three.push_back(seated(1, 1, "A", "q", eleventh));
    three.push_back(seated(1, 1, "A", "r", twelfth));
    SeatCardPDFExporter nine(three, "/tmp/unused.pdf", nullptr, school_of("x"), true);
    EXPECT_EQ(cards(pages(nine._build_html())[0]), 9);
}

TEST_F(SeatCardsTest, ACardListsItsGradesInStageAndNameOrder) {
    const Grade later_stage{20, 4, "الف"};
    const Grade no_stage{30, std::nullopt, "ی"};
    std::vector<SeatAssignmentResult> a = {
        seated(1, 12, "", "x", later_stage),  seated(1, 12, "", "y", eleventh),
        seated(1, 12, "", "z", tenth, "701"), seated(1, 12, "", "w", tenth),
        seated(1, 12, "", "v", no_stage),     seated(1, 13, "اتاق 3", "u", tenth),
        seated(1, 13, "اتاق 3", "o"),  // a class without a grade after a simultaneous run
    };
    a[2].student.name = "ز'هرا";
    SeatCardPDFExporter e(a, "/tmp/unused.pdf", nullptr, school_of("مدرسه <1>"), false);
    const QString html = e._build_html();
    QStringList cards_html = testing::without_line_boxes(html).split("<div class='card'>");
    cards_html.removeFirst();
    ASSERT_EQ(cards_html.size(), 2);
    const QString& first = cards_html[0];
    EXPECT_TRUE(
        first.startsWith("<div class='school-name'> دبیرستان مدرسه &lt;۱&gt;</div>"
                         "<div class='seat-number-badge'>۱۲</div><div class='room-label'>محل: نامشخص</div>"));
    QStringList labels;
    const QRegularExpression label(
        "<span class='grade-label'>([^<]*):</span><span class='student-names'>([^/<]*)");
    for (auto it = label.globalMatch(first); it.hasNext();) {
        const auto m = it.next();
        labels << m.captured(1) + "=" + m.captured(2).section(' ', 0, 0);
    }
    EXPECT_EQ(labels.join("|").toStdString(), "ی=v|دهم=ز&#x27;هرا|یازدهم=y|الف=x|بدون پایه=---");
    EXPECT_TRUE(first.contains("ز&#x27;هرا رضایی <span class='father-name'>/ علی / ۷۰۱</span>، w رضایی"));
    // Flag off: grades without a student at the seat still get a row.
    EXPECT_TRUE(cards_html[1].contains("<div class='room-label'>محل: اتاق ۳</div>"));
    EXPECT_EQ(occurrences(cards_html[1], "---"), 3);
    EXPECT_TRUE(cards_html[1].contains("بدون پایه:</span><span class='student-names'>o رضایی"));

    SeatCardPDFExporter nameless(a, "/tmp/unused.pdf", nullptr, school_of(""), true);
    const QString bare = nameless._build_html();
    EXPECT_FALSE(bare.contains("school-name'>"));
    EXPECT_FALSE(bare.contains("---"));
}

// The cards print in a font of their own (the card style's Tahoma, else
// the machine's sans-serif): a long word of a card, such as the school's
// name or the room's, takes the page's count's chance where its letters
// part unseen in that font, as the card is measured. «محمدکمیل…»'s one
// such place, after «د», is one where the shipped font kerns: in it the
// count would part the word at its 30th letter.
TEST_F(SeatCardsTest, ACardsLongWordPartsWhereItsLettersPartUnseenInTheCardsFont) {
    const QString run = QStringLiteral("محمدکمیلحسینعلیقلیمسیحبهشتیفتحی");
    ASSERT_FALSE(parts_unseen(run, 4));
    if (!parts_unseen(run, 4, SeatCardLayout::face())) GTEST_SKIP() << "the cards' font kerns «دک» too";
    auto results = seats(1, tenth);
    results[0].room_name = run.toStdString();
    SeatCardPDFExporter e(results, "/tmp/unused.pdf", nullptr, school_of(run.toStdString()), true);
    const QString html = e._build_html();
    const QString parted = run.left(4) + QStringLiteral("<wbr>") + run.mid(4);
    EXPECT_TRUE(html.contains(QStringLiteral("<div class='school-name'> دبیرستان ") + parted + "</div>"))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("محل: ") + parted + "</div>")) << html.toStdString();
}

TEST(PaperDeliveryList, CellsNamesAndFontSize) {
    std::vector<Subject> subjects(2);
    subjects[0].id = 1;
    subjects[0].name = "ریاضی & آمار";
    subjects[1].id = 2;
    subjects[1].name = "ادبیات";
    std::vector<Classroom> classrooms(4);
    for (int i = 0; i < 4; ++i) {
        classrooms[i].id = 10 + i;
        classrooms[i].name = "کلاس <" + std::to_string(i) + ">";
    }
    ExamPaperDeliveryPDFExporter e({{1, 10, "علی احمدی راد"},  // 13 code points
                                    {1, 10, "دومی"},           // the first entry wins
                                    {1, 11, "حسن کریمیزاد"},   // 12: whole
                                    {1, 12, "علی & 'رضا'"},
                                    {9, 10, "جایی ندارد"}},
                                   subjects, classrooms, "/tmp/unused.pdf");
    const QString html = e._build_html();
    EXPECT_TRUE(html.contains("font-size: 14px;"));
    EXPECT_TRUE(html.contains("<th>کلاس &lt;0&gt;</th>"));
    const QStringList rows = row_texts(testing::without_line_boxes(html));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toStdString(),
              "<td>ریاضی &amp; آمار</td><td>علی احمدی را...</td><td>حسن کریمیزاد</td>"
              "<td>علی &amp; &#x27;رضا&#x27;</td><td>-</td></tr>");
    EXPECT_EQ(rows[1].toStdString(), "<td>ادبیات</td><td>-</td><td>-</td><td>-</td><td>-</td></tr>");
    EXPECT_FALSE(html.contains("جایی ندارد"));

    ExamPaperDeliveryPDFExporter wide({}, subjects, std::vector<Classroom>(19), "/tmp/unused.pdf");
    EXPECT_TRUE(wide._build_html().contains("font-size: 7px;"));
}

// One real file of each kind, in Downloads under its fixed name.
class ExamPdfFilesTest : public testing::ExamViewsFixture {};

TEST_F(ExamPdfFilesTest, EachDocumentIsWrittenAndReadsBack) {
    add_classroom("101", 10, 1);
    add_curriculum_subject("هندسه", 1, "10");
    const std::vector<SeatAssignmentResult> results = {seated(1, 1, "کارگاه", "مریم", tenth),
                                                       seated(1, 1, "کارگاه", "زهرا", eleventh),
                                                       seated(1, 2, "کارگاه", "نرگس", tenth)};
    const School school = school_of("شهید <بهشتی> & یاران");

    AttendanceListPDFExporter attendance(results, school);
    SeatAssignmentPDFExporter list(results, school, {}, nullptr, false);
    SeatCardPDFExporter cards(results, {}, nullptr, school, true);
    std::vector<Subject> subjects(1);
    subjects[0].id = 1;
    subjects[0].name = "هندسه";
    std::vector<Classroom> classrooms(1);
    classrooms[0].id = 1;
    classrooms[0].name = "101";
    ExamPaperDeliveryPDFExporter delivery({{1, 1, "علی احمدی"}}, subjects, classrooms);

    struct Doc {
        PdfExporter* exporter;
        const char* file;
        const char* word;
    } docs[] = {{&attendance, AttendanceListPDFExporter::file_name, "هندسه"},
                {&list, SeatAssignmentPDFExporter::file_name, "یاران"},
                {&cards, SeatCardPDFExporter::file_name, "نرگس"},
                {&delivery, ExamPaperDeliveryPDFExporter::file_name, "احمدی"}};
    for (const auto& d : docs) {
        const QString path = download(QString::fromUtf8(d.file));
        EXPECT_EQ(run(*d.exporter), QStringList{path});
        EXPECT_TRUE(testing::pdf_plain_text(path).contains(QString::fromUtf8(d.word))) << d.file;
    }
}

// No text of a card runs under its seat number's circle: not the first
// student's row beside it when the school's name takes one line, nor a name
// long enough to reach the card's left edge, nor one longer than the page
// lets a word run, which goes on where its parts meet.
TEST_F(ExamPdfFilesTest, NoTextOfACardRunsUnderItsBadge) {
    const Grade grades[] = {tenth, eleventh, twelfth};
    struct Case {
        const char* school;
        int grades;
        const char* last_name = "حسینی‌نژاد";
    };
    for (const Case c :
         {Case{"شهید بهشتی", 1}, Case{"نمونه دولتی شهید بهشتی ناحیه ۲", 3},
          Case{"شهید بهشتی", 2,
               "امام‌جمعه‌زاده‌سیدحسن‌آبادی‌زواره‌ای"}}) {
        std::vector<SeatAssignmentResult> results;
        for (int seat = 1; seat <= 9; ++seat)
            for (int g = 0; g < c.grades; ++g) {
                auto r = seated(1, seat, "سالن اجتماعات", "سیدمحمدجواد", grades[g], "دهم ریاضی ۱");
                r.student.last_name = c.last_name;
                r.student.fathers_name = "امیرحسین";
                results.push_back(r);
            }
        SeatCardPDFExporter cards(results, {}, nullptr, school_of(c.school), true);
        const QString path = download(QString::fromUtf8(SeatCardPDFExporter::file_name));
        ASSERT_EQ(run(cards), QStringList{path});
        const auto words = testing::pdf_words(path);
        // A seat number is the one word of the circle's 26 pt figures; the
        // circle is 80 px (60 pt) across, around it.
        std::vector<QRectF> badges;
        for (const auto& w : words)
            if (w.box.height() > 25)
                badges.push_back(QRectF(w.box.center() - QPointF(28, 28), QSizeF(56, 56)));
        EXPECT_EQ(badges.size(), 9u) << c.school;
        for (const auto& w : words) {
            if (w.box.height() > 25) continue;
            for (const QRectF& badge : badges)
                EXPECT_FALSE(w.box.intersects(badge)) << c.school << ": " << w.text.toStdString();
        }
        const bool long_name = QString(c.last_name).size() > 30;
        testing::keep_pdf(path, QString("seat_cards_%1").arg(c.grades) + (long_name ? "_long_name" : ""));
    }
}

// Every desk card stands whole on one sheet whatever the lengths of the
// names: with names of real length that wrap to two or three lines, five
// rows of cards are taller than a sheet, and the page's grid would break
// through its last row, the lower part of those cards on the next sheet,
// which the page break leaves blank where only the page's spacing runs
// over. Such sheets hold fewer rows; sheets of short names hold 15, 12 or 9
// cards. Each desk's students are of class 1000 plus its number, so that
// every row of a card can be found on its sheet.
TEST_F(ExamPdfFilesTest, EveryDeskCardStandsWholeOnOneSheet) {
    const Grade grades[] = {tenth, eleventh, twelfth};
    const char* first_names[] = {"سیدمحمدمهدی", "امیرعلی", "محمدحسین", "سیدابوالفضل", "علی"};
    const char* last_names[] = {
        "شریعتمداری‌لنگرودی",
        "نور",
        "میرسیدعبدالله‌زاده طباطبایی",
        "کاظمی",
        "سیدحسینی‌میرعبدالوهاب‌نژاد",
        "امیرحسینی‌فیروزآبادی",
        "حسینی‌نژاد",
        "امام‌جمعه‌زاده‌سیدحسن‌آبادی‌زواره‌ای"};
    struct Case {
        const char* what;
        int desks;
        int grades;      // students at each desk, one of each grade
        int long_share;  // of every three desks, how many hold names of real length
        int full_sheet;  // cards on every sheet but the last; 0 where names decide
    } cases[] = {
        {"400 seats in four rooms, names of real length", 400, 1, 3, 0},
        {"90 desks of two grades, two of three with long names", 90, 2, 2, 0},
        {"short names, one grade", 31, 1, 0, 15},
        {"short names, two grades", 25, 2, 0, 12},
        {"short names, three grades", 19, 3, 0, 9},
    };
    const QRegularExpression desk_of_row("(?<![۰-۹])[۰-۹]{4}(?![۰-۹])");
    const auto number = [](const QString& digits) {
        int n = 0;
        for (const QChar d : digits) n = n * 10 + d.digitValue();
        return n;
    };
    for (const Case& c : cases) {
        std::vector<SeatAssignmentResult> results;
        for (int desk = 1; desk <= c.desks; ++desk)
            for (int g = 0; g < c.grades; ++g) {
                const int room = 1 + (desk - 1) * 4 / c.desks;
                const bool long_names = (desk - 1) % 3 < c.long_share;
                const int k = desk * c.grades + g;
                auto r =
                    seated(room, desk, "سالن " + std::to_string(room),
                           long_names ? first_names[k % 5] : "علی", grades[g], std::to_string(1000 + desk));
                if (long_names) {
                    r.student.last_name = last_names[k % std::size(last_names)];
                    r.student.fathers_name = "سیدعبدالحسین";
                }
                results.push_back(r);
            }
        SeatCardPDFExporter cards(results, {}, nullptr, school_of("نمونه دولتی شهید بهشتی"), true);
        const QString path = download(QString::fromUtf8(SeatCardPDFExporter::file_name));
        ASSERT_EQ(run(cards), QStringList{path}) << c.what;
        testing::keep_pdf(path, QString("desk_cards_%1_%2").arg(c.desks).arg(c.grades));
        const int pages = testing::pdf_page_count(path);
        // The desks whose circle is on each sheet: the one word of 26 pt.
        std::vector<std::vector<int>> badges(static_cast<std::size_t>(pages));
        for (const auto& w : testing::pdf_words(path))
            if (w.box.height() > 25) badges[static_cast<std::size_t>(w.page - 1)].push_back(number(w.text));
        std::vector<int> seen;
        for (int page = 1; page <= pages; ++page) {
            std::vector<int>& on_sheet = badges[static_cast<std::size_t>(page - 1)];
            std::sort(on_sheet.begin(), on_sheet.end());
            EXPECT_FALSE(on_sheet.empty()) << c.what << ": sheet " << page << " of " << pages << " is blank";
            if (c.full_sheet > 0 && page < pages) {
                EXPECT_EQ(on_sheet.size(), static_cast<std::size_t>(c.full_sheet))
                    << c.what << ", sheet " << page;
            }
            // Every row of a card is on its circle's sheet.
            std::vector<int> rows;
            const QString text = testing::pdf_plain_text(path, page);
            for (auto it = desk_of_row.globalMatch(text); it.hasNext();)
                rows.push_back(number(it.next().captured(0)) - 1000);
            std::sort(rows.begin(), rows.end());
            std::vector<int> expected;
            for (const int desk : on_sheet)
                expected.insert(expected.end(), static_cast<std::size_t>(c.grades), desk);
            EXPECT_EQ(rows, expected) << c.what << ", sheet " << page << " of " << pages;
            seen.insert(seen.end(), on_sheet.begin(), on_sheet.end());
        }
        std::vector<int> every(static_cast<std::size_t>(c.desks));
        std::iota(every.begin(), every.end(), 1);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, every) << c.what;
    }
}

// No page of a list is blank: not after one whose table ends just above the
// foot of its sheet, as at these lengths, where the page's bottom margin
// would spill alone onto a further page.
TEST_F(ExamPdfFilesTest, NoPageOfAListIsBlank) {
    add_classroom("101", 10, 1);
    add_curriculum_subject("هندسه", 1, "10");
    add_curriculum_subject("فیزیک", 1, "10");
    const School school = school_of("شهید بهشتی");
    const auto students = [](int n) {
        std::vector<SeatAssignmentResult> results;
        for (int i = 0; i < n; ++i)
            results.push_back(seated(1, i + 1, "کارگاه", "مریم" + std::to_string(i), tenth));
        return results;
    };
    AttendanceListPDFExporter attendance(students(13), school);
    SeatAssignmentPDFExporter seats(students(16), school, {}, nullptr, false);
    for (PdfExporter* e : std::initializer_list<PdfExporter*>{&attendance, &seats}) {
        const QStringList paths = run(*e);
        ASSERT_EQ(paths.size(), 1);
        const int pages = testing::pdf_page_count(paths[0]);
        EXPECT_GT(pages, 0) << paths[0].toStdString();
        EXPECT_EQ(testing::pdf_blank_pages(paths[0], pages), std::vector<int>{})
            << QFileInfo(paths[0]).fileName().toStdString() << ", of " << pages << " pages";
    }
}

// Every column of the attendance list is on paper whatever the school's
// lessons: on each page the students' five columns and names, each
// lesson's caption on the pages of one run of sheets, and the runs holding
// every student, the same ones on their n-th page. With 26 lessons and
// more a table of one sheet would run off the sheet's right edge, names and
// all.
TEST_F(ExamPdfFilesTest, TheAttendanceListPutsEveryColumnOnPaper) {
    add_classroom("101", 10, 1);
    add_classroom("111", 11, 2);
    const School school = school_of("شهید بهشتی");
    constexpr int students = 25;
    std::vector<SeatAssignmentResult> results;
    for (int i = 1; i <= students; ++i)
        results.push_back(seated(1, i, "کارگاه", "مریم" + std::to_string(i), tenth));
    // pdftotext may set a name's blank on either side of its digits.
    const QRegularExpression student("مریم\\s*([۰-۹]+)\\s*رضایی");
    for (const int lessons : {13, 26, 79}) {
        sql("DELETE FROM Subjects");
        QStringList captions;
        for (int i = 1; i <= lessons; ++i) {
            // Two digits each, so that no caption is a part of another.
            const std::string name = "درس " + std::to_string(100 + i).substr(1);
            add_curriculum_subject(name, 1 + i % 2, i % 3 ? "10" : "10,11");
            captions << QString::fromStdString(name);
        }
        AttendanceListPDFExporter list(results, school);
        ASSERT_EQ(list.lesson_names.size(), lessons);
        const QStringList paths = run(list);
        ASSERT_EQ(paths.size(), 1);
        testing::keep_pdf(paths[0], QString("attendance_%1_lessons").arg(lessons));
        const int pages = testing::pdf_page_count(paths[0]);
        std::vector<std::vector<int>> named;            // the students of each page, by their number
        std::map<QString, std::vector<int>> captioned;  // the pages of each caption
        for (int page = 1; page <= pages; ++page) {
            const QString text = testing::pdf_plain_text(paths[0], page);
            // Not "کلاس": pdftotext reads its lam-alef back as alef-lam.
            for (const char* heading : {"نام و نام خانوادگی", "نام پدر", "موبایل پدر", "شماره", "صندلی"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(heading)))
                    << lessons << " lessons, page " << page << ": " << heading;
            named.emplace_back();
            for (auto it = student.globalMatch(text); it.hasNext();) {
                int n = 0;
                for (const QChar digit : it.next().captured(1)) n = n * 10 + digit.digitValue();
                named.back().push_back(n);
            }
            std::sort(named.back().begin(), named.back().end());
            EXPECT_FALSE(named.back().empty()) << lessons << " lessons, page " << page;
            for (const QString& line : text.split('\n'))
                if (captions.contains(line.trimmed())) captioned[line.trimmed()].push_back(page);
        }
        // A run ends with the last student; every run's pages name the same ones.
        int run_pages = 0;
        while (run_pages < pages && (named[run_pages].empty() || named[run_pages].back() != students))
            ++run_pages;
        ASSERT_LT(run_pages++, pages) << lessons << " lessons: the last student is nowhere";
        ASSERT_EQ(pages % run_pages, 0) << lessons << " lessons, " << pages << " pages";
        std::vector<int> first_run;
        for (int page = 0; page < run_pages; ++page)
            first_run.insert(first_run.end(), named[page].begin(), named[page].end());
        std::vector<int> everyone(students);
        std::iota(everyone.begin(), everyone.end(), 1);
        EXPECT_EQ(first_run, everyone) << lessons << " lessons";
        for (int page = run_pages; page < pages; ++page)
            EXPECT_EQ(named[page], named[page % run_pages]) << lessons << " lessons, page " << page + 1;
        for (const QString& caption : captions) {
            const std::vector<int>& on = captioned[caption];
            ASSERT_EQ(on.size(), static_cast<std::size_t>(run_pages))
                << lessons << " lessons: " << caption.toStdString();
            EXPECT_EQ(on.back() - on.front() + 1, run_pages) << caption.toStdString();
            EXPECT_EQ((on.front() - 1) % run_pages, 0) << caption.toStdString();
        }
        if (lessons == 13)
            EXPECT_EQ(pages, run_pages) << "13 lessons fit one sheet";
        else
            EXPECT_GT(pages, run_pages) << lessons;
    }
}

// Every sheet of a list is drawn at one scale with one row height: with
// names of every length, each run of sheets of a split list breaks at the
// same students as the list of one full sheet. A narrower sheet of a split
// that gave its spare width to the names would wrap them less, and draw a
// split list larger than a full sheet, with fewer rows a page.
TEST_F(ExamPdfFilesTest, EverySheetOfTheAttendanceListHoldsTheRowsOfOneFullSheet) {
    add_classroom("101", 10, 1);
    const School school = school_of("شهید بهشتی");
    const char* last_names[] = {"رضایی", "حسینی نژاد", "طباطبایی نائینی", "میرزاآقا بزرگ زاده امیری", "نوری"};
    std::vector<SeatAssignmentResult> results;
    for (int i = 1; i <= 45; ++i) {
        results.push_back(seated(1, i, "کارگاه", "مریم" + std::to_string(i), tenth));
        results.back().student.last_name = last_names[i * 3 % 5];
    }
    const QRegularExpression student("مریم\\s*([۰-۹]+)");
    // The students of each page, by their number.
    const auto pages_of = [&](int lessons) {
        sql("DELETE FROM Subjects");
        for (int i = 1; i <= lessons; ++i) add_curriculum_subject("درس " + std::to_string(i), 1, "10");
        AttendanceListPDFExporter list(results, school);
        const QStringList paths = run(list);
        std::vector<std::vector<int>> named;
        if (paths.size() != 1) return named;
        testing::keep_pdf(paths[0], QString("attendance_rows_%1_lessons").arg(lessons));
        for (int page = 1, pages = testing::pdf_page_count(paths[0]); page <= pages; ++page) {
            named.emplace_back();
            const QString text = testing::pdf_plain_text(paths[0], page);
            for (auto it = student.globalMatch(text); it.hasNext();) {
                int n = 0;
                for (const QChar digit : it.next().captured(1)) n = n * 10 + digit.digitValue();
                named.back().push_back(n);
            }
            std::sort(named.back().begin(), named.back().end());
        }
        return named;
    };
    // 16 lessons and the two spare columns fill one sheet.
    const std::vector<std::vector<int>> full = pages_of(16);
    ASSERT_GE(full.size(), 3u);
    std::vector<int> listed, everyone(results.size());
    for (const auto& page : full) listed.insert(listed.end(), page.begin(), page.end());
    std::iota(everyone.begin(), everyone.end(), 1);
    ASSERT_EQ(listed, everyone);
    const struct {
        int lessons;
        std::size_t sheets;
    } cases[] = {{17, 2}, {25, 2}, {35, 3}};
    for (const auto& c : cases) {
        const std::vector<std::vector<int>> pages = pages_of(c.lessons);
        ASSERT_EQ(pages.size(), full.size() * c.sheets) << c.lessons << " lessons";
        for (std::size_t page = 0; page < pages.size(); ++page)
            EXPECT_EQ(pages[page], full[page % full.size()]) << c.lessons << " lessons, page " << page + 1;
    }
}

// Students of long compound names in the attendance list, squeezed by a
// dozen lessons, and at the desks of the seat list, a column a grade: read
// back from the page, each name goes on to a further line only at a blank
// or after a non-joiner, the one typed without them only where its letters
// part. Left to itself, the page would break the longest between two joined
// letters.
TEST_F(ExamPdfFilesTest, LongNamesGoOnOnlyAtTheirSeams) {
    add_classroom("101", 10, 1);
    for (int i = 0; i < 12; ++i) add_curriculum_subject("درس " + std::to_string(i + 1), 1, "10");
    const auto& last_names = testing::long_compound_names();
    const Grade grades[] = {tenth, eleventh, twelfth};
    std::vector<SeatAssignmentResult> results;
    QStringList names, fathers;
    std::vector<QStringList> by_grade(3);
    for (std::size_t i = 0; i < last_names.size(); ++i) {
        const std::string first = i % 2 ? "سیدمحمدمهدی" : "علی", father = i % 2 ? "غلامرضا" : "عبدالحسین";
        results.push_back(seated(1, static_cast<int>(i / 3 + 1), "کارگاه", first, grades[i % 3]));
        results.back().student.last_name = last_names[i];
        results.back().student.fathers_name = father;
        names << QString::fromStdString(first + " " + last_names[i]);
        fathers << QString::fromStdString(father);
        by_grade[i % 3] << names.back();
    }
    const School school = school_of("شهید بهشتی");

    AttendanceListPDFExporter attendance(results, school);
    const QStringList attendance_file = run(attendance);
    ASSERT_EQ(attendance_file.size(), 1);
    testing::keep_pdf(attendance_file[0], "exam_attendance_long_names");
    // Two spare columns, the lessons, then the students' five from the left.
    std::vector<testing::NameColumn> columns = {
        {18, QStringLiteral("نام و نام خانوادگی"), testing::PrintedNames(names, testing::too_long_names())},
        {17, QStringLiteral("نام پدر"), testing::PrintedNames(fathers)}};
    // Under the headings' grey a rule is inked lighter than below it.
    testing::read_name_columns(attendance_file[0], 19, columns, 220);

    // The desks' columns: after the seat's and the room's from the right,
    // the grades in the code points' order (دهم, دوازدهم, یازدهم); each
    // name over its father's and class in smaller type.
    SeatAssignmentPDFExporter seats(results, school, {}, nullptr, false);
    const QStringList seats_file = run(seats);
    ASSERT_EQ(seats_file.size(), 1);
    testing::keep_pdf(seats_file[0], "exam_seats_long_names");
    const std::size_t at[] = {2, 0, 1};
    columns.clear();
    for (std::size_t g = 0; g < 3; ++g)
        columns.push_back({at[g], "پایه " + QString::fromStdString(*grades[g].name),
                           testing::PrintedNames(by_grade[g], testing::too_long_names())});
    testing::read_name_columns(seats_file[0], 5, columns, 200, 0.8);
}

// A school of long names, 300 seated students of ten classes, through the
// attendance list at 13 and 26 lessons and the seat list by grades: read
// back from the page, each takes no more sheets than with every word a line
// could hold kept whole (the sheets below), no name takes more than two
// lines, and no ending stands alone on a line. With chances written
// whatever the width, the page would narrow the name columns for them: 25
// sheets for 20, 46 for 38 and 27 for 20, names on three lines and
// «…فرزانه» / «پور».
TEST_F(ExamPdfFilesTest, ALongNamedSchoolTakesNoMoreSheetsThanItsNamesNeed) {
    const Grade grades[] = {tenth, eleventh, twelfth};
    std::vector<SeatAssignmentResult> results;
    for (std::size_t i = 0; i < 300; ++i) {
        const testing::LongName n = testing::long_name(i);
        const int room = static_cast<int>(i / 30) + 1;
        results.push_back(seated(room, static_cast<int>(i % 30) + 1, "اتاق " + std::to_string(room), n.first,
                                 grades[room % 3], std::to_string(100 + room)));
        results.back().student.last_name = n.last;
        results.back().student.fathers_name = n.father;
    }
    const auto name_of = [](const SeatAssignmentResult& r) {
        return QString::fromStdString(*r.student.name + " " + *r.student.last_name);
    };
    const School school = school_of("شهید بهشتی");
    add_classroom("101", 10, 1);
    struct Case {
        const char* what;
        int lessons;  // none: the seat list by grades
        int sheets;
    };
    const Case cases[] = {{"the attendance list at 13 lessons", 13, 20},
                          {"the attendance list at 26 lessons", 26, 38},
                          {"the seat list by grades", 0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<testing::NameColumn> columns;
        QStringList paths;
        std::size_t table_columns = 0;
        if (c.lessons > 0) {
            sql("DELETE FROM Subjects");
            for (int i = 1; i <= c.lessons; ++i) add_curriculum_subject("درس " + std::to_string(i), 1, "10");
            AttendanceListPDFExporter list(results, school);
            paths = run(list);
            // Lessons past 18 columns go on over a further run of sheets of
            // the same rows, each sheet with half the lessons.
            const int lesson_columns = c.lessons + 2, runs = (lesson_columns + 17) / 18;
            QStringList names;
            for (int r = 0; r < runs; ++r)
                for (const auto& s : results) names << name_of(s);
            table_columns = static_cast<std::size_t>(lesson_columns / runs + 5);
            columns.push_back(
                {table_columns - 1, QStringLiteral("نام و نام خانوادگی"), testing::PrintedNames(names)});
        } else {
            SeatAssignmentPDFExporter list(results, school, {}, nullptr, false);
            paths = run(list);
            // The desks by seat, one student each; the grades' columns from
            // the left in the code points' order (دهم, دوازدهم, یازدهم).
            std::vector<const SeatAssignmentResult*> desks;
            for (const auto& r : results) desks.push_back(&r);
            std::stable_sort(desks.begin(), desks.end(),
                             [](const auto* a, const auto* b) { return a->seat_number < b->seat_number; });
            const std::size_t at[] = {2, 0, 1};
            for (std::size_t g = 0; g < 3; ++g) {
                QStringList names;
                for (const auto* d : desks)
                    if (d->student.grade->id == grades[g].id) names << name_of(*d);
                columns.push_back(
                    {at[g], "پایه " + QString::fromStdString(*grades[g].name), testing::PrintedNames(names)});
            }
            table_columns = 5;
        }
        ASSERT_EQ(paths.size(), 1);
        testing::keep_pdf(paths[0], QStringLiteral("exam_long_named_school_%1").arg(c.lessons));
        EXPECT_LE(testing::pdf_page_count(paths[0]), c.sheets);
        testing::read_name_columns(paths[0], table_columns, columns, 200, 0.8);
        for (const auto& column : columns)
            EXPECT_EQ(testing::name_line_faults(column.names, 2), std::vector<std::string>{})
                << column.heading.toStdString();
    }
}

TEST_F(ExamPdfFilesTest, AnUnwritableFileEndsWithAnEmptyListAndTheSaveLine) {
    SeatCardPDFExporter cards({seated(1, 1, "A", "a", tenth)}, "/proc/no-such-dir/x.pdf");
    QStringList paths;
    EXPECT_EQ(testing::standard_output_of([&] { paths = run(cards); }), "❌ خطا در ذخیره فایل PDF\n");
    EXPECT_EQ(paths, QStringList());
}

TEST_F(ExamPdfFilesTest, APageThatDoesNotLoadWritesEachDocumentsOwnLine) {
    const std::vector<SeatAssignmentResult> results = {seated(1, 1, "کارگاه", "مریم", tenth)};
    const School school = school_of("x");
    AttendanceListPDFExporter attendance(results, school);
    SeatAssignmentPDFExporter list(results, school);
    SeatCardPDFExporter cards(results, {}, nullptr, school);
    ExamPaperDeliveryPDFExporter delivery({}, {}, {});
    const std::pair<PdfExporter*, std::string> docs[] = {{&attendance, "❌ Error loading HTML\n"},
                                                         {&list, "❌ Error loading HTML\n"},
                                                         {&cards, "❌ Error loading HTML\n"},
                                                         {&delivery, "❌ خطا در بارگذاری HTML برای چاپ\n"}};
    for (const auto& [exporter, line] : docs) {
        QStringList paths{"not run"};
        EXPECT_EQ(testing::standard_output_of_failed_load([&] { paths = run(*exporter); }), line);
        EXPECT_EQ(paths, QStringList());
    }
}

}  // namespace
}  // namespace tavirel
