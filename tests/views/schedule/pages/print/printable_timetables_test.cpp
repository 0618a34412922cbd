#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <functional>
#include <map>

#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "views/schedule/pages/print/multi_printable_student_schedule_view.h"
#include "views/schedule/pages/print/printable_classroom_schedule_view.h"
#include "views/schedule/pages/print/teacher_schedule_panel.h"
#include "views/schedule/schedule_views_fixture.h"

namespace tavirel {
namespace {

class PrintableTimetablesTest : public testing::ScheduleViewsTest {
protected:
    void SetUp() override {
        ScheduleViewsTest::SetUp();
        add_school(3, 6, false, "نمونه");
        k = add_class("دهم <ب>");
        ninth = add_class("Ninth A");
        math = add_subject("ریاضی", 20);
        physics = add_subject("فیزیک", 20);
        ali = add_teacher("علی", "احمدی");
        reza = add_teacher("رضا", "رضایی");
    }
    static QListWidgetItem* item(QListWidget* list, const QString& text) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text) return list->item(i);
        return nullptr;
    }
    static int hidden(QListWidget* list) {
        int n = 0;
        for (int i = 0; i < list->count(); ++i) n += list->item(i)->isHidden();
        return n;
    }
    QString pdf_path() const { return dir.filePath("print.pdf"); }

    QTemporaryDir dir;
    int k = 0, ninth = 0, math = 0, physics = 0, ali = 0, reza = 0;
};

TEST_F(PrintableTimetablesTest, ClassTableHeaderAndCells) {
    add_cell(k, 1, 1, math, math, ali, ali);
    add_cell(k, 1, 2, math, physics, ali, reza);
    add_cell(k, 1, 3, std::nullopt, physics, std::nullopt, reza);
    add_cell(k, 2, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, false);
    add_cell(k, 6, 1, math, math, ali, ali);  // left from when the school worked on Thursday
    PrintableClassroomScheduleView view;
    const QString html = view.build_single_class_html("دهم <ب>", k, 6, true, "Tahoma");
    EXPECT_TRUE(html.startsWith(
        "<table width='100%'>\n<tr>\n<th colspan='7' style='font-size:16px;'>دبیرستان نمونه برنامه کلاس "
        "دهم &lt;ب&gt; سال\u00a0تحصیلی\u00a01405-1404</th></tr>\n<tr>\n<th>زنگ 6</th>\n"))
        << html.toStdString();
    EXPECT_TRUE(html.contains("<th>زنگ 2</th>\n<th>زنگ 1</th>\n<th>روز</th></tr>"));
    EXPECT_EQ(html.count("<th>روز</th>"), 1);
    EXPECT_EQ(html.count("</th></tr>\n<tr>\n<td>") + html.count("</th></tr>\n</table>"),
              6);  // the header row and 5 day rows end so
    // Periods 6..1 then the day: Saturday's row ends with periods 3, 2, 1.
    EXPECT_TRUE(html.contains(
        "<td><span title='زنگ ناقص است (فقط یک بخش از زنگ پر است).&#10;تک زنگ اول بدون معلم است.' "
        "class='warning-icon'>❗</span>فیزیک<div class='teacher-name'> آقای رضایی</div></td>\n"
        "<td>ریاضی | فیزیک<div class='teacher-name'> آقای احمدی |  آقای رضایی</div></td>\n"
        "<td>ریاضی<div class='teacher-name'> آقای احمدی</div></td>\n<th>شنبه</th></tr>"))
        << html.toStdString();
    // An open period without a subject has problems, but shows only the dash.
    EXPECT_TRUE(
        html.contains("<td><div class='empty-cell'>-</div><div class='teacher-name'>-</div></td>\n<th>یک"));
}

