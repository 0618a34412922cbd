/*
 * Checks the HTML report that render_schedule_info_html makes from a ScheduleValidator. A case
 * first stores its school through the fixture's add_ methods and then calls render(), which builds
 * a validator over the shared view models, so later additions would not be in the text. One case
 * covers a school with nothing to report; the other builds a single small timetable that brings
 * out each kind of finding, then compares the boxes piece by piece.
 */
#include "views/schedule/components/schedule_info_renderer.h"

#include <gtest/gtest.h>

#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "viewmodels/classroom_view_model.h"
#include "views/schedule/schedule_views_fixture.h"

namespace tavirel {
namespace {

class ScheduleInfoRendererTest : public testing::ScheduleViewsTest {
protected:
    // A new validator is made for each call, so no result of an earlier rendering is carried into
    // the next.
    QString render() {
        scheduler::v1::ScheduleValidator v(get_schedule_viewmodel(), get_teacher_viewmodel(),
                                           get_classroom_viewmodel(), true);
        return render_schedule_info_html(v);
    }
};

TEST_F(ScheduleInfoRendererTest, AnEmptySchoolShowsTheAllClearLinesAndTheTableHeadOnly) {
    add_school(3, 2);
    const QString html = render();
    for (const char* line :
         {"<span style='color:green;'>✅ هیچ تداخلی وجود ندارد.</span><br>",
          "<span style='color:green;'>✅ همه زنگ‌ها دارای معلم هستند.</span><br>",
          "<span style='color:green;'>✅ همه معلم‌ها در روزهای مجاز "
          "برنامه‌ریزی "
          "شده‌اند.</span><br>"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(line))) << line;
    // No data cell at all means no teacher row, while the heading cell checked next shows that the
    // table itself is still written.
    EXPECT_FALSE(html.contains("<td"));
    EXPECT_TRUE(html.contains("<th style='border:1px solid #999; padding:2px;'>مانده</th>"));
    // Without classes the subject boxes hold their headings only.
    EXPECT_TRUE(html.endsWith("<b style='color:#856404;'>📛 دروس مازاد:</b><br></div>"));
    // The enclosing block closes with the teachers' box, before box 4.
    EXPECT_LT(html.indexOf("</table></div></div><br>"),
              html.indexOf("معلم‌هایی که در روز غیرمجاز"));
}

TEST_F(ScheduleInfoRendererTest, ListsClashesMissingTeachersHoursAndSubjects) {
    add_school(3, 4);
    // The names contain quotes, angle brackets and an ampersand, so the same timetable also checks
    // that each box escapes what it prints.
    const int a = add_class("الف"), b = add_class("ب'<x>");
    const int math = add_subject("ریاضی", 4), art = add_subject("هنر & خط", 1);
    const int ali = add_teacher("علی", "احمدی<i>", 2);     // 4 halves below: -2, red
    const int reza = add_teacher("رضا", "رضایی", 2, "1");  // 2 halves: 0, green, absent on day 2
    const int sara = add_teacher("سارا", "سعیدی", 5);      // nothing: 5, orange
    add_cell(a, 2, 3, math, math, ali, ali);
    add_cell(b, 2, 3, math, math, ali, ali);  // a whole-period clash: four pairs, one line
    add_cell(a, 2, 1, art, art, reza, reza);
    add_cell(b, 1, 1, art, std::nullopt);  // no teacher, second half empty
    (void)sara;
    const QString html = render();

    EXPECT_EQ(html.count("در یک‌شنبه زنگ 3<br>"), 1) << html.toStdString();
    EXPECT_TRUE(html.contains("▪️ علی احمدی&lt;i&gt; در یک‌شنبه زنگ 3<br>"));
    EXPECT_TRUE(html.contains("▪️ کلاس ب&#x27;&lt;x&gt; – شنبه زنگ 1<br>"));
    EXPECT_TRUE(html.contains(
        "▪️ رضا رضایی در یک‌شنبه زنگ 1 برنامه دارد اما در این روز در "
        "مدرسه "
        "نیست.<br>"));

    // Holds the cells as they appear in the HTML: names already escaped, the remaining hours
    // already wrapped in their colour. Remaining is official minus assigned, as in 2 - 4 = -2.
    struct Row {
        QString name, official, assigned, remaining, background;
    };
    // Teachers by last name; backgrounds alternate from the first row.
    const std::vector<Row> rows{
        {"علی احمدی&lt;i&gt;", "2", "4", "<b style='color:red;'>-2</b>", "#f9f9f9"},
        {"رضا رضایی", "2", "2", "<b style='color:green;'>0</b>", "#ffffff"},
        {"سارا سعیدی", "5", "0", "<b style='color:orange;'>5</b>", "#f9f9f9"},
    };
    // Each search starts at the row found before, which proves the order of the rows as well as
    // their text. A row that is not found gives -1 and fails the comparison.
    int from = 0;
    for (const auto& r : rows) {
        QString expected = "<tr style='background-color:" + r.background + ";'>";
        for (const auto& c : {r.name, r.official, r.assigned, r.remaining})
            expected += "\n            <td style='border:1px solid #ccc; padding:2px;'>" + c + "</td>";
        const int at = html.indexOf(expected, from);
        EXPECT_GT(at, from) << expected.toStdString();
        from = at;
    }

    // Class "الف" has two halves of each subject: math lacks 2, art is 1 over.
    const QString remaining = html.mid(html.indexOf("📚"), html.indexOf("📛") - html.indexOf("📚"));
    // Class "ب" has math in both halves of one period, 2 of the 4 needed, so 2 remain. Its art
    // lesson fills one half, which meets the need of 1 even without a teacher, so art is in
    // neither list.
    EXPECT_TRUE(
        remaining.contains("<u>الف:</u><br>▪️ ریاضی – تخصیص‌یافته: 2، مانده: "
                           "2<br><u>ب&#x27;&lt;x&gt;:</u><br>"
                           "▪️ ریاضی – تخصیص‌یافته: 2، مانده: 2<br></div>"))
        << remaining.toStdString();
    // A class with no surplus still gets its line here, ending in the word for none.
    const QString surplus = html.mid(html.indexOf("📛"));
    EXPECT_TRUE(surplus.contains(
        "<u>الف:</u><br>▪️ هنر &amp; خط → 2 ساعت (نیاز: 1، مازاد: 1)<br>"
        "<u>ب&#x27;&lt;x&gt;:</u> نیست <br></div>"))
        << surplus.toStdString();
}

}  // namespace
}  // namespace tavirel
