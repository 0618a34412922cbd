/*
 * Checks the two documents about question designers: a table with subjects down and grades across,
 * and letters grouped by subject and teacher. Some tests build an exporter from plain values and
 * read its HTML or its letters without printing; others run it to a PDF and read the file back for
 * page count, text, font or the lines that names take. run() hands back the written paths, and an
 * empty list stands for nothing to print as well as for a page that failed to load.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/failing_page_loads.h"
#include "support/long_names_school.h"
#include "support/pdf_pages.h"
#include "support/printed_html.h"
#include "support/printed_table.h"
#include "utils/date_time_service.h"
#include "views/exams/exams_fixture.h"
#include "views/exams/question_designers/question_designer_letter_exporter.h"
#include "views/exams/question_designers/question_designer_table_pdf_exporter.h"

namespace tavirel {
namespace {

using testing::pdf_plain_text;

Grade grade(int id, const std::string& name) { return Grade{id, 3, name}; }

Subject subject(int id, const std::string& name) {
    Subject s;
    s.id = id;
    s.name = name;
    return s;
}

// The gender field holds the form of address, such as آقای or خانم, and the letters print it
// before the first and last name.
Teacher teacher(int id, const std::string& gender, const std::string& first, const std::string& last) {
    Teacher t;
    t.id = id;
    t.gender = gender;
    t.first_name = first;
    t.last_name = last;
    return t;
}

// Listed by ascending id, with 10, 11 and 12 as the columns. Subject 9 and grade 13, used further
// down, are in neither list, which makes them the unknown ones.
const std::vector<Grade> grades = {grade(10, "دهم"), grade(11, "یازدهم"), grade(12, "دوازدهم")};
const std::vector<Subject> subjects = {subject(1, "ریاضی"), subject(2, "فیزیک")};

class QuestionDesignerExportersTest : public testing::ExamsFixture {};

// Entries are subject id, grade id and teacher name. Subject 1 has two entries for grade 11 and
// subject 2 has one for grade 10; the remaining cells have none.
TEST_F(QuestionDesignerExportersTest, TheTableHasARowPerSubjectAndAColumnPerGrade) {
    const std::vector<DesignerTableEntry> results = {
        {1, 11, "علی <احمدی>"}, {1, 11, "second of the cell"}, {2, 10, "O'Neil & co"}};
    QuestionDesignerPDFExporter e("ریاضی & \"فیزیک\"", results, grades,
                                  {subject(1, "ریاضی"), subject(2, "<b>فیزیک</b>")});
    EXPECT_EQ(e.output_path, download("لیست_طراحان_سوالات_امتحانی.pdf"));
    const QString html = e._build_html();
    // Title, subject and teacher texts are each escaped when the HTML is built, so typed markup is
    // printed and not interpreted.
    EXPECT_TRUE(html.contains("<h3>گزارش طراحان سوالات   ریاضی &amp; &quot;فیزیک&quot;</h3>"));
    EXPECT_TRUE(
        html.contains("<thead><tr><th>نام درس</th><th>دهم</th><th>یازدهم</th><th>دوازدهم</th></tr></thead>"));
    // The first entry of a cell wins; a cell without one holds "-".
    EXPECT_TRUE(testing::without_line_boxes(html).contains(
        "<tr><td>ریاضی</td><td>-</td><td>علی &lt;احمدی&gt;</td><td>-</td></tr>"));
    // Grade 10 is the first column, so the entry {2, 10} lands directly after the subject name and
    // the two dashes stand for 11 and 12.
    EXPECT_TRUE(testing::without_line_boxes(html).contains(
        "<tr><td>&lt;b&gt;فیزیک&lt;/b&gt;</td><td>O&#x27;Neil &amp; co</td><td>-</td><td>-</td></tr>"));
    EXPECT_FALSE(html.contains("second of the cell"));

    // Without grades each row is its subject alone; without subjects the body is empty.
    EXPECT_TRUE(QuestionDesignerPDFExporter("x", results, {}, subjects)
                    ._build_html()
                    .contains("<thead><tr><th>نام درس</th></tr></thead>\n<tbody>\n<tr><td>ریاضی</td></tr>"));
    EXPECT_TRUE(
        QuestionDesignerPDFExporter("x", results, grades, {})._build_html().contains("<tbody>\n</tbody>"));

    // A path of the caller's is used as given.
    QuestionDesignerPDFExporter given("x", {}, grades, subjects, downloads.filePath("elsewhere/t.pdf"));
    EXPECT_EQ(given.output_path, downloads.filePath("elsewhere/t.pdf"));
}

TEST_F(QuestionDesignerExportersTest, TheTablePdfIsOnePortraitPage) {
    QuestionDesignerPDFExporter e("تجربی", {{1, 10, "سارا کریمی"}, {2, 12, "علی احمدی"}}, grades, subjects);
    const QStringList files = run(e);
    ASSERT_EQ(files, QStringList{download("لیست_طراحان_سوالات_امتحانی.pdf")});
    EXPECT_EQ(page_count(files[0]), 1);
    EXPECT_FALSE(landscape(files[0]));
    // The words cover the title, a column heading, a row and both teachers, so each part of the
    // sheet has to reach the PDF as readable text.
    const QString text = pdf_plain_text(files[0]);
    for (const char* word : {"طراحان", "تجربی", "دوازدهم", "فیزیک", "کریمی", "احمدی"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    keep_copy(files[0], "/tmp/shots-34q", "designer_table.pdf");
}

// One input and the letters it must give, in order. In the expected markup the grades are joined
// by a Persian comma, each in bold of its own.
struct GroupingCase {
    const char* name;
    std::vector<std::tuple<int, int, int>> cells;              // subject, grade, teacher (1 or 2)
    std::vector<std::pair<const char*, const char*>> letters;  // subject, grades markup
};

// Designers of long compound names, a column a grade: read back from the
// page, each name goes on to a further line only at a blank or after a
// non-joiner, the one typed without them only where its letters part. Left
// to itself, the page would break the longest between two joined letters.
TEST_F(QuestionDesignerExportersTest, LongDesignerNamesGoOnOnlyAtTheirSeams) {
    const auto& last_names = testing::long_compound_names();
    std::vector<Subject> many;
    std::vector<DesignerTableEntry> results;
    std::vector<QStringList> by_grade(grades.size());
    for (int s = 1; s <= 8; ++s) {
        many.push_back(subject(s, "درس " + std::to_string(s)));
        for (std::size_t g = 0; g < grades.size(); ++g) {
            // The index 3s + g moves on by one per cell and wraps at the end of the list: subject
            // 1 takes 3, 4 and 5, subject 8 takes 24, 25 and 26 before the wrapping. Only the
            // middle grade, g = 1, gets the title before the name.
            const QString name = QString::fromStdString(
                (g % 2 ? "خانم " : "") + last_names[(s * grades.size() + g) % last_names.size()]);
            results.push_back({s, *grades[g].id, name});
            by_grade[g] << name;
        }
    }
    QuestionDesignerPDFExporter e("تجربی", results, grades, many);
    const QStringList files = run(e);
    ASSERT_EQ(files.size(), 1);
    testing::keep_pdf(files[0], "question_designers_long_names");
    // The grades' columns from the left, the last first.
    std::vector<testing::NameColumn> columns;
    // The page runs from right to left, so the subject column is the rightmost of four, number 3,
    // and grade g sits at 2 - g: 10 at column 2, 11 at 1 and 12 at 0.
    for (std::size_t g = 0; g < grades.size(); ++g)
        columns.push_back({grades.size() - 1 - g, QString::fromStdString(*grades[g].name),
                           testing::PrintedNames(by_grade[g], testing::too_long_names())});
    testing::read_name_columns(files[0], grades.size() + 1, columns);
}

// Designers of long names, twelve lessons of three grades: read back from
// the page, the list stays on one sheet, no name takes more than two lines
// and no ending stands alone on a line. With chances written whatever the
// width, the page narrowed the grades' columns for them: two sheets, names
// on three lines and «…فرزانه» / «پور».
TEST_F(QuestionDesignerExportersTest, LongDesignerNamesTakeNoMoreRoomThanTheyNeed) {
    std::vector<Subject> lessons;
    std::vector<DesignerTableEntry> results;
    std::vector<QStringList> by_grade(grades.size());
    for (int s = 1; s <= 12; ++s) {
        lessons.push_back(subject(s, "درس " + std::to_string(s)));
        for (std::size_t g = 0; g < grades.size(); ++g) {
            // For s from 1 to 12 and three grades the index runs from 3 to 38, so the 36 cells ask
            // for 36 different indexes.
            const testing::LongName n = testing::long_name(static_cast<std::size_t>(s) * grades.size() + g);
            const QString name = QString::fromStdString(n.first + " " + n.last);
            results.push_back({s, *grades[g].id, name});
            by_grade[g] << name;
        }
    }
    QuestionDesignerPDFExporter e("تجربی", results, grades, lessons);
    const QStringList files = run(e);
    ASSERT_EQ(files.size(), 1);
    testing::keep_pdf(files[0], "question_designers_long_named");
    EXPECT_EQ(testing::pdf_page_count(files[0]), 1);
    std::vector<testing::NameColumn> columns;
    for (std::size_t g = 0; g < grades.size(); ++g)
        columns.push_back({grades.size() - 1 - g, QString::fromStdString(*grades[g].name),
                           testing::PrintedNames(by_grade[g])});
    testing::read_name_columns(files[0], grades.size() + 1, columns);
    // An empty fault list is the pass; the 2 is the most lines a name may take, and the heading in
    // the message tells which grade broke it.
    for (const auto& column : columns)
        EXPECT_EQ(testing::name_line_faults(column.names, 2), std::vector<std::string>{})
            << column.heading.toStdString();
}

// Assignments are grouped by subject and teacher. Within a group the grades are sorted by id and
// listed once, so 12, 10, 11 gives one letter reading 10, 11, 12. The letters themselves keep the
// order in which their groups first appear: subject 2 given before subject 1 stays first. Another
// teacher for the same subject means another letter.
TEST_F(QuestionDesignerExportersTest, OneLetterPerSubjectAndTeacherNamesItsGradesByIdOnce) {
    const Teacher ali = teacher(1, "آقای", "علی", "احمدی");
    const Teacher sara = teacher(2, "خانم", "سارا", "کریمی");
    const std::vector<GroupingCase> cases = {
        {"grades by id",
         {{1, 12, 1}, {1, 10, 1}, {1, 11, 1}},
         {{"ریاضی", "<strong>دهم</strong>، <strong>یازدهم</strong>، <strong>دوازدهم</strong>"}}},
        {"a grade twice", {{1, 10, 1}, {1, 10, 1}}, {{"ریاضی", "<strong>دهم</strong>"}}},
        {"two subjects",
         {{2, 10, 1}, {1, 11, 1}},
         {{"فیزیک", "<strong>دهم</strong>"}, {"ریاضی", "<strong>یازدهم</strong>"}}},
        {"two teachers",
         {{1, 10, 1}, {1, 11, 2}},
         {{"ریاضی", "<strong>دهم</strong>"}, {"ریاضی", "<strong>یازدهم</strong>"}}},
        {"unknown ids",
         {{9, 13, 1}, {9, 10, 1}},
         {{"نامشخص", "<strong>دهم</strong>، <strong>نامشخص</strong>"}}},
    };
    for (const GroupingCase& c : cases) {
        std::vector<DesignerAssignment> assignments;
        // Teacher number 1 is ali and another number is sara. The third value is 1 in all cases,
        // so the grouping here depends on subject and teacher alone.
        for (const auto& [s, g, t] : c.cells) assignments.push_back({s, g, 1, t == 1 ? ali : sara});
        QuestionDesignerLetterHTMLExporter e(assignments, grades, subjects);
        // An assertion rather than an expectation, because the loop below indexes both lists up to
        // the expected size.
        ASSERT_EQ(e.letters.size(), c.letters.size()) << c.name;
        for (std::size_t i = 0; i < c.letters.size(); ++i) {
            EXPECT_EQ(e.letters[i].subject, c.letters[i].first) << c.name;
            EXPECT_EQ(e.letters[i].grades, c.letters[i].second) << c.name;
        }
    }
}

TEST_F(QuestionDesignerExportersTest, ALetterPrintsEveryTypedTextLiterally) {
    // The service may hold a day read earlier; resetting it makes the exporter take the day that
    // today_str is checked against.
    AccurateDateTimeService::reset_for_tests();  // today is the fixed day
    QuestionDesignerLetterHTMLExporter e({{1, 10, 1, teacher(1, "خانم", "سارا <b>", "O'Neil")}},
                                         {grade(10, "دهم & <i>")}, {subject(1, "ریاضی \"۱\"")}, {},
                                         "1404/10/20 <u>", "نوبت 'اول'", "ساعت ۸ & حضور");
    EXPECT_EQ(e.base_output_path, download("نامه_به_طراحان_سوالات_امتحانی"));
    EXPECT_EQ(e.today_str, "1404/05/10");
    ASSERT_EQ(e.letters.size(), 1u);
    // The letter keeps the name raw and generate_letter_body escapes it, so escaping happens once.
    // Escaping here too would print the entities themselves.
    EXPECT_EQ(e.letters[0].teacher_fullname, "خانم سارا <b> O'Neil");
    const QString body = e.generate_letter_body(e.letters[0]);
    EXPECT_TRUE(
        body.startsWith("<p class=\"p2\">همکار گرامی <strong>خانم سارا &lt;b&gt; O&#x27;Neil</strong></p>"));
    EXPECT_TRUE(body.contains(
        "طراح سؤالات <strong>ریاضی &quot;۱&quot;</strong> در <strong>نوبت &#x27;اول&#x27;</strong> "
        "برای پایه\u200cهای <strong>دهم &amp; &lt;i&gt;</strong> انتخاب شده\u200cاید."));
    EXPECT_TRUE(body.contains("حداکثر تا تاریخ <strong>1404/10/20 &lt;u&gt;</strong> طرح نموده"));
    EXPECT_TRUE(body.endsWith("<p style=\"font-style: italic;\">ساعت ۸ &amp; حضور</p>\n"));

    const QString html = e._build_html(e.letters);
    // The document's font only: the frames name no font of their own, so no
    // empty face fails to load beside it.
    EXPECT_EQ(html.count("@font-face"), 1);
    EXPECT_FALSE(html.contains("base64,)"));
    EXPECT_EQ(html.count("<div class=\"letter-wrapper\">"), 1);
    EXPECT_TRUE(html.contains("شهید &lt;بهشتی&gt; &amp; یاران"));  // the signature
    // today_str holds Latin digits, and the page shows the same day in Persian ones.
    EXPECT_TRUE(html.contains("۱۴۰۴/۰۵/۱۰"));
    EXPECT_TRUE(html.contains(" ۱ "));

    // An empty note leaves its paragraph empty.
    QuestionDesignerLetterHTMLExporter plain({{1, 10, 1, teacher(1, "آقای", "علی", "احمدی")}}, grades,
                                             subjects, {}, "1404/10/20", "نوبت اول");
    EXPECT_TRUE(
        plain.generate_letter_body(plain.letters[0]).endsWith("<p style=\"font-style: italic;\"></p>\n"));
}

TEST_F(QuestionDesignerExportersTest, LettersComeTwoToAPageAndTwelveToAFile) {
    std::vector<DesignerAssignment> assignments;
    // Thirteen different teachers for one subject and grade give thirteen groups, so thirteen
    // letters: twelve fill the first file at two a page, which is six pages, and the last goes to
    // a second file.
    for (int i = 1; i <= 13; ++i)
        assignments.push_back({1, 10, 1, teacher(i, "آقای", "دبیر", "شماره" + std::to_string(i))});
    QuestionDesignerLetterHTMLExporter e(assignments, grades, subjects, {}, "1404/10/20", "نوبت اول", "");
    ASSERT_EQ(e.batch_count(), 2);
    const QStringList files = run(e);
    ASSERT_EQ(files, (QStringList{download("نامه_به_طراحان_سوالات_امتحانی_1.pdf"),
                                  download("نامه_به_طراحان_سوالات_امتحانی_2.pdf")}));
    EXPECT_EQ(page_count(files[0]), 6);
    EXPECT_EQ(page_count(files[1]), 1);
    EXPECT_TRUE(landscape(files[0]));
    EXPECT_EQ(testing::pdf_font_names(files[0]), QStringList{"Vazir-Regular-FD"});  // no fallback font
    const QString last = pdf_plain_text(files[1]);
    EXPECT_TRUE(last.contains("شماره13")) << last.toStdString();
    EXPECT_TRUE(last.contains("طراح")) << last.toStdString();
    keep_copy(files[0], "/tmp/shots-34q", "designer_letters_1.pdf");

    // One letter: one file of one page.
    QuestionDesignerLetterHTMLExporter one({assignments[0]}, grades, subjects, {}, "1404/10/20", "نوبت اول");
    // The single letter goes to the same path as the first file above, which had six pages; a
    // count of one shows that the old file was replaced. The number is added to the name even when
    // there is one file.
    ASSERT_EQ(run(one), QStringList{download("نامه_به_طراحان_سوالات_امتحانی_1.pdf")});
    EXPECT_EQ(page_count(download("نامه_به_طراحان_سوالات_امتحانی_1.pdf")), 1);

    // Nothing to print: an empty report after start() returned, and no file.
    QuestionDesignerLetterHTMLExporter none({}, grades, subjects, download("خالی.pdf"));
    EXPECT_TRUE(run(none).isEmpty());
    // The name checked carries _1 because the exporter adds the batch number to a given path as
    // well.
    EXPECT_FALSE(QFile::exists(download("خالی_1.pdf")));
}

TEST_F(QuestionDesignerExportersTest, AGivenPathNamesTheFilesWithoutItsExtension) {
    QuestionDesignerLetterHTMLExporter e({{1, 10, 1, teacher(1, "آقای", "علی", "احمدی")}}, grades, subjects,
                                         downloads.filePath("out/letters.final.pdf"), "1404/10/20",
                                         "نوبت اول");
    // Only the last extension is dropped: letters.final.pdf becomes letters.final and then
    // letters.final_1.pdf. Batches are numbered from 1.
    EXPECT_EQ(e.batch_file(1), downloads.filePath("out/letters.final_1.pdf"));
    // The folder is made here, so the test does not depend on the exporter creating one.
    QDir().mkpath(downloads.filePath("out"));
    EXPECT_EQ(run(e), QStringList{downloads.filePath("out/letters.final_1.pdf")});
}

TEST_F(QuestionDesignerExportersTest, APageThatDoesNotLoadWritesEachDocumentsOwnLine) {
    QuestionDesignerPDFExporter table("تجربی", {{1, 10, "سارا کریمی"}}, grades, subjects);
    QuestionDesignerLetterHTMLExporter letters({{1, 10, 1, teacher(1, "آقای", "علی", "احمدی")}}, grades,
                                               subjects, {}, "1404/10/20", "نوبت اول");
    // The placeholder entry gives the first empty result its meaning: it can only come from run()
    // having returned.
    QStringList paths{"not run"};
    EXPECT_EQ(testing::standard_output_of_failed_load([&] { paths = run(table); }),
              "❌ خطا در بارگذاری HTML برای چاپ\n");
    EXPECT_EQ(paths, QStringList());
    EXPECT_EQ(testing::standard_output_of_failed_load([&] { paths = run(letters); }),
              "❌ خطا در بارگذاری HTML\n");
    EXPECT_EQ(paths, QStringList());
    EXPECT_FALSE(QFile::exists(download("نامه_به_طراحان_سوالات_امتحانی_1.pdf")));
}

}  // namespace
}  // namespace tavirel