TEST_F(PrintableTimetablesTest, ClassWindowPreviewsCachesAndPrints) {
    // Qt's PDF text reads back reliably in Latin letters only.
    const int algebra = add_subject("Algebra", 20);
    const int id = add_cell(k, 1, 1, algebra, std::nullopt, ali, std::nullopt);
    PrintableClassroomScheduleView view;
    EXPECT_EQ(view.stack->currentIndex(), 0);
    EXPECT_FALSE(view.print_btn->isEnabled());
    EXPECT_EQ(view.print_btn->text(), "چاپ برنامه کلاس");

    view.on_class_selected(item(view.class_list, "دهم <ب>"));
    EXPECT_EQ(view.stack->currentIndex(), 1);
    EXPECT_FALSE(view.print_btn->isEnabled());
    ASSERT_TRUE(wait_for([&] { return view.stack->currentIndex() == 2; }));
    EXPECT_TRUE(view.print_btn->isEnabled());
    EXPECT_EQ(view.print_btn->text(), "چاپ برنامه کلاس دهم <ب>");
    EXPECT_TRUE(view._html_cache.at(k).contains("<span title='زنگ ناقص است"));

    // The page stays as built while the window is open.
    sql("DELETE FROM Schedules WHERE id = ?", {id});
    view.on_class_selected(item(view.class_list, "دهم <ب>"));
    ASSERT_TRUE(wait_for([&] { return view.stack->currentIndex() == 2; }));
    EXPECT_TRUE(view.preview_browser->toPlainText().contains("Algebra"));

    print_dialog::answers().queue({false, {}});
    view._print_current();
    EXPECT_EQ(messages(), QStringList{"فرآیند چاپ لغو شد."});
    print_dialog::answers().queue({true, pdf_path()});
    view._print_current();
    ASSERT_EQ(print_dialog::seen_layouts().size(), 2u);
    const QPageLayout layout = print_dialog::seen_layouts().back();
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(layout.margins(QPageLayout::Millimeter), QMarginsF(0, 0, 0, 0));
    const QString text = testing::pdf_plain_text(pdf_path());
    EXPECT_TRUE(text.contains("Algebra")) << text.toStdString();
}

TEST_F(PrintableTimetablesTest, ListSearchIsTrimmedAndIgnoresCase) {
    PrintableClassroomScheduleView view;
    struct Case {
        const char* term;
        int hidden;
    };
    for (const Case c :
         {Case{"  ninth ", 1}, Case{"NINTH A", 1}, Case{"   ", 0}, Case{"دهم", 1}, Case{"x", 2}}) {
        view.search_input->setText(QString::fromUtf8(c.term));
        EXPECT_EQ(hidden(view.class_list), c.hidden) << c.term;
    }
    view.reset_btn->click();
    EXPECT_TRUE(view.search_input->text().isEmpty());
    EXPECT_EQ(hidden(view.class_list), 0);
}

TEST_F(PrintableTimetablesTest, StudentCopiesRepeatTheTableRowsByColumns) {
    add_cell(k, 1, 1, math, math, ali, ali);
    MultiPrintableScheduleForStudentsView view;
    EXPECT_EQ(view.row_spin->value(), 2);
    EXPECT_EQ(view.col_spin->value(), 3);
    const QString copy = view.build_table_html("دهم <ب>", k, 4, true, "Tahoma");
    EXPECT_TRUE(
        copy.startsWith("<!DOCTYPE html>\n<html dir='rtl'>\n<head>\n<meta charset='utf-8'/>\n<style>\n"));
    EXPECT_TRUE(
        copy.contains("<th colspan='5'>دبیرستان نمونه برنامه دهم &lt;ب&gt;</th></tr>\n<tr>\n<th>زنگ 4</th>\n"
                      "<th>زنگ 3</th>\n<th>زنگ 2</th>\n<th>زنگ 1</th>\n<th>روز</th></tr>"));
    EXPECT_TRUE(copy.contains(".warning-icon {\n    margin-left: 2px;"));
    struct Case {
        int rows, cols;
    };
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{2, 3}}) {
        const QString page = view._wrap_repeated_html(copy, "Tahoma", c.rows, c.cols);
        EXPECT_EQ(page.count("<td style='vertical-align:top; padding:4px; border:none;'><!DOCTYPE html>"),
                  c.rows * c.cols);
        EXPECT_EQ(page.count("\n<tr>\n<td style='vertical-align:top"), c.rows);
        EXPECT_FALSE(page.section("<body>", 0, 0).contains("<style>"));
    }
}

