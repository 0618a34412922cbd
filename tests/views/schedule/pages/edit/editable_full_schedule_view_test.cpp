/*
 * Checks the editable schedule grid at three depths: the HTML string it builds, the text as laid
 * out in a shown window, and the function that turns a dialog's answer into storable values. The
 * tests first write a school, classes, lessons and cells into the database through the fixture's
 * helpers, then construct a view and read its output. Where one test runs several cases, it
 * deletes the rows of the previous case before adding new ones. The expected strings are exact, so
 * a change to the grid's markup, colours or link format has to be repeated here.
 */
#include "views/schedule/pages/edit/editable_full_schedule_view.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QRegularExpression>
#include <QTextBrowser>

#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "viewmodels/classroom_view_model.h"
#include "views/schedule/schedule_views_fixture.h"

namespace tavirel {
namespace {

class EditorGridTest : public testing::ScheduleViewsTest {
protected:
    // The builder returns a pair: the first part is the grid itself, the second the info text that
    // NamesAreEscapedEverywhere reads separately.
    static QString grid(EditableFullScheduleHtmlView& view) { return view.build_full_schedule_html().first; }
};

TEST_F(EditorGridTest, ColumnsAndSpansFollowTheWorkingDays) {
    struct Case {
        bool thursday;
        int day_headers;
        int period_headers;
    };
    // A Thursday cell stays stored when the school stops working on Thursday.
    const QString thursday_link =
        "edit:" + QString::number(add_cell(add_class("الف"), 6, 1, std::nullopt, std::nullopt));
    // Each day has six periods, so five working days give 5 * 6 = 30 period headers and six give
    // 36.
    for (const Case c : {Case{false, 5, 30}, Case{true, 6, 36}}) {
        // Only the School row is replaced between the passes. The class and its Thursday cell
        // stay, so whether the link appears depends on the working days alone.
        sql("DELETE FROM School");
        add_school(3, 6, c.thursday);
        EditableFullScheduleHtmlView view;
        const QString html = grid(view);
        EXPECT_EQ(html.contains(thursday_link), c.thursday);
        EXPECT_EQ(html.count("<th class='day-header' colspan='6'>"), c.day_headers);
        // The number of the period follows the trailing space, so this counts the period headers
        // whatever their number.
        EXPECT_EQ(html.count("<th>زنگ "), c.period_headers);
        // Written from the left: Saturday last, the class column after it.
        EXPECT_TRUE(html.contains("<th class='day-header' colspan='6'>شنبه</th><th rowspan=\"2\">کلاس</th>"));
    }
}

// The grid reads from the right as a Persian page does: the class column at
// the right, Saturday's periods beside it from the first, Sunday further left.
TEST_F(EditorGridTest, TheGridReadsFromTheRight) {
    add_school(3, 2);
    const int klass = add_class("ClassA");
    const int tom = add_teacher("Tom", "Hanks");
    const int algebra = add_subject("Algebra", 20), botany = add_subject("Botany", 20),
              zoology = add_subject("Zoology", 20);
    add_cell(klass, 1, 1, algebra, algebra, tom, tom);
    add_cell(klass, 1, 2, botany, botany, tom, tom);
    add_cell(klass, 2, 1, zoology, zoology, tom, tom);
    EditableFullScheduleHtmlView view;
    view.resize(1400, 800);
    view.show();
    // The positions read below come from the laid-out document, so the test stops here if the
    // window does not appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    std::vector<double> xs;
    for (const char* word : {"ClassA", "Algebra", "Botany", "Zoology"}) {
        const auto places = places_in(view.browser, word);
        // Exactly one match is needed: with none, places[0] would be out of range, and with two it
        // could belong to another cell.
        ASSERT_EQ(places.size(), 1u) << word;
        xs.push_back(places[0].x());
    }
    // The words are listed from right to left, so each x must be greater than the one after it.
    // The strict comparison also rejects two words in the same column.
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i - 1], xs[i]) << i;
}

