#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "support/exporter_run.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "views/schedule/pages/print/printable_full_subject_schedule_view.h"
#include "views/schedule/pages/print/weekly_summary_schedule_view.h"
#include "views/schedule/pages/print/weekly_summary_teachers_schedule_view.h"
#include "views/schedule/schedule_views_fixture.h"

namespace tavirel {
namespace {

class WholeSchoolSheetsTest : public testing::ScheduleViewsTest {
protected:
    void SetUp() override {
        ScheduleViewsTest::SetUp();
        add_school(3, 2, false, "نمونه");
        math = add_subject("ریاضی", 20);
        physics = add_subject("فیزیک", 20);
        ali = add_teacher("علی", "احمدی");
        reza = add_teacher("رضا", "رضایی");
    }
    // The data cells of the row with that label, in reading order: the
    // label stands last, and the cells before it run from the right.
    static QStringList cells_of(const QString& html, const QString& label) {
        const QString end = "<th>" + label + "</th></tr>";
        const int to = html.indexOf(end);
        if (to < 0) return {};
        const int from = html.lastIndexOf("<tr>", to) + 4;
        QStringList cells = html.mid(from, to - from).split("</td>", Qt::SkipEmptyParts);
        for (auto& c : cells) c += "</td>";
        std::reverse(cells.begin(), cells.end());
        return cells;
    }
    static QString warn(const QString& opening, const QStringList& issues) {
        return opening + issues.join("&#10;") + "' class='warning-icon'>❗</span>";
    }
    int math = 0, physics = 0, ali = 0, reza = 0;
};

using SheetFactory = std::function<WholeSchoolSheet*()>;

// The three sheets: by class, by teacher, by subject.
const SheetFactory every_sheet[] = {[] { return new PrintableFullScheduleView(); },
                                    [] { return new PrintableFullTeacherScheduleView(); },
                                    [] { return new PrintableFullSubjectScheduleView(); }};

// The frame of each sheet: its title, heading, the two header rows and the
// window's parts.
TEST_F(WholeSchoolSheetsTest, EachSheetHasItsFrame) {
    sql("UPDATE School SET name = ?, is_including_thursday = 1", {std::string("نمونه 'الف' & <ب>")});
    struct Case {
        SheetFactory make;
        QString title, caption, first_header;
    };
    const Case cases[] = {
        {[] { return new PrintableFullScheduleView(); }, "برنامه کلی هفتگی کلاس‌ها",
         "بـرنامه هفتــگی مدرسه محور", "کلاس"},
        {[] { return new PrintableFullTeacherScheduleView(); }, "برنامه کلی هفتگی معلمان",
         "بـرنامه هفتــگی معلم محور", "معلم"},
        {[] { return new PrintableFullSubjectScheduleView(); }, "برنامه کلی هفتگی بر اساس دروس",
         "بـرنامه هفتــگی درس محور", "درس"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<WholeSchoolSheet> sheet(c.make());
        const QString& html = sheet->html;
        EXPECT_EQ(sheet->windowTitle(), "چاپ برنامه");
        EXPECT_EQ(sheet->title_label->text(), c.title);
        EXPECT_EQ(sheet->print_btn->text(), "چاپ");
        EXPECT_TRUE(sheet->browser->toPlainText().contains(c.caption));
        EXPECT_TRUE(html.startsWith("<html dir='rtl'><head><style>")) << c.title.toStdString();
        EXPECT_TRUE(html.contains(
            "<h1 style='text-align: center; font-weight: bold; font-size: 19px;'>" + c.caption +
            " دبیرستان نمونه &#x27;الف&#x27; &amp; &lt;ب&gt;  سال\u00a0تحصیلی\u00a01405-1404</h1>"))
            << html.toStdString();
        // Written from the left, as Qt lays a table out: the last day first,
        // each day's periods from the last, the first header at the right.
        QString header = "<table width='100%'><thead><tr>";
        for (const char* day : {"پنجشنبه", "چهارشنبه", "سه‌شنبه", "دوشنبه", "یکشنبه", "شنبه"})
            header += QString("<th class='day-header' colspan='2'>") + day + "</th>";
        header += "<th rowspan='2'>" + c.first_header + "</th></tr><tr>" +
                  QString("<th>زنگ 2</th><th>زنگ 1</th>").repeated(6) + "</tr></thead>";
        EXPECT_TRUE(html.contains(header)) << html.toStdString();
        EXPECT_TRUE(html.endsWith("</table></body></html>"));
    }
}

TEST_F(WholeSchoolSheetsTest, PrintsTheShownPageOnA4LandscapeOrReportsACancel) {
    QTemporaryDir dir;
    const int klass = add_class("Tenth A");
    const int algebra = add_subject("Algebra", 20);
    sql("UPDATE Teachers SET first_name = 'Ali', last_name = 'Ahmadi' WHERE id = ?", {ali});
    add_cell(klass, 1, 1, algebra, algebra, ali, ali);
    for (const auto& make : every_sheet) {
        std::unique_ptr<WholeSchoolSheet> sheet(make());
        sql("DELETE FROM Schedules");  // printing prints the page as it was built
        message_box::answers().shown.clear();
        print_dialog::answers().queue({false, {}});
        sheet->print_btn->click();
        EXPECT_EQ(messages(), QStringList{"فرآیند چاپ لغو شد."});

        const QString pdf = dir.filePath("sheet.pdf");
        print_dialog::answers().queue({true, pdf});
        sheet->print_btn->click();
        const QPageLayout layout = print_dialog::seen_layouts().back();
        EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
        EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
        EXPECT_EQ(layout.margins(QPageLayout::Millimeter), QMarginsF(1, 1, 1, 1));
        const QString text = testing::pdf_plain_text(pdf);
        EXPECT_TRUE(text.contains("Algebra") || text.contains("Ali Ahmadi")) << text.toStdString();
        EXPECT_TRUE(text.contains("Tenth A") || text.contains("Ali Ahmadi")) << text.toStdString();
        add_cell(klass, 1, 1, algebra, algebra, ali, ali);
    }
    EXPECT_EQ(print_dialog::seen_layouts().size(), 6u);
}

// The centres of the word's places on the first page, as pdftotext places
// them.
std::vector<QPointF> pdf_places(const QString& pdf, const QString& word) {
    std::vector<QPointF> out;
    for (const auto& w : testing::pdf_words(pdf))
        if (w.page == 1 && w.text == word) out.push_back(w.box.center());
    return out;
}

// Each sheet reads from the right, in the PDF and on screen: the row's label
// stands at the right, Saturday's first period beside it, Sunday further
// left; and the printed table fills the page's width.
TEST_F(WholeSchoolSheetsTest, SheetsReadFromTheRightAndFillThePage) {
    QTemporaryDir dir;
    const int klass = add_class("ClassA");
    const int tom = add_teacher("Tom", "Hanks");
    const int algebra = add_subject("Algebra", 20), botany = add_subject("Botany", 20),
              zoology = add_subject("Zoology", 20);
    add_cell(klass, 1, 1, algebra, algebra, tom, tom);
    add_cell(klass, 1, 2, botany, botany, tom, tom);
    add_cell(klass, 2, 1, zoology, zoology, tom, tom);
    // A word and the word whose row it is read in; right to left.
    using Mark = std::pair<QString, QString>;
    struct Case {
        SheetFactory make;
        std::vector<Mark> right_to_left;
    };
    const Case cases[] = {
        {[] { return new PrintableFullScheduleView(); },
         {{"ClassA", "ClassA"}, {"Algebra", "Algebra"}, {"Botany", "Botany"}, {"Zoology", "Zoology"}}},
        {[] { return new PrintableFullTeacherScheduleView(); },
         {{"Tom", "Tom"}, {"Algebra", "Algebra"}, {"Botany", "Botany"}, {"Zoology", "Zoology"}}},
        {[] { return new PrintableFullSubjectScheduleView(); },
         {{"Algebra", "Algebra"}, {"ClassA", "Algebra"}, {"ClassA", "Botany"}, {"ClassA", "Zoology"}}},
    };
    using Places = std::function<std::vector<QPointF>(const QString&)>;
    // The x of the word's place nearest to the row of `row_word`.
    const auto x_of = [](const Places& places, const Mark& mark) {
        const auto row = places(mark.second), found = places(mark.first);
        if (row.empty() || found.empty()) return -1.0;
        const auto nearest = std::min_element(found.begin(), found.end(), [&](QPointF a, QPointF b) {
            return std::abs(a.y() - row[0].y()) < std::abs(b.y() - row[0].y());
        });
        return nearest->x();
    };
    for (const auto& c : cases) {
        std::unique_ptr<WholeSchoolSheet> sheet(c.make());
        sheet->resize(1400, 800);
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        const QString pdf = dir.filePath("sheet.pdf");
        print_dialog::answers().queue({true, pdf});
        sheet->print_btn->click();
        const Places printed = [&](const QString& w) { return pdf_places(pdf, w); };
        const Places shown = [&](const QString& w) { return places_in(sheet->browser, w); };
        for (const Places& places : {printed, shown}) {
            std::vector<double> xs;
            for (const auto& mark : c.right_to_left) xs.push_back(x_of(places, mark));
            EXPECT_GE(xs.back(), 0) << sheet->title_label->text().toStdString();
            for (std::size_t i = 1; i < xs.size(); ++i)
                EXPECT_GT(xs[i - 1], xs[i]) << sheet->title_label->text().toStdString() << ": "
                                            << c.right_to_left[i].first.toStdString();
        }
        // From edge to edge of the area a printer prints, 10 mm in.
        const QRectF ink = testing::pdf_ink_box(pdf);
        EXPECT_LT(ink.left(), 10.0 / 297 + 0.02) << sheet->title_label->text().toStdString();
        EXPECT_GT(ink.right(), 1 - 10.0 / 297 - 0.02) << sheet->title_label->text().toStdString();
        testing::keep_pdf(pdf, "sheet_" + QString::number(&c - cases));
    }
}

// Every page of each sheet, of a school whose sheets run over several,
// keeps its content 10 mm from the paper's edge, where a printer cannot
// print: the page's own margins are 1 mm.
TEST_F(WholeSchoolSheetsTest, EveryPageKeepsClearOfThePapersEdge) {
    for (int i = 1; i <= 30; ++i) {
        const int klass = add_class("Class" + std::to_string(i));
        const int subject = add_subject("Subject" + std::to_string(i), 20);
        const int teacher = add_teacher("Teacher", "Number" + std::to_string(i));
        for (int day = 1; day <= 5; ++day) add_cell(klass, day, 1, subject, subject, teacher, teacher);
    }
    QTemporaryDir dir;
    for (const auto& make : every_sheet) {
        std::unique_ptr<WholeSchoolSheet> sheet(make());
        const std::string name = sheet->title_label->text().toStdString();
        const QString pdf = dir.filePath("sheet.pdf");
        print_dialog::answers().queue({true, pdf});
        sheet->print_btn->click();
        const int pages = testing::pdf_page_count(pdf);
        EXPECT_GE(pages, 2) << name;
        for (int page = 1; page <= pages; ++page) {
            const QRectF ink = testing::pdf_ink_box(pdf, page);
            ASSERT_FALSE(ink.isEmpty()) << name << ": page " << page;
            EXPECT_GT(ink.left(), 10.0 / 297 - 0.005) << name << ": page " << page;
            EXPECT_LT(ink.right(), 1 - 10.0 / 297 + 0.005) << name << ": page " << page;
            EXPECT_GT(ink.top(), 10.0 / 210 - 0.005) << name << ": page " << page;
            EXPECT_LT(ink.bottom(), 1 - 10.0 / 210 + 0.005) << name << ": page " << page;
        }
        testing::keep_pdf(pdf, "sheet_edge_" + QString::number(&make - every_sheet));
    }
}

// Prints the sheet to `pdf` and reads its pages back as a reader does: each
// page has the day and period headings (six periods, five days) above its
// rows, one rule under them and its table closed at its foot, and every row
// stands whole on one page, its label beside its cells. `row_of` names the
// row that a word of the text layer belongs to (empty: no one row). Gives
// the rows found.
std::size_t expect_pages_of_whole_rows(WholeSchoolSheet& sheet, const QString& pdf,
                                       const std::function<QString(const QString& word)>& row_of) {
    const std::string name = sheet.title_label->text().toStdString();
    print_dialog::answers().queue({true, pdf});
    sheet.print_btn->click();
    const int pages = testing::pdf_page_count(pdf);
    EXPECT_GE(pages, 2) << name;

    const QRegularExpression period_number("^[1-6]$");
    std::map<QString, std::set<int>> pages_of_row;
    std::map<int, double> header_bottom, rows_top;  // by page
    const auto words = testing::pdf_words(pdf);
    for (const auto& w : words) {
        // A period's number stands alone in the text layer, its word "زنگ"
        // in letters of their own.
        if (period_number.match(w.text).hasMatch())
            header_bottom[w.page] = std::max(header_bottom[w.page], w.box.bottom());
        const QString row = row_of(w.text);
        if (row.isEmpty()) continue;
        pages_of_row[row].insert(w.page);
        rows_top.try_emplace(w.page, w.box.top());
        rows_top[w.page] = std::min(rows_top[w.page], w.box.top());
    }
    for (const auto& [row, on] : pages_of_row) {
        QStringList list;
        for (const int page : on) list << QString::number(page);
        EXPECT_EQ(on.size(), 1u) << name << ": row " << row.toStdString() << " on pages "
                                 << list.join(", ").toStdString();
    }
    for (int page = 1; page <= pages; ++page) {
        EXPECT_EQ(testing::pdf_plain_text(pdf, page).count("زنگ"), 30) << name << ": page " << page;
        EXPECT_TRUE(rows_top.count(page)) << name << ": page " << page;
        if (!rows_top.count(page)) continue;
        EXPECT_LT(header_bottom[page], rows_top[page]) << name << ": page " << page;
        // One rule parts the headings from the first row, whatever its
        // label, and the table is closed at the page's foot.
        double first_row_top = rows_top[page];
        for (const auto& w : words)
            if (w.page == page && w.box.top() > header_bottom[page])
                first_row_top = std::min(first_row_top, w.box.top());
        const auto under_headings = testing::pdf_page_rules(pdf, page, header_bottom[page], first_row_top);
        EXPECT_EQ(under_headings.size(), 1u) << name << ": page " << page;
        EXPECT_TRUE(testing::pdf_page_ends_on_a_rule(pdf, page)) << name << ": page " << page;
    }
    return pages_of_row.size();
}

// A school of 18 classes, each with two subjects of two teachers, runs
// over two pages on each sheet, in rows of one height.
TEST_F(WholeSchoolSheetsTest, EveryPageHasTheHeadingsAndOnlyWholeRows) {
    sql("UPDATE School SET total_slots_per_day = 6");
    sql("DELETE FROM Teachers");
    for (int i = 1; i <= 18; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        const int klass = add_class("C" + n);
        const int subject = add_subject("S" + n, 30), lesson = add_subject("L" + n, 30);
        const int teacher = add_teacher("Mr", "T" + n), other = add_teacher("Mr", "U" + n);
        for (int day = 1; day <= 5; ++day)
            for (int slot = 1; slot <= 6; ++slot)
                slot <= 3 ? add_cell(klass, day, slot, subject, subject, teacher, teacher)
                          : add_cell(klass, day, slot, lesson, lesson, other, other);
    }
    // A word of a row ends in the row's number; on the sheets by teacher and
    // by subject a class's two subjects (and teachers) have rows of their own.
    // Short names keep the sheet at its own size on the paper.
    struct Case {
        SheetFactory make;
        std::function<QString(const QString& word, const QString& number)> row;  // empty: in no one row
        std::size_t rows;
    };
    const auto by_class = [](const QString&, const QString& number) { return number; };
    const auto by_half = [](const QString& word, const QString& number) -> QString {
        if (word == "C") return {};
        return (word == "S" || word == "T" ? "first " : "second ") + number;
    };
    const Case cases[] = {{[] { return new PrintableFullScheduleView(); }, by_class, 18},
                          {[] { return new PrintableFullTeacherScheduleView(); }, by_half, 36},
                          {[] { return new PrintableFullSubjectScheduleView(); }, by_half, 36}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        std::unique_ptr<WholeSchoolSheet> sheet(c.make());
        const QString pdf = dir.filePath("sheet.pdf");
        const auto row_of = [&c](const QString& word) {
            static const QRegularExpression row_word("^(C|S|L|T|U)(\\d\\d)$");
            const auto m = row_word.match(word);
            return m.hasMatch() ? c.row(m.captured(1), m.captured(2)) : QString();
        };
        EXPECT_EQ(expect_pages_of_whole_rows(*sheet, pdf, row_of), c.rows)
            << sheet->title_label->text().toStdString();
        testing::keep_pdf(pdf, "sheet_pages_" + QString::number(&c - cases));
    }
}

// A big school on the sheet by subject: 27 classes and 60 teachers, every
// period of every class taken. The parameter is how many classes have each
// subject in every period, so that the subjects' rows differ in height,
// from one line to nearly half a page.
class BigSchoolBySubjectTest : public WholeSchoolSheetsTest,
                               public ::testing::WithParamInterface<const char*> {};

// Every row stands whole on one page under the headings, and every page
// closes on its rule: whether a row would run over a page's foot, or the
// row above the foot ends so near it that its padding crosses it.
TEST_P(BigSchoolBySubjectTest, EveryRowStandsWholeUnderTheHeadings) {
    sql("UPDATE School SET total_slots_per_day = 6");
    sql("DELETE FROM Teachers");
    std::vector<int> breadth;
    for (const QString& b : QString(GetParam()).split(',')) breadth.push_back(b.toInt());
    // A class's period k holds the subject at place (class + k) of this
    // list, so that each period gives each subject its breadth of classes;
    // a subject has at least as many teachers as its breadth, each class
    // one of them, so that no one teaches two classes at once.
    std::vector<std::size_t> places;
    std::vector<int> subjects;
    std::vector<std::vector<int>> teachers;
    int teacher_count = 0;
    for (std::size_t s = 0; s < breadth.size(); ++s) {
        const std::string n = (s < 9 ? "0" : "") + std::to_string(s + 1);
        subjects.push_back(add_subject("S" + n, 30));
        places.insert(places.end(), static_cast<std::size_t>(breadth[s]), s);
        const int share =
            s + 1 < breadth.size() ? std::max(breadth[s], 60 * breadth[s] / 27) : 60 - teacher_count;
        teachers.emplace_back();
        for (int i = 0; i < share; ++i, ++teacher_count)
            teachers.back().push_back(add_teacher("Mr", "Q" + n + static_cast<char>('a' + i), 40));
    }
    ASSERT_EQ(places.size(), 27u);
    for (std::size_t c = 0; c < places.size(); ++c) {
        const int klass = add_class("C" + std::string(c < 9 ? "0" : "") + std::to_string(c + 1));
        for (int day = 1; day <= 5; ++day)
            for (int slot = 1; slot <= 6; ++slot) {
                const std::size_t s = places[(c + static_cast<std::size_t>((day - 1) * 6 + slot - 1)) % 27];
                const int teacher = teachers[s][c % teachers[s].size()];
                add_cell(klass, day, slot, subjects[s], subjects[s], teacher, teacher);
            }
    }
    // A subject's name and its teachers' names carry its number.
    const auto row_of = [](const QString& word) {
        static const QRegularExpression row_word("^(S|Q)(\\d\\d)[a-z]?$");
        const auto m = row_word.match(word);
        return m.hasMatch() ? m.captured(2) : QString();
    };
    PrintableFullSubjectScheduleView sheet;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    EXPECT_EQ(expect_pages_of_whole_rows(sheet, pdf, row_of), breadth.size());
    testing::keep_pdf(pdf, "sheet_by_subject_" + QString(GetParam()).replace(',', '_'));
}

// Rows of one to six classes a period, the first of six (some 90 mm high)
// reaching over the foot of page 2; and rows whose sixth ends page 2 so near
// its foot that its padding crosses it.
INSTANTIATE_TEST_SUITE_P(Schools, BigSchoolBySubjectTest,
                         ::testing::Values("1,2,3,4,5,6,6", "3,3,4,2,1,4,5,2,3"));

// A row taller than a page, of a subject that 40 classes have at once,
// after a short one: it breaks where it stands, as only such a row may,
// and is named at the top of every further page it runs over.
TEST_F(WholeSchoolSheetsTest, ARowTallerThanAPageIsNamedOnEveryPageItRunsOver) {
    sql("UPDATE School SET total_slots_per_day = 6");
    sql("DELETE FROM Teachers");
    const int short_row = add_subject("S01", 30), tall_row = add_subject("S02", 30);
    for (int c = 0; c < 40; ++c) {
        const std::string n = std::string(c < 9 ? "0" : "") + std::to_string(c + 1);
        const int klass = add_class("C" + n);
        add_cell(klass, 1, 1, tall_row, tall_row, add_teacher("Mr", "Q02" + n));
        if (c == 0) add_cell(klass, 1, 2, short_row, short_row, add_teacher("Mr", "Q01" + n));
    }
    PrintableFullSubjectScheduleView sheet;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    print_dialog::answers().queue({true, pdf});
    sheet.print_btn->click();
    testing::keep_pdf(pdf, "sheet_tall_row");
    const int pages = testing::pdf_page_count(pdf);
    ASSERT_GE(pages, 3);
    // By page: the top of the labels and of the cells' words of each row.
    std::map<int, std::map<QString, double>> label_top, entries_top;
    for (const auto& w : testing::pdf_words(pdf)) {
        static const QRegularExpression label("^S0[12]$"), teacher("^Q(0[12])\\d\\d$");
        if (label.match(w.text).hasMatch()) label_top[w.page][w.text] = w.box.top();
        if (const auto m = teacher.match(w.text); m.hasMatch()) {
            auto& top = entries_top[w.page].try_emplace("S" + m.captured(1), w.box.top()).first->second;
            top = std::min(top, w.box.top());
        }
    }
    EXPECT_TRUE(entries_top[1].count("S01"));
    for (int page = 1; page <= pages; ++page) {
        ASSERT_TRUE(entries_top[page].count("S02")) << "page " << page;
        ASSERT_TRUE(label_top[page].count("S02")) << "page " << page;
        // The label stands on the row's first line, above its teachers.
        EXPECT_LT(label_top[page]["S02"], entries_top[page]["S02"]) << "page " << page;
    }
}

// The mark of a faulty cell is drawn on paper, red, where the text layer
// has it, and nothing is printed from the colour emoji font, whose glyphs
// a printer gets as nothing; the window keeps the system's glyph.
TEST_F(WholeSchoolSheetsTest, TheIssueMarkerIsDrawnOnPaper) {
    const testing::ColourEmojiFallback colour_first;
    const int klass = add_class("ClassA");
    const int algebra = add_subject("Algebra", 20);
    const int tom = add_teacher("Tom", "Hanks", 20, "2");
    add_cell(klass, 1, 1, algebra, algebra, tom, tom);  // Tom does not come on Saturdays
    QTemporaryDir dir;
    for (const auto& make : every_sheet) {
        std::unique_ptr<WholeSchoolSheet> sheet(make());
        const std::string name = sheet->title_label->text().toStdString();
        const QString pdf = dir.filePath("sheet.pdf");
        print_dialog::answers().queue({true, pdf});
        sheet->print_btn->click();
        testing::keep_pdf(pdf, "sheet_marker_" + QString::number(&make - every_sheet));
        constexpr int dpi = 150;
        const QImage page = testing::pdf_page_image(pdf, 1, dpi, true);
        ASSERT_FALSE(page.isNull()) << name;
        int markers = 0;
        for (const auto& w : testing::pdf_words(pdf)) {
            if (w.text != "❗") continue;
            ++markers;
            const QRect box = QRectF(w.box.topLeft() * dpi / 72, w.box.bottomRight() * dpi / 72).toRect();
            int red = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QColor c = page.pixelColor(x, y);
                    red += c.red() > 150 && c.green() < 110 && c.blue() < 110;
                }
            EXPECT_GE(red, 10) << name << ": the marker at " << box.x() << ", " << box.y();
        }
        EXPECT_EQ(markers, 1) << name;
        EXPECT_FALSE(testing::pdf_font_names(pdf).contains("NotoColorEmoji")) << name;
    }
}

// A word breaks only where no size the page allows would hold it whole:
// with two classes of thirty periods every name stands whole, printed and
// on screen, and each period header keeps its number on its line.
TEST_F(WholeSchoolSheetsTest, WordsAndPeriodHeadersStayWhole) {
    sql("UPDATE School SET total_slots_per_day = 6");
    // Qt's PDF text reads back reliably in Latin letters only: the page is
    // printed with Latin names, and shown with Persian ones.
    const QStringList latin = {"Literature", "Geography", "Mathematics", "Geometry", "English"};
    const QStringList persian = {"ادبیات", "جغرافیا", "ریاضی", "هندسه", "انگلیسی"};
    const int tenth = add_class("دهم ریاضی ۲"), eleventh = add_class("یازدهم ریاضی ۱");
    std::vector<int> subjects;
    for (const QString& name : latin) subjects.push_back(add_subject(name.toStdString(), 20));
    const int tom = add_teacher("Tom", "Hanks");
    for (const int klass : {tenth, eleventh})
        for (int day = 1; day <= 5; ++day)
            for (int slot = 1; slot <= 6; ++slot) {
                const int s = subjects[static_cast<std::size_t>((day + slot + klass) % 5)];
                add_cell(klass, day, slot, s, s, tom, tom);
            }
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    {
        PrintableFullScheduleView sheet;
        print_dialog::answers().queue({true, pdf});
        sheet.print_btn->click();
    }
    int whole = 0;
    QStringList fragments;
    for (const auto& w : testing::pdf_words(pdf)) {
        if (latin.contains(w.text) || w.text == "Tom" || w.text == "Hanks")
            ++whole;
        else if (w.text.contains(QRegularExpression("[A-Za-z]")))
            fragments << w.text;
    }
    EXPECT_TRUE(fragments.isEmpty()) << fragments.join(' ').toStdString();
    EXPECT_EQ(whole, 2 * 30 * 3);
    testing::keep_pdf(pdf, "sheet_words");

    for (int i = 0; i < latin.size(); ++i)
        sql("UPDATE Subjects SET name = ? WHERE id = ?",
            {persian[i].toStdString(), subjects[static_cast<std::size_t>(i)]});
    sql("UPDATE Teachers SET first_name = 'علی', last_name = 'احمدی' WHERE id = ?", {tom});
    PrintableFullScheduleView sheet;
    sheet.resize(1000, 700);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    const QStringList broken = testing::broken_words(*sheet.browser->document());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(", ").toStdString();
    EXPECT_TRUE(sheet.browser->toPlainText().contains("انگلیسی"));
}

// The school year in a sheet's heading stands whole on its label's line
// after a school name of any length (see the class timetable's title). The
// three sheets share their heading.
TEST_F(WholeSchoolSheetsTest, TheSchoolYearStandsWholeOnItsLabelsLine) {
    sql("UPDATE School SET academic_year = '1405-1406'");
    add_cell(add_class("دهم"), 1, 1, math, math, ali, ali);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    const int from = 60, to = 130;  // letters added to the name
    for (int n = from; n <= to; ++n) {
        SCOPED_TRACE(::testing::Message() << n << " letters added");
        sql("UPDATE School SET name = ?", {long_school_name(n).toStdString()});
        PrintableFullScheduleView sheet;
        print_dialog::answers().queue({true, pdf});
        sheet.print_btn->click();
        EXPECT_EQ(testing::pdf_school_year_faults(testing::pdf_words(pdf), "سال تحص"), "");
        testing::keep_pdf(pdf, QString("sheet_year_%1").arg(n));
    }
}

// A name that no size the page allows holds whole breaks inside its cell
// rather than push the sheet past the paper's edge.
TEST_F(WholeSchoolSheetsTest, ANameNoSizeHoldsBreaksInsteadOfRunningOffThePage) {
    sql("UPDATE School SET total_slots_per_day = 6");
    const int klass = add_class("ClassZ");
    const int endless = add_subject(std::string(60, 'W'), 20);
    for (int day = 1; day <= 5; ++day)
        for (int slot = 1; slot <= 6; ++slot) add_cell(klass, day, slot, endless, endless);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    PrintableFullScheduleView sheet;
    print_dialog::answers().queue({true, pdf});
    sheet.print_btn->click();
    EXPECT_FALSE(pdf_places(pdf, "ClassZ").empty());
    const QRectF ink = testing::pdf_ink_box(pdf);
    EXPECT_GT(ink.left(), 0.0);
    EXPECT_LT(ink.right(), 1.0);
}

TEST_F(WholeSchoolSheetsTest, ByClassCells) {
    const int k = add_class("دهم <ب>");
    const int same_name = add_subject("ریاضی", 20);
    add_cell(k, 1, 1, math, math, ali, ali);
    add_cell(k, 1, 2, math, physics, ali, reza);
    add_cell(k, 2, 1, math, physics, ali, ali);
    add_cell(k, 2, 2, std::nullopt, physics, std::nullopt, reza);
    add_cell(k, 3, 1, math, same_name, ali, ali);
    add_cell(k, 3, 2, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, true);
    add_cell(k, 4, 1, std::nullopt, std::nullopt);
    add_cell(k, 4, 2, physics, physics, ali, ali);  // replaced by the later cell of the period
    add_cell(k, 4, 2, std::nullopt, std::nullopt, reza, std::nullopt);
    add_cell(k, 6, 1, math, math, ali, ali);  // a Thursday the school no longer works

    const QStringList incomplete = {"زنگ ناقص است (فقط یک بخش از زنگ پر است).", "تک زنگ اول بدون معلم است."};
    const QString dash_issues = warn("<span title='", {"زنگ بدون درس است.", "زنگ بدون معلم."});
    const QStringList with_teachers = {
        "<td>ریاضی<div class='teacher'>علی احمدی</div></td>",
        "<td>ریاضی | فیزیک<div class='teacher'>علی احمدی | رضا رضایی</div></td>",
        "<td>ریاضی | فیزیک<div class='teacher'>علی احمدی</div></td>",
        "<td>فیزیک<div class='teacher'>رضا رضایی</div>" + warn("<span title='", incomplete) + "</td>",
        "<td>ریاضی<div class='teacher'>علی احمدی</div></td>",
        "<td>-</td>",
        "<td>-" + dash_issues + "</td>",
        "<td>-<div class='teacher'>رضا رضایی</div>" +
            warn("<span title='", {"زنگ بدون درس است.", "تک زنگ دوم بدون معلم است."}) + "</td>",
        "<td>-</td>",
        "<td>-</td>",
    };
    PrintableFullScheduleView lines;
    EXPECT_EQ(cells_of(lines.html, "دهم &lt;ب&gt;"), with_teachers) << lines.html.toStdString();

    PrintableFullScheduleView bare(nullptr, false);
    const QStringList cells = cells_of(bare.html, "دهم &lt;ب&gt;");
    ASSERT_EQ(cells.size(), 10);
    EXPECT_EQ(cells[1], "<td>ریاضی | فیزیک</td>");
    EXPECT_EQ(cells[3], "<td>فیزیک" + warn("<span title='", incomplete) + "</td>");
    EXPECT_FALSE(bare.html.contains("class='teacher'"));
}

// Names and issue texts reach the page escaped, in text and in the
// tooltip's single-quoted attribute alike.
TEST_F(WholeSchoolSheetsTest, NamesAndIssuesAreEscapedOnEverySheet) {
    const int k = add_class("O'Brien <A>");
    const int odd = add_subject("R&D 'x'", 20);
    const int obrien = add_teacher("Tom", "O'Hara", 20, "2");
    add_cell(k, 1, 1, odd, odd, obrien, obrien);
    const QString absent = "معلم Tom O&#x27;Hara در این روز در مدرسه حضور ندارد.";
    PrintableFullScheduleView by_class;
    PrintableFullTeacherScheduleView by_teacher;
    PrintableFullSubjectScheduleView by_subject;
    EXPECT_EQ(cells_of(by_class.html, "O&#x27;Brien &lt;A&gt;").value(0),
              "<td>R&amp;D &#x27;x&#x27;<div class='teacher'>Tom O&#x27;Hara</div>" +
                  warn("<span title='", {absent, absent}) + "</td>");
    EXPECT_EQ(cells_of(by_teacher.html, "Tom O&#x27;Hara").value(0),
              "<td>R&amp;D &#x27;x&#x27;<div class='classroom'>O&#x27;Brien &lt;A&gt;</div>" +
                  warn(" <span title='", {absent}) + "</td>");
    EXPECT_EQ(cells_of(by_subject.html, "R&amp;D &#x27;x&#x27;").value(0),
              "<td>O&#x27;Brien &lt;A&gt;<div class='teacher'>Tom O&#x27;Hara</div>" +
                  warn(" <span title='", {absent, absent}) + "</td>");
    for (const QString& html : {by_class.html, by_teacher.html, by_subject.html}) {
        EXPECT_FALSE(html.contains("O'")) << html.toStdString();
        EXPECT_FALSE(html.contains("<A>"));
    }
}

TEST_F(WholeSchoolSheetsTest, ByTeacherCells) {
    // Lam (U+0644) comes before Gaf (U+06AF) by code point, after it in Persian order.
    const int gol = add_class("گل");
    const int laleh = add_class("لاله");
    const int nargess = add_class("نرگس");
    const int idle = add_teacher("بی", "کار");
    const int twin = add_subject("فیزیک", 20);
    add_cell(gol, 1, 1, math, math, ali, ali);
    add_cell(laleh, 1, 1, math, physics, ali, reza);  // a clash for علی in the first half
    add_cell(gol, 1, 2, math, physics, ali, ali);
    add_cell(laleh, 2, 1, std::nullopt, std::nullopt, ali, std::nullopt);  // a teacher without a subject
    add_cell(gol, 2, 2, physics, physics, reza, reza);
    add_cell(nargess, 2, 2, twin, std::nullopt, reza, std::nullopt);

    const QString clash = "تداخل زمانی برای معلم علی احمدی.";
    PrintableFullTeacherScheduleView sheet;
    EXPECT_EQ(
        cells_of(sheet.html, "علی احمدی"),
        (QStringList{
             "<td>ریاضی<div class='classroom'>لاله | گل</div>" + warn(" <span title='", {clash}) + "</td>",
             "<td>ریاضی<div class='classroom'>گل</div>⬌فیزیک<div class='classroom'>گل</div></td>"} +
         QStringList(8, "<td>---</td>")))
        << sheet.html.toStdString();
    const QStringList reza_cells = cells_of(sheet.html, "رضا رضایی");
    ASSERT_EQ(reza_cells.size(), 10);
    EXPECT_EQ(reza_cells[0],
              "<td>فیزیک<div class='classroom'>لاله</div>" + warn(" <span title='", {clash}) + "</td>");
    // Nun (U+0646) before Gaf by code point as well.
    EXPECT_TRUE(reza_cells[3].startsWith("<td>فیزیک<div class='classroom'>نرگس | گل</div>"))
        << reza_cells[3].toStdString();
    EXPECT_EQ(cells_of(sheet.html, "بی کار"), QStringList(10, "<td>---</td>"));

    PrintableFullTeacherScheduleView bare(nullptr, false);
    EXPECT_EQ(cells_of(bare.html, "علی احمدی").value(1), "<td>ریاضی⬌فیزیک</td>");
    EXPECT_FALSE(bare.html.contains("class='classroom'"));
    (void)idle;
}

TEST_F(WholeSchoolSheetsTest, BySubjectRowsAndCells) {
    sql("INSERT INTO Majors (id, stage_id, name) VALUES (2, 3, 'تجربی')");
    const int a = add_class("الف", 10);
    const int b = insert("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (11, 2, 'ب')");
    const int c = add_class("ج", 10);
    // Grades and majors are matched as two sets: grade 10 of major 2 has a row.
    const int cross = insert(
        "INSERT INTO Subjects (stage_id, major_id, name, hours, is_specialized, difficulty_level, "
        "study_major_priorities, applicable_grades) VALUES (3, 2, 'زیست', 4, 0, 2, '', '10')");
    add_subject("هندسه", 4, "12");  // no class of grade 12
    add_subject("آمار", 4, "");     // no grades at all
    const int twin = add_subject("ریاضی", 20);
    add_cell(b, 1, 1, math, math, ali, ali);
    add_cell(a, 1, 1, math, physics, std::nullopt, reza);
    add_cell(c, 1, 1, physics, math, reza, std::nullopt);
    add_cell(a, 1, 2, math, math, ali, reza);
    add_cell(b, 1, 2, twin, twin, reza, reza);

    PrintableFullSubjectScheduleView sheet;
    QStringList labels;
    for (const auto& s : sheet.subjects) labels << QString::fromStdString(s.name.value_or(""));
    EXPECT_EQ(labels, (QStringList{"ریاضی", "فیزیک", "زیست", "ریاضی"}));

    const QStringList math_cells = cells_of(sheet.html, "ریاضی");
    ASSERT_EQ(math_cells.size(), 10);
    const QString incomplete = "تک زنگ اول بدون معلم است.";
    EXPECT_EQ(math_cells[0], "<td>ب<div class='teacher'>علی احمدی</div> | الف | ج" +
                                 warn(" <span title='", {incomplete, "تک زنگ دوم بدون معلم است."}) + "</td>")
        << math_cells[0].toStdString();
    const QString reza_clash = "تداخل زمانی برای معلم رضا رضایی.";
    EXPECT_EQ(math_cells[1],
              "<td>الف<div class='teacher'>علی احمدی</div>" + warn(" <span title='", {reza_clash}) + "</td>");
    EXPECT_EQ(math_cells[2], "<td>---</td>");
    EXPECT_EQ(cells_of(sheet.html, "فیزیک").value(0),
              "<td>الف<div class='teacher'>رضا رضایی</div> | ج<div class='teacher'>رضا رضایی</div>" +
                  warn(" <span title='", {incomplete, "تک زنگ دوم بدون معلم است."}) + "</td>");
    EXPECT_EQ(cells_of(sheet.html, "زیست"), QStringList(10, "<td>---</td>"));
    // The second subject of the same name shows only its own lessons.
    const int second_row = sheet.html.indexOf("<th>زیست</th></tr>") + 1;
    EXPECT_EQ(cells_of(sheet.html.mid(second_row), "ریاضی"),
              (QStringList{"<td>---</td>", "<td>ب<div class='teacher'>رضا رضایی</div>" +
                                               warn(" <span title='", {reza_clash, reza_clash}) + "</td>"} +
               QStringList(8, "<td>---</td>")));
    (void)cross;
}

TEST_F(WholeSchoolSheetsTest, AnEmptySchoolHasOnlyTheHeaderRows) {
    const SheetFactory sheets[] = {[] { return new PrintableFullScheduleView(); },
                                   [] { return new PrintableFullSubjectScheduleView(); }};
    for (const auto& make : sheets) {
        std::unique_ptr<WholeSchoolSheet> sheet(make());
        EXPECT_EQ(sheet->html.count("<tr>"), 2);
    }
    sql("DELETE FROM Teachers");
    PrintableFullTeacherScheduleView none;
    EXPECT_EQ(none.html.count("<tr>"), 2);
}

}  // namespace
}  // namespace tavirel