TEST_F(PrintableTimetablesTest, StudentCopiesWindowRebuildsOnTheSpinBoxesAndPrints) {
    add_cell(k, 1, 1, add_subject("Art", 20), std::nullopt);  // short: the copies' columns are narrow
    MultiPrintableScheduleForStudentsView view;
    view.row_spin->setValue(1);  // before any class: nothing is built
    EXPECT_TRUE(view._html_cache.empty());
    view.on_class_selected(item(view.class_list, "دهم <ب>"));
    ASSERT_TRUE(wait_for([&] { return view.stack->currentIndex() == 2; }));
    view.col_spin->setValue(1);
    EXPECT_EQ(view.stack->currentIndex(), 2);
    EXPECT_EQ(view._html_cache.size(), 2u);
    EXPECT_TRUE(view._html_cache.count({k, 1, 1}));
    view.col_spin->setValue(3);  // back to a combination already built
    EXPECT_EQ(view._html_cache.size(), 2u);
    print_dialog::answers().queue({true, pdf_path()});
    view._print_current();
    EXPECT_EQ(testing::pdf_plain_text(pdf_path()).count("Art"), 3);  // 3 copies in one row
    EXPECT_EQ(print_dialog::seen_layouts().back().orientation(), QPageLayout::Landscape);
}

TEST_F(PrintableTimetablesTest, TeacherPageShowsOnlyTheTeachersHalves) {
    add_cell(k, 1, 1, math, physics, ali, ali);                 // two subjects
    add_cell(k, 1, 2, math, math, ali, ali);                    // one subject twice
    add_cell(k, 1, 3, math, physics, reza, ali);                // half 2 only
    add_cell(k, 2, 1, math, std::nullopt, reza, std::nullopt);  // not his
    add_cell(k, 6, 4, math, math, ali, ali);                    // Thursday, no longer a school day
    TeacherSchedulePanel panel;
    const QString html = panel.build_teacher_html(ali, "علی 'احمدی'", "Tahoma");
    EXPECT_TRUE(
        html.contains("<th colspan='7'>برنامه  دبیرستان نمونه علی &#x27;احمدی&#x27;  1405-1404 </th>"))
        << html.toStdString();
    const QString klass = "<div class='class-name'>دهم &lt;ب&gt;</div>";
    EXPECT_TRUE(html.contains("<td>فیزیک" + klass + "</td>\n<td>ریاضی" + klass + "</td>\n<td>ریاضی | فیزیک" +
                              klass + "</td>\n<th>شنبه</th>"))
        << html.toStdString();
    EXPECT_EQ(html.count("<div class='empty-cell'>-</div>"), 5 * 6 - 3);
    EXPECT_TRUE(html.contains("padding: 6px 8px;"));
}