// Names stand whole in the grid, and each period header keeps its number
// on its line: two classes of thirty periods in a window of a laptop's
// screen.
TEST_F(EditorGridTest, WordsAndPeriodHeadersStayWhole) {
    add_school(3, 6);
    const QStringList names = {"ادبیات", "جغرافیا", "ریاضی", "هندسه", "انگلیسی"};
    const int tenth = add_class("دهم ریاضی ۲"), eleventh = add_class("یازدهم ریاضی ۱");
    std::vector<int> subjects;
    for (const QString& name : names) subjects.push_back(add_subject(name.toStdString(), 20));
    const int ali = add_teacher("علی", "احمدی");
    // This fills 2 * 5 * 6 = 60 cells. The same teacher stands in both classes at each period,
    // which is a clash, so problem marks appear among the words too.
    for (const int klass : {tenth, eleventh})
        for (int day = 1; day <= 5; ++day)
            for (int slot = 1; slot <= 6; ++slot) {
                // Neighbouring periods get different subjects, and six periods in a row cover all
                // five names. With klass 1 and day 1, slot 1 gives index 3, slot 2 gives 4 and
                // slot 3 wraps to 0.
                const int s = subjects[static_cast<std::size_t>((day + slot + klass) % 5)];
                add_cell(klass, day, slot, s, s, ali, ali);
            }
    EditableFullScheduleHtmlView view;
    view.resize(1366, 768);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The picture is only for looking at. The result of save() is ignored, so a path that cannot
    // be written does not fail the test.
    view.grab().save(qEnvironmentVariable("S61Q_SHOT", "/tmp/s61q_editor.png"));
    // The problem mark " -❗- " is no word: Unicode lets a line break after
    // its first dash.
    const QStringList broken =
        testing::broken_words(*view.browser->document()).filter(QRegularExpression("^(?!.*-/❗)"));
    // The lookahead has dropped the entries broken between the dash and the mark; an entry left
    // over is a name or header split across lines.
    EXPECT_TRUE(broken.isEmpty()) << broken.join(", ").toStdString();
    // An empty document would have no broken words either, so this makes sure that the grid was
    // really filled.
    EXPECT_TRUE(view.browser->toPlainText().contains("انگلیسی"));
}

TEST_F(EditorGridTest, APositionWithoutACellLinksToNewAndShowsFree) {
    add_school(3, 2);
    const int k = add_class("الف");
    EditableFullScheduleHtmlView view;
    const QString html = grid(view);
    // One class with five days of two periods has 5 * 2 = 10 positions, and none of them has a
    // cell.
    EXPECT_EQ(html.count(">---</a>"), 10);
    // The link carries class, day and period in that order, so this is day 3, period 2. There is
    // no cell id to link to yet.
    const QString cell =
        QStringLiteral(
            "<td style=\"background-color:#ddd; font-style: italic;\"><a href=\"new:%1-3-2\" "
            "style=\"display: block; width: 100%; height: 100%;\">---</a></td>")
            .arg(k);
    EXPECT_TRUE(html.contains(cell)) << html.toStdString();
}

