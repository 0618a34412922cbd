/*
 * Checks the arithmetic and wording of two analysis tables: one compares a teacher's official
 * hours with the days given to him, the other weighs the hours that classrooms need of a subject
 * against what its teachers can supply. The teacher tests store rows through the fixture and let
 * the pane load them. The subject table tests fill the pane by hand instead: a Fill holds
 * subjects, classrooms and teachers, row_of copies it into the pane's members, has the table built
 * and hands back one row as strings to compare.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTableWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "views/teachers/teacher_aranger/subject_analysis_widget.h"
#include "views/teachers/teacher_aranger/teacher_analysis_widget.h"
#include "views/teachers/teachers_fixture.h"

namespace tavirel {
namespace {

using Pane = SubjectAnalysisWidget;

class AnalysisPanesTest : public testing::TeachersFixture {};

// The first argument is what is left after the assigned days: 16 official hours and 2 days of 6
// leave 16 - 12 = 4. Zero is green and a positive rest yellow. Below zero the size matters: -2
// stays white with its own word, while -6, a whole day too many, is already a red surplus.
TEST_F(AnalysisPanesTest, RemainingHoursTextsAndColours) {
    struct Case {
        int official, days;
        QString text, background;
    };
    const Case cases[] = {
        {12, 2, "0", "#c8e6c9"},        {16, 2, "4مانده", "#fff9c4"},  {10, 2, "-2 خالی", "#ffffff"},
        {10, 3, "-8 مازاد", "#ffcdd2"}, {6, 2, "-6 مازاد", "#ffcdd2"}, {0, 0, "0", "#c8e6c9"},
        {0, 1, "-6 مازاد", "#ffcdd2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.official) + " hours, " + std::to_string(c.days) + " days");
        const auto got = TeacherAnalysisWidget::remaining_text(c.official - c.days * 6, 6);
        EXPECT_EQ(got.text, c.text);
        EXPECT_EQ(got.background, c.background);
    }
}

TEST_F(AnalysisPanesTest, TeacherPaneFollowsTheCountsAndKeepsColumnTwoWithoutAMap) {
    const int a = add_teacher("علی", "احمدی", "0912", "1", 16);
    const int b = add_teacher("رضا", "بهرامی", "0913", "1", 0);
    // Both teachers have day 1 stored, yet the pane starts from zero assigned days: the first row
    // shows the full 16 hours until a map of day counts arrives.
    TeacherAnalysisWidget pane(nullptr, 6);
    ASSERT_EQ(pane.table->rowCount(), 2);
    EXPECT_EQ(pane.table->item(0, 3)->text(), "16مانده");
    EXPECT_EQ(pane.table->item(1, 1)->text(), "0");

    // The map goes from teacher id to number of days. With 6 hours a day, a has 16 - 12 = 4 left
    // and b has 0 - 6 = -6.
    pane.update_days_allocation({{a, 2}, {b, 1}});
    EXPECT_EQ(pane.table->item(0, 2)->text(), "2");
    EXPECT_EQ(pane.table->item(0, 3)->text(), "4مانده");
    EXPECT_EQ(pane.table->item(1, 3)->text(), "-6 مازاد");
    // A map lacking a teacher: his count comes from column 2, just set to 0.
    pane.update_days_allocation({{a, 2}});
    EXPECT_EQ(pane.table->item(1, 3)->text(), "0");
    pane.update_days_allocation({{a, 2}, {b, 1}});
    // Called without a map, this works from the day count already in column 2, so b must stay at
    // -6.
    pane.update_remaining_hours();
    EXPECT_EQ(pane.table->item(1, 3)->text(), "-6 مازاد");

    QSignalSpy hovered(&pane, &TeacherAnalysisWidget::teacher_hovered);
    pane.on_cell_hovered(1, 4);
    // Row 5 does not exist in a table of two rows, so it must emit nothing. The single signal
    // counted below comes from row 1 and carries the id of b.
    pane.on_cell_hovered(5, 0);
    ASSERT_EQ(hovered.count(), 1);
    EXPECT_EQ(hovered.at(0).at(0).toInt(), b);
}

TEST_F(AnalysisPanesTest, TeacherPaneDeletesOnlyWhenConfirmed) {
    add_teacher("علی", "احمدی");
    const int b = add_teacher("رضا", "بهرامی");
    TeacherAnalysisWidget pane;
    QSignalSpy changed(&pane, &TeacherAnalysisWidget::data_changed);
    // Answers are queued before the call that asks for them, because the confirmation is answered
    // from this queue rather than by a user.
    ConfirmDialog::answers().queue(false);
    pane.delete_teacher(b);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(pane.table->rowCount(), 2);
    ConfirmDialog::answers().queue(true);
    pane.delete_teacher(b);
    // The refusal left the count at 0, so both signals belong to the one confirmed deletion. A
    // listener has to cope with being told twice.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(pane.table->rowCount(), 1);
    EXPECT_EQ(text("SELECT COUNT(*) FROM Teachers"), "1");
}

TEST_F(AnalysisPanesTest, NumberForms) {
    struct Case {
        double x;
        std::string text;
    };
    // Values very close to a whole number print without decimals, others with two. The tolerance
    // lies between the two small cases: 10.0000000001 becomes "10", but 1e-6 is too far from zero
    // and becomes "0.00".
    for (const Case& c : {Case{3, "3"}, Case{10.0000000001, "10"}, Case{1.0 / 3, "0.33"}, Case{2.5, "2.50"},
                          Case{-2.5, "-2.50"}, Case{1e-6, "0.00"}})
        EXPECT_EQ(Pane::_round_display(c.x), c.text) << c.x;
    // Persian digits count as digits, while blanks, empty parts and words are dropped without
    // failing the rest of the list.
    EXPECT_EQ(Pane::_parse_ids("3, ۴,x,,3"), (std::set<int>{3, 4}));
    // Unlike the ids, days keep their order and their repeats. Later cases rely on both, for the
    // tooltip and for the day count.
    EXPECT_EQ(Pane::_parse_days("3,1,1"), (std::vector<int>{3, 1, 1}));
    EXPECT_TRUE(Pane::_parse_days(std::nullopt).empty());
    // A stored "0" means no day at all, the same result as a missing value.
    EXPECT_TRUE(Pane::_parse_days("0").empty());
}

// One subject name per case, the pane's rows read back from its table.
struct Fill {
    std::vector<Subject> subjects;
    std::vector<Classroom> classrooms;
    struct Person {
        Teacher teacher;
        std::optional<std::vector<TeacherSubject>> groups;  // nullopt: the read fails
    };
    std::vector<Person> people;
};

// The defaults for major and grade match classroom(7, 1), so a case that names neither is needed
// by exactly that classroom.
Subject subject(int id, const std::string& name, int hours, int major = 1, const std::string& grades = "7") {
    Subject s;
    s.id = id;
    s.name = name;
    s.hours = hours;
    s.major_id = major;
    s.applicable_grades = grades;
    return s;
}
Classroom classroom(int grade, int major) {
    Classroom c;
    // The id follows from grade and major, so two equal calls give the same id. The first case
    // below uses such a pair and still expects 2 * 4 = 8 hours, which means demand counts list
    // entries, not distinct ids.
    c.id = grade * 10 + major;
    c.grade_id = grade;
    c.major_id = major;
    return c;
}
Teacher person(int id, const std::string& days, int hours = 0, const std::string& mains = "") {
    Teacher t;
    t.id = id;
    t.first_name = "معلم";
    // The id doubles as last name, which makes teacher 1 appear as "معلم 1" in the expected
    // tooltips.
    t.last_name = std::to_string(id);
    t.available_days = days;
    t.available_hours = hours;
    t.main_subject_ids = mains;
    return t;
}
using Groups = std::optional<std::vector<TeacherSubject>>;
// An empty list is a successful read that found nothing. It differs from std::nullopt, which
// stands for a failed read, although the pane treats both alike.
Groups no_groups() { return std::vector<TeacherSubject>{}; }
Groups gs(std::vector<TeacherSubject> list) { return list; }
TeacherSubject group(const std::string& ids, int hours) {
    TeacherSubject g;
    g.subject_ids = ids;
    g.allocated_hours = hours;
    return g;
}

class SubjectPaneTest : public AnalysisPanesTest {
protected:
    // Fills the pane and returns eight strings: six cells, the tooltip of column 0 and the
    // background of column 4. With from_table the rows come from update_subject_allocation, which
    // can take unsaved days; otherwise populate_table builds them from the teachers set here.
    QStringList row_of(Pane& pane, const Fill& fill, int row = 0, bool from_table = false,
                       const std::optional<std::map<int, std::vector<int>>>& table_days = std::nullopt) {
        pane.classrooms = fill.classrooms;
        pane.subjects = fill.subjects;
        std::map<int, std::optional<std::vector<TeacherSubject>>> groups;
        std::vector<Teacher> teachers;
        for (const auto& p : fill.people) {
            teachers.push_back(p.teacher);
            groups[*p.teacher.id] = p.groups;
        }
        // The map is captured by copy, so the reader stays usable after this function returns and
        // the pane lives on. Asking for a teacher who is not in the fill throws from at().
        pane.group_reader = [groups](int id) { return groups.at(id); };
        if (from_table) {
            pane.update_subject_allocation(teachers, {}, table_days);
        } else {
            pane.teachers = teachers;
            pane.populate_table();
        }
        QStringList cells;
        // A missing row gives an empty list, so the caller's comparison fails instead of reading
        // through a null item.
        if (row >= pane.table->rowCount()) return cells;
        for (int c = 0; c < 6; ++c) cells << pane.table->item(row, c)->text();
        cells << pane.table->item(row, 0)->toolTip() << pane.table->item(row, 4)->background().color().name();
        return cells;
    }
};

TEST_F(SubjectPaneTest, DemandAndSupplyOfOneSubjectName) {
    const QString no_teacher =
        "بدون معلم مرتبط، از تخصیص درس به معلم اطمینان کنید، برای معلم روز کاری تعیین کنید.";
    const std::vector<Classroom> one = {classroom(7, 1)};
    struct Case {
        std::string name;
        Fill fill;
        QStringList expected;  // six cells, tooltip, gap colour
    };
    // A group's hours are split evenly over its ids, and a teacher's supply is capped at 6 hours
    // per day present. Ids "5,6,7" with 9 hours give subject 5 a share of 3; ten hours on one day
    // count as 6, so a need of 2 leaves a surplus of 4. Days "1,1" count as two, giving min(20,
    // 12) - 4 = 8. Official hours of a main subject count when there are no groups: min(24, 18) -
    // 20 = -2. The tooltip shows the share before the cap.
    const std::vector<Case> cases = {
        {"no capable teacher",
         {{subject(1, "ریاضی", 4)}, {classroom(7, 1), classroom(7, 1)}, {}},
         {"ریاضی", "8", "0", "0", "8 کسری", "❌ کمبود معلم", no_teacher, "#ffcdd2"}},
        {"no classroom needs it",
         {{subject(1, "ریاضی", 4, 2)}, one, {}},
         {"ریاضی", "0", "0", "0", "۰", "تراز", no_teacher, "#c8e6c9"}},
        {"grade and major of one classroom each",
         {{subject(1, "ریاضی", 4, 1, "7,8")},
          {classroom(7, 1), classroom(8, 1), classroom(9, 1), classroom(7, 2)},
          {}},
         {"ریاضی", "8", "0", "0", "8 کسری", "❌ کمبود معلم", no_teacher, "#ffcdd2"}},
        {"two subjects of one name, one group for both",
         {{subject(5, "علوم", 3), subject(9, "علوم", 3)}, one, {{person(1, "1,2"), gs({group("5,9", 6)})}}},
         {"علوم", "6", "1", "2", "۰", "تراز", "👤 معلم 1 | روزها: شنبه، یک\u200cشنبه | ابلاغ=6", "#c8e6c9"}},
        {"a third of a group",
         {{subject(5, "علوم", 3)}, one, {{person(1, "1"), gs({group("5,6,7", 9)})}}},
         {"علوم", "3", "1", "1", "۰", "تراز", "👤 معلم 1 | روزها: شنبه | ابلاغ=3", "#c8e6c9"}},
        {"capped by one day",
         {{subject(5, "علوم", 2)}, one, {{person(1, "1"), gs({group("5", 10)})}}},
         {"علوم", "2", "1", "1", "4 مازاد", "⚠️ ساعات مازاد",
          "👤 معلم 1 | روزها: شنبه | ابلاغ=10", "#fff9c4"}},
        {"no groups: main subjects with official hours",
         {{subject(5, "علوم", 20)}, one, {{person(1, "1,2,3", 24, "5"), no_groups()}}},
         {"علوم", "20", "1", "3", "2 کسری", "❌ کمبود معلم",
          "👤 معلم 1 | روزها: شنبه، یک\u200cشنبه، دوشنبه | ابلاغ=24", "#ffcdd2"}},
        {"a failed group read counts as no groups",
         {{subject(5, "علوم", 18)}, one, {{person(1, "1,2,3", 24, "5"), std::nullopt}}},
         {"علوم", "18", "1", "3", "۰", "تراز", "👤 معلم 1 | روزها: شنبه، یک\u200cشنبه، دوشنبه | ابلاغ=24",
          "#c8e6c9"}},
        {"groups that miss the name hide the main subject",
         {{subject(5, "علوم", 2)}, one, {{person(1, "1", 24, "5"), gs({group("6", 4)})}}},
         {"علوم", "2", "0", "0", "2 کسری", "❌ کمبود معلم", no_teacher, "#ffcdd2"}},
        {"no presence day, no zero-hour group",
         {{subject(5, "علوم", 2)},
          one,
          {{person(1, "", 24, "5"), gs({group("5", 4)})},
           {person(2, "0", 24, "5"), no_groups()},
           {person(3, "1"), gs({group("5", 0)})}}},
         {"علوم", "2", "0", "0", "2 کسری", "❌ کمبود معلم", no_teacher, "#ffcdd2"}},
        {"a repeated day counts twice",
         {{subject(5, "علوم", 4)}, one, {{person(1, "1,1"), gs({group("5", 20)})}}},
         {"علوم", "4", "1", "2", "8 مازاد", "⚠️ ساعات مازاد",
          "👤 معلم 1 | روزها: شنبه، شنبه | ابلاغ=20", "#fff9c4"}},
        {"a third over the need",
         {{subject(5, "علوم", 3), subject(6, "x", 0)}, one, {{person(1, "1"), gs({group("5,6,7", 10)})}}},
         {"علوم", "3", "1", "1", "0.33 مازاد", "⚠️ ساعات مازاد",
          "👤 معلم 1 | روزها: شنبه | ابلاغ=3.33", "#fff9c4"}},
        {"half a group short",
         {{subject(5, "علوم", 4)}, one, {{person(1, "1"), gs({group("5,6", 5)})}}},
         {"علوم", "4", "1", "1", "1.50 کسری", "❌ کمبود معلم", "👤 معلم 1 | روزها: شنبه | ابلاغ=2.50",
          "#ffcdd2"}},
        {"an empty name",
         {{subject(5, "", 2)}, one, {}},
         {"-", "2", "0", "0", "2 کسری", "❌ کمبود معلم", no_teacher, "#ffcdd2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pane pane(nullptr, 6);
        EXPECT_EQ(row_of(pane, c.fill), c.expected);
    }
}

TEST_F(SubjectPaneTest, RowsRunFromTheLargestShortageToTheLargestSurplus) {
    // Supply reaches subject 3 alone: its group brings 2 hours against no need. The group for
    // subject 2 has zero hours and so does not soften its shortage of 1.
    Fill fill{{subject(1, "ب", 5), subject(2, "الف", 1), subject(3, "ج", 0), subject(4, "د", 0),
               subject(5, "آ", 0)},
              {classroom(7, 1)},
              {{person(1, "1,2"), gs({group("3", 2), group("2", 0)})}}};
    Pane pane(nullptr, 6);
    row_of(pane, fill);
    QStringList order;
    for (int r = 0; r < pane.table->rowCount(); ++r) order << pane.table->item(r, 0)->text();
    // diff -5, -1, then the balanced ones by name, then +2.
    EXPECT_EQ(order, (QStringList{"ب", "الف", "آ", "د", "ج"}));
}

TEST_F(SubjectPaneTest, UnsavedTableTakesThePlaceOfStoredDays) {
    Fill fill{{subject(3, "ریاضی", 20)},
              {classroom(7, 1)},
              {{person(1, "1,2,3,4,5"), gs({group("3,4", 10)})},
               {person(2, "1,2"), no_groups()},
               {person(3, "1"), no_groups()}}};
    fill.people[1].teacher.main_subject_ids = "3";
    fill.people[1].teacher.available_hours = 20;
    fill.people[2].teacher.main_subject_ids = "3";
    fill.people[2].teacher.available_hours = 30;
    Pane pane(nullptr, 6);
    // Before the pane's own load nothing changes.
    pane.update_subject_allocation({}, {}, {});
    EXPECT_EQ(pane.table->rowCount(), 0);

    struct Case {
        std::string name;
        // Three states matter: no map, an empty map, and a map naming some teachers. The first two
        // fall back to stored days for everyone. In the third a teacher with an empty list is
        // absent, whereas one missing from the map keeps his stored days: 0 + min(20, 12) +
        // min(30, 6) = 18, which is 2 short of 20.
        std::optional<std::map<int, std::vector<int>>> days;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        // Stored days: 5 + min(20, 12) + min(30, 6) = 23.
        {"none given",
         std::nullopt,
         {"ریاضی", "20", "3", "8", "3 مازاد",
          "⚠️ مازاد به فرض تخصیص فقط این درس 3 ساعت"}},
        {"empty map",
         std::map<int, std::vector<int>>{},
         {"ریاضی", "20", "3", "8", "3 مازاد",
          "⚠️ مازاد به فرض تخصیص فقط این درس 3 ساعت"}},
        // Teacher 1 on no day, teacher 2 on days 3 and 1, teacher 3 stored.
        {"from the table",
         std::map<int, std::vector<int>>{{1, {}}, {2, {3, 1}}},
         {"ریاضی", "20", "2", "3", "2 کسری", "❌ کمبود 2 ساعت"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same pane serves all cases, so each call also has to replace the rows and days of
        // the one before.
        QStringList got = row_of(pane, fill, 0, true, c.days);
        ASSERT_EQ(got.size(), 8);
        EXPECT_EQ(got.mid(0, 6), c.expected);
    }
    // Still the result of the last case: the days appear in the order of the map, 3 before 1, and
    // are not sorted.
    EXPECT_TRUE(pane.table->item(0, 0)->toolTip().startsWith("👤 معلم 2 | روزها: دوشنبه، شنبه | ابلاغ=20"));

    // A shortage of 2.5 and an empty name, as the live analysis words them.
    Fill half{{subject(5, "", 4)}, {classroom(7, 1)}, {{person(1, "1"), gs({group("5,6", 3)})}}};
    // Half of the 3 group hours is 1.5, which is 2.5 short of 4. This path leaves the empty name
    // empty, where populate_table writes "-".
    EXPECT_EQ(row_of(pane, half, 0, true).mid(0, 6),
              (QStringList{"", "4", "1", "1", "2.50 کسری", "❌ کمبود 2.50 ساعت"}));
}

}  // namespace
}  // namespace tavirel