TEST_F(PrintableTimetablesTest, ATeacherTimetableOfAFileWithoutASchoolSaysSoInPersian) {
    // As on the annex before its school is defined, the welcome closed.
    auto conn = db::get_connection();
    conn->execute("DELETE FROM School");
    conn->commit();
    conn->close();
    TeacherSchedulePanel panel;
    panel.on_teacher_selected(item(panel.teacher_list, "علی احمدی"));
    ASSERT_TRUE(wait_for([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8(no_school_defined)});
}

TEST_F(PrintableTimetablesTest, TeacherPanelLoadsTheLastClickAndPrintsOnA5) {
    add_cell(k, 1, 1, math, math, ali, ali);
    add_cell(k, 1, 2, add_subject("Algebra", 20), std::nullopt, reza, std::nullopt);
    TeacherSchedulePanel panel;
    ASSERT_EQ(panel.teacher_list->count(), 2);
    EXPECT_EQ(panel.teacher_list->item(0)->text(), "علی احمدی");
    panel.on_teacher_selected(item(panel.teacher_list, "علی احمدی"));
    panel.on_teacher_selected(item(panel.teacher_list, "رضا رضایی"));
    EXPECT_EQ(panel.stack->currentIndex(), 1);
    ASSERT_TRUE(wait_for([&] { return panel.stack->currentIndex() == 2; }));
    QTest::qWait(100);  // the earlier click's load has run too, before the last one
    EXPECT_TRUE(panel.schedule_browser->toPlainText().contains("Algebra"));
    EXPECT_FALSE(panel.schedule_browser->toPlainText().contains("ریاضی"));

    print_dialog::answers().queue({false, {}});
    panel.print_schedule();
    EXPECT_TRUE(messages().isEmpty());
    print_dialog::answers().queue({true, pdf_path()});
    panel.print_schedule();
    const QPageLayout a5 = print_dialog::seen_layouts().back();
    EXPECT_EQ(a5.pageSize().size(QPageSize::Millimeter), QSizeF(148, 210));
    EXPECT_EQ(a5.pageSize().name(), "A5");
    EXPECT_EQ(a5.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(a5.margins(QPageLayout::Millimeter), QMarginsF(5, 5, 5, 5));
    const QString info = testing::program_output("pdfinfo", {pdf_path()});
    EXPECT_TRUE(info.contains("420 x 595 pts (A5)")) << info.toStdString();
    EXPECT_TRUE(testing::pdf_plain_text(pdf_path()).contains("Algebra"));
}

// The mark of a faulty cell reaches the paper of every printed timetable in
// a font that draws it, never from the colour emoji font, whose glyphs a
// printer gets as nothing.
TEST_F(PrintableTimetablesTest, EachPrintedTimetableDrawsTheIssueMark) {
    const testing::ColourEmojiFallback colour_first;
    add_cell(k, 1, 1, add_subject("Art", 20), std::nullopt, ali, std::nullopt);  // half a period
    PrintableClassroomScheduleView classes;
    MultiPrintableScheduleForStudentsView copies;
    TeacherSchedulePanel teachers;
    struct Case {
        const char* name;
        std::function<void()> open, print;
        std::function<int()> shown;
    };
    const Case cases[] = {
        {"class", [&] { classes.on_class_selected(item(classes.class_list, "دهم <ب>")); },
         [&] { classes._print_current(); }, [&] { return classes.stack->currentIndex(); }},
        {"copies", [&] { copies.on_class_selected(item(copies.class_list, "دهم <ب>")); },
         [&] { copies._print_current(); }, [&] { return copies.stack->currentIndex(); }},
        {"teacher", [&] { teachers.on_teacher_selected(item(teachers.teacher_list, "علی احمدی")); },
         [&] { teachers.print_schedule(); }, [&] { return teachers.stack->currentIndex(); }},
    };
    for (const auto& c : cases) {
        c.open();
        ASSERT_TRUE(wait_for([&] { return c.shown() == 2; })) << c.name;
        print_dialog::answers().queue({true, pdf_path()});
        c.print();
        EXPECT_TRUE(testing::pdf_plain_text(pdf_path()).contains("❗")) << c.name;
        const QStringList fonts = testing::pdf_font_names(pdf_path());
        EXPECT_FALSE(fonts.contains("NotoColorEmoji")) << c.name << ": " << fonts.join(", ").toStdString();
        testing::keep_pdf(pdf_path(), QString("timetable_mark_") + c.name);
    }
}

// Printed, a timetable fills the printable width of its page: from the left
// margin to the right one, not a small table in a corner. A class's page
// has no margins, and its borders still keep clear of the paper's edge,
// where a printer cannot print.
TEST_F(PrintableTimetablesTest, ClassAndTeacherTimetablesFillThePrintableWidth) {
    add_cell(k, 1, 1, math, math, ali, ali);
    add_cell(k, 2, 3, math, physics, ali, reza);
    PrintableClassroomScheduleView classes;
    classes.on_class_selected(item(classes.class_list, "دهم <ب>"));
    ASSERT_TRUE(wait_for([&] { return classes.stack->currentIndex() == 2; }));
    TeacherSchedulePanel teachers;
    teachers.on_teacher_selected(item(teachers.teacher_list, "علی احمدی"));
    ASSERT_TRUE(wait_for([&] { return teachers.stack->currentIndex() == 2; }));
    struct Case {
        const char* name;
        std::function<void()> print;
        double margin;  // of the page's width, on either side
        double top;     // of the page's height
    };
    const Case cases[] = {
        {"class", [&] { classes._print_current(); }, 10.0 / 297, 10.0 / 210},
        {"teacher", [&] { teachers.print_schedule(); }, 5.0 / 148, 5.0 / 210},
    };
    for (const auto& c : cases) {
        print_dialog::answers().queue({true, pdf_path()});
        c.print();
        const QRectF ink = testing::pdf_ink_box(pdf_path());
        EXPECT_LT(ink.left(), c.margin + 0.02) << c.name;
        EXPECT_GT(ink.right(), 1 - c.margin - 0.02) << c.name;
        EXPECT_GT(ink.left(), c.margin - 0.005) << c.name;
        EXPECT_LT(ink.right(), 1 - c.margin + 0.005) << c.name;
        EXPECT_GT(ink.top(), c.top - 0.005) << c.name;
        testing::keep_pdf(pdf_path(), QString("timetable_") + c.name);
    }
}

// The school's texts reach a timetable's title escaped, its type, name and
// year alike, in a class's title and a teacher's.
TEST_F(PrintableTimetablesTest, TitlesEscapeTheSchoolsTexts) {
    sql("UPDATE School SET type = '<i>', name = 'O''Neil & \"Co\"', academic_year = '1405-<b>'");
    PrintableClassroomScheduleView classes;
    TeacherSchedulePanel teachers;
    for (const QString& html : {classes.build_single_class_html("دهم <ب>", k, 6, true, "Tahoma"),
                                teachers.build_teacher_html(ali, "علی احمدی", "Tahoma")}) {
        EXPECT_TRUE(html.contains("&lt;i&gt; O&#x27;Neil &amp; &quot;Co&quot; ")) << html.toStdString();
        EXPECT_TRUE(html.contains("&lt;b&gt;-1405")) << html.toStdString();
        for (const char* raw : {"<i>", "<b>", "O'", "\"Co"}) EXPECT_FALSE(html.contains(raw)) << raw;
    }
}

// The school year in a timetable's title stands whole on its label's line
// after a school name of any length: parted at its hyphen, the line reads
// the years in reverse, and parted from it, «سال تحصیلی» ends a line bare.
// The teacher's title has no label. The name grows a letter at a time, so
// that some line ends at each place of the year and its label. The label is
// known by its first letters: Qt's printer writes some joined letters
// without their text.
TEST_F(PrintableTimetablesTest, TheSchoolYearStandsWholeOnItsLabelsLine) {
    sql("UPDATE School SET academic_year = '1405-1406'");
    add_cell(k, 1, 1, math, math, ali, ali);
    struct Case {
        const char* name;
        int from, to;  // letters added to the name
        std::function<void(const QString& pdf)> print;
        QString label;
    };
    const Case cases[] = {
        {"class", 0, 60,
         [&](const QString& pdf) {
             PrintableClassroomScheduleView view;
             view.on_class_selected(item(view.class_list, "دهم <ب>"));
             EXPECT_TRUE(wait_for([&] { return view.stack->currentIndex() == 2; }));
             print_dialog::answers().queue({true, pdf});
             view._print_current();
         },
         "سال تحص"},
        {"teacher", 60, 120,
         [&](const QString& pdf) {
             TeacherSchedulePanel panel;
             panel.on_teacher_selected(item(panel.teacher_list, "علی احمدی"));
             EXPECT_TRUE(wait_for([&] { return panel.stack->currentIndex() == 2; }));
             print_dialog::answers().queue({true, pdf});
             panel.print_schedule();
         },
         ""},
    };
    for (const Case& c : cases) {
        for (int n = c.from; n <= c.to; ++n) {
            SCOPED_TRACE(::testing::Message() << c.name << ", " << n << " letters added");
            sql("UPDATE School SET name = ?", {long_school_name(n).toStdString()});
            c.print(pdf_path());
            EXPECT_EQ(testing::pdf_school_year_faults(testing::pdf_words(pdf_path()), c.label), "");
            testing::keep_pdf(pdf_path(), QString("timetable_year_%1_%2").arg(c.name).arg(n));
        }
    }
}

// Every copy on the sheet is whole: its last row (Thursday's) is printed on
// the page of its heading, however many copies and periods there are.
TEST_F(PrintableTimetablesTest, EachStudentCopyIsWholeOnThePageOfItsHeading) {
    sql("UPDATE School SET is_including_thursday = 1");
    const int last = add_subject("Zed", 20);
    const int geometry = add_subject("هندسه تحلیلی", 20);
    for (int day = 1; day <= 5; ++day)
        for (int slot = 1; slot <= 6; ++slot)
            add_cell(ninth, day, slot, slot % 2 ? math : geometry, slot % 3 ? physics : math, ali, reza);
    for (int slot = 1; slot <= 6; ++slot) add_cell(ninth, 6, slot, last, last, ali, ali);
    struct Case {
        int rows, cols;
    };
    for (const Case c : {Case{2, 3}, Case{3, 3}, Case{3, 1}, Case{1, 1}}) {
        MultiPrintableScheduleForStudentsView view;
        view.row_spin->setValue(c.rows);
        view.col_spin->setValue(c.cols);
        view.on_class_selected(item(view.class_list, "Ninth A"));
        ASSERT_TRUE(wait_for([&] { return view.stack->currentIndex() == 2; }));
        print_dialog::answers().queue({true, pdf_path()});
        view._print_current();
        std::map<int, int> headings, last_rows;  // by page
        for (const auto& word : testing::pdf_words(pdf_path())) {
            if (word.text == "Ninth") ++headings[word.page];
            if (word.text.contains("Zed")) ++last_rows[word.page];
        }
        int copies = 0;
        for (const auto& [page, n] : headings) copies += n;
        EXPECT_EQ(copies, c.rows * c.cols) << c.rows << "x" << c.cols;
        // Six periods of Thursday in each copy.
        for (auto& [page, n] : last_rows) n /= 6;
        EXPECT_EQ(last_rows, headings) << c.rows << "x" << c.cols;
        // Clear of the paper's edge on every side.
        for (const auto& [page, n] : headings) {
            const QRectF ink = testing::pdf_ink_box(pdf_path(), page);
            EXPECT_GT(ink.left(), 10.0 / 297 - 0.005) << c.rows << "x" << c.cols;
            EXPECT_LT(ink.right(), 1 - 10.0 / 297 + 0.005) << c.rows << "x" << c.cols;
            EXPECT_GT(ink.top(), 10.0 / 210 - 0.005) << c.rows << "x" << c.cols;
            EXPECT_LT(ink.bottom(), 1 - 10.0 / 210 + 0.005) << c.rows << "x" << c.cols;
        }
        testing::keep_pdf(pdf_path(), QString("copies_%1x%2").arg(c.rows).arg(c.cols));
    }
}

}  // namespace
}  // namespace tavirel