// Each case is one stored cell of class "الف", Saturday period 1.
TEST_F(EditorGridTest, CellTextsTeachersAndStyles) {
    struct Case {
        const char* name;
        int stage;
        bool show_teacher;
        int s1, s2, t1, t2;  // 1/2 = math/physics, 1/2 = Ali/Reza, 0 = none
        // Whether each half is marked free. An id of 0 with the flag false is a different state: a
        // half still open and waiting to be filled.
        bool f1, f2;
        QString content;
        QString style;
    };
    const QString grey = "background-color:#f0f0f0;";
    const QString marked = "background-color:#eecac6;";
    // Equal halves are written once and different ones are joined by " | ". In "second free" the
    // subject line leaves out the free half while the teacher line keeps a dash for it. In "second
    // open and empty" the bar stays with nothing after it, the teacher line names the lack, and
    // the marked colour replaces the grey. Stage 1 shows the first half alone and stays uncoloured
    // although its second half is free.
    const std::vector<Case> cases{
        {"both free", 3, true, 0, 0, 0, 0, true, true, "خالی<div class='teacher'>—</div>",
         "background-color:#ddd; font-style: italic;"},
        {"second free", 3, true, 1, 0, 1, 0, false, true, "ریاضی<div class='teacher'>علی احمدی | —</div>",
         grey},
        {"first free", 3, true, 0, 1, 0, 1, true, false,
         "خالی | ریاضی<div class='teacher'>— | علی احمدی</div>", grey},
        {"whole period", 3, true, 1, 1, 1, 1, false, false, "ریاضی<div class='teacher'>علی احمدی</div>", ""},
        {"two lessons", 3, true, 1, 2, 1, 2, false, false,
         "ریاضی | فیزیک<div class='teacher'>علی احمدی | رضا رضایی</div>", ""},
        {"second open and empty", 3, true, 1, 0, 1, 0, false, false,
         "ریاضی | <div class='teacher'>علی احمدی | بدون معلم</div>", marked},
        {"both open and empty", 3, true, 0, 0, 0, 0, false, false, "<div class='teacher'>بدون معلم</div>",
         marked},
        {"elementary", 1, true, 1, 0, 1, 0, false, true, "ریاضی<div class='teacher'>علی احمدی</div>", ""},
        {"teachers hidden", 3, false, 1, 0, 1, 0, false, true, "ریاضی", grey},
    };
    const int math = add_subject("ریاضی", 20), physics = add_subject("فیزیک", 20);
    const int ali = add_teacher("علی", "احمدی"), reza = add_teacher("رضا", "رضایی");
    const int k = add_class("الف");
    // Turns the small numbers of the table into the ids the database gave out, which are not known
    // when the table is written. Any number other than 0 and 1 picks the second id.
    auto id = [](int which, int first, int second) -> std::optional<int> {
        if (which == 0) return std::nullopt;
        return which == 1 ? first : second;
    };
    for (const auto& c : cases) {
        sql("DELETE FROM School");
        // With the old cell gone, the one added below is the only one stored, so at(0) further
        // down must be it.
        sql("DELETE FROM Schedules");
        add_school(c.stage, 1);
        add_cell(k, 1, 1, id(c.s1, math, physics), id(c.s2, math, physics), id(c.t1, ali, reza),
                 id(c.t2, ali, reza), c.f1, c.f2);
        EditableFullScheduleHtmlView view(nullptr, c.show_teacher);
        // The checker works on the view's own view models and half-period setting, so it judges
        // the cell by the same data the view holds.
        scheduler::v1::ScheduleValidator checker(view.schedule_vm, view.teacher_vm, view.classroom_vm,
                                                 view.can_use_half_assign_strategy);
        const auto stored = get_schedule_viewmodel()->get_all_schedules().at(0);
        auto [content, style] = view.render_cell_content(stored, checker);
        // Cuts off the problem mark, which has its own test. Without a mark indexOf gives -1, and
        // left(-1) returns the whole string, so unmarked cells pass through unchanged.
        content = content.left(content.indexOf("<span title="));
        EXPECT_EQ(content, c.content) << c.name;
        EXPECT_EQ(style, c.style) << c.name;
    }
}

TEST_F(EditorGridTest, ProblemsShowAsAMarkWithOneTooltipLineEach) {
    add_school(3, 1);
    const int k = add_class("الف");
    // One half has a subject, the other is open, and no teacher is set: two problems in a single
    // cell.
    const int id = add_cell(k, 1, 1, add_subject("ریاضی", 20), std::nullopt);
    EditableFullScheduleHtmlView view;
    const QString html = grid(view);
    EXPECT_TRUE(
        html.contains(QStringLiteral("<td style=\"background-color:#eecac6;\"><a href=\"edit:%1\"").arg(id)));
    // Both problems share one mark and one title. The character reference &#10; is the line break
    // between them.
    EXPECT_TRUE(
        html.contains("ریاضی | <div class='teacher'>بدون معلم</div>"
                      "<span title='زنگ ناقص است (فقط یک بخش از زنگ پر است).&#10;زنگ بدون معلم.' "
                      "style='color:red; font-weight:bold;'> -❗- </span>"))
        << html.toStdString();
}

// Names come from users and imported files: none may add markup, and an
// apostrophe must not end a single-quoted tooltip.
TEST_F(EditorGridTest, NamesAreEscapedEverywhere) {
    add_school(3, 1);
    const int k = add_class("<a href='x'>A</a>");
    const int s = add_subject("O'Neil & <b>", 20);
    const int t = add_teacher("<i>", "D'Arc");
    add_cell(k, 1, 1, s, s, t, t);
    add_cell(add_class("ب"), 1, 1, s, s, t, t);  // a clash: the teacher's name goes into the tooltip
    EditableFullScheduleHtmlView view;
    const QString html = grid(view);
    // The raw forms must be absent and the escaped ones present. Absence alone would also hold if
    // the names were missing. The checks for <b> and <i> work only as long as the grid itself
    // writes neither tag.
    EXPECT_FALSE(html.contains("href='x'"));
    EXPECT_FALSE(html.contains("<b>"));
    EXPECT_FALSE(html.contains("<i>"));
    EXPECT_TRUE(html.contains("<th>&lt;a href=&#x27;x&#x27;&gt;A&lt;/a&gt;</th>"));
    EXPECT_TRUE(html.contains("O&#x27;Neil &amp; &lt;b&gt;<div class='teacher'>&lt;i&gt; D&#x27;Arc</div>"));
    EXPECT_TRUE(html.contains("تداخل زمانی برای معلم &lt;i&gt; D&#x27;Arc."));
    // The info text is built apart from the grid and needs its own escaping; here it lists the
    // clashing teacher with day and period.
    const QString info = view.build_full_schedule_html().second;
    EXPECT_TRUE(info.contains("▪️ &lt;i&gt; D&#x27;Arc در شنبه زنگ 1<br>"))
        << info.toStdString();
    EXPECT_FALSE(info.contains("<i>"));
}

TEST_F(EditorGridTest, EveryCloseCallsTheCallback) {
    add_school(3, 1);
    int calls = 0;
    // The view is closed, shown and closed again, so a callback that ran once and was then dropped
    // would leave the count at 1.
    EditableFullScheduleHtmlView view(nullptr, true, [&] { ++calls; });
    view.show();
    view.close();
    view.show();
    view.close();
    EXPECT_EQ(calls, 2);
    // Without a callback the view must still accept being closed.
    EditableFullScheduleHtmlView plain;
    plain.show();
    EXPECT_TRUE(plain.close());
}

TEST(NormalisePeriodAnswerTest, FreeEntriesBecomeFlagsNeverIds) {
    using O = std::optional<int>;
    const O none;
    struct Case {
        const char* name;
        // In the answer, -1 stands for the free entry and an empty value for no choice. The
        // elementary cases leave out the keys of the second half altogether.
        PeriodAnswer answer;
        bool half, elementary;
        PeriodValues expected;
    };
    // Expected values are subject 1 and 2, teacher 1 and 2, then the two free flags. A subject of
    // -1 becomes an empty id with its flag set, while a teacher of -1 becomes an empty id and sets
    // no flag. An unchosen subject leaves its flag false, except for the second half in elementary
    // mode, which is free even when its keys are missing.
    const std::vector<Case> cases{
        {"as chosen",
         {{"subject_id_1", 3}, {"subject_id_2", 4}, {"teacher_id_1", 7}, {"teacher_id_2", 8}},
         true,
         false,
         {3, 4, 7, 8, false, false}},
        {"subject 1 free, teacher kept for the store to drop",
         {{"subject_id_1", -1}, {"subject_id_2", none}, {"teacher_id_1", 7}, {"teacher_id_2", none}},
         true,
         false,
         {none, none, 7, none, true, false}},
        {"teacher free only",
         {{"subject_id_1", 3}, {"subject_id_2", none}, {"teacher_id_1", -1}, {"teacher_id_2", -1}},
         true,
         false,
         {3, none, none, none, false, false}},
        {"subject 2 free",
         {{"subject_id_1", 3}, {"subject_id_2", -1}, {"teacher_id_1", 7}, {"teacher_id_2", 8}},
         true,
         false,
         {3, none, 7, 8, false, true}},
        {"nothing chosen",
         {{"subject_id_1", none}, {"subject_id_2", none}, {"teacher_id_1", none}, {"teacher_id_2", none}},
         true,
         false,
         {none, none, none, none, false, false}},
        {"elementary: second half always free",
         {{"subject_id_1", 3}, {"teacher_id_1", 7}},
         false,
         true,
         {3, none, 7, none, false, true}},
        {"elementary free",
         {{"subject_id_1", -1}, {"teacher_id_1", -1}},
         false,
         true,
         {none, none, none, none, true, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalise_period_answer(c.answer, c.half, c.elementary), c.expected) << c.name;
}

}  // namespace
}  // namespace tavirel
