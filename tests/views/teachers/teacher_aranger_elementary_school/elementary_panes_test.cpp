/*
 * Checks the two side panes of the elementary arrangement dialog: one compares the hours each
 * subject needs with what its capable teachers can give, the other tracks each teacher's remaining
 * hours. The subject pane is fed by assigning its lists directly, so expected figures follow from
 * the helpers below and the hours per day given to the constructor. The teacher pane reads rows
 * stored through the fixture and writes edited hours back. Table cells, colours and tooltips are
 * read as the user would see them, so changing a column's position breaks these tests.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "views/teachers/teacher_aranger_elementary_school/subject_analysis_widget.h"
#include "views/teachers/teacher_aranger_elementary_school/teacher_analysis_widget.h"
#include "views/teachers/teachers_fixture.h"

namespace tavirel::elementary {
namespace {

using Pane = SubjectAnalysisWidget;

class ElementaryPanesTest : public testing::TeachersFixture {};

// The loose readers never fail: text that is not a whole number gives the fallback, and unusable
// list entries are dropped while the rest are kept.
TEST_F(ElementaryPanesTest, NumbersAndIdListsInEveryDigitScript) {
    struct IntCase {
        QString text;
        int fallback, expected;
    };
    // Surrounding blanks, a sign, and Persian or Arabic digits are accepted. "7.5" is not rounded
    // and "1 2" is not joined: both give the fallback 9, which differs from any number in the
    // text.
    for (const IntCase& c :
         {IntCase{" 12 ", 0, 12}, IntCase{"-3", 0, -3}, IntCase{"+4", 0, 4}, IntCase{"۱۲", 0, 12},
          IntCase{"٣٤", 0, 34}, IntCase{"7.5", 9, 9}, IntCase{"", 9, 9}, IntCase{"abc", 9, 9},
          IntCase{"1 2", 9, 9}, IntCase{"-", 9, 9}})
        EXPECT_EQ(Pane::_safe_int(c.text, c.fallback), c.expected) << c.text.toStdString();
    EXPECT_EQ(Pane::_safe_int(std::optional<int>{}), 0);
    EXPECT_EQ(Pane::_safe_int(std::optional<int>{}, 5), 5);
    // Numbers, unlike text, lose their fraction toward zero, so -7.9 gives -7 and not -8.
    EXPECT_EQ(Pane::_safe_int(7.9), 7);
    EXPECT_EQ(Pane::_safe_int(-7.9), -7);

    struct IdsCase {
        std::optional<std::string> csv;
        std::set<int> ids;
        std::vector<int> days;
    };
    // The same text is read twice. Ids form a set, while days keep their order and duplicates: "3,
    // 5,,x,5, 12 " gives {3, 5, 12} but the days 3, 5, 5, 12. Negative entries and "3 5" without a
    // comma give nothing in either.
    const IdsCase cases[] = {
        {std::nullopt, {}, {}},
        {"", {}, {}},
        {"3, 5,,x,5, 12 ", {3, 5, 12}, {3, 5, 5, 12}},
        {"-3", {}, {}},
        {"3 5", {}, {}},
        {"۳,۱,٣", {1, 3}, {3, 1, 3}},
        {" 2 ,x", {2}, {2}},
        // How the store writes "no day at all": never a day.
        {"0", {0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv.value_or("<none>"));
        EXPECT_EQ(Pane::_parse_ids(c.csv), c.ids);
        EXPECT_EQ(Pane::_parse_days(c.csv), c.days);
    }
}

// Builds a subject in memory only. Absent hours and absent grades can be passed as such, because
// the pane has to cope with both.
Subject subject(int id, const std::string& name, std::optional<int> hours, std::optional<int> major,
                const std::optional<std::string>& grades) {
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
    // Grade and major together make the id, so classroom(2, 4) is 24 and classroom(2, 5) is 25.
    // Ids stay distinct while the major is below 10.
    c.id = grade * 10 + major;
    c.grade_id = grade;
    c.major_id = major;
    return c;
}
// The last name is the id as text, which lets tooltips be matched to a teacher. The default main
// subject "5" matters only to tests that select teachers by subject.
Teacher person(int id, const std::optional<std::string>& days, std::optional<int> hours,
               const std::optional<std::string>& mains = "5") {
    Teacher t;
    t.id = id;
    t.first_name = "معلم";
    t.last_name = std::to_string(id);
    t.available_days = days;
    t.available_hours = hours;
    t.main_subject_ids = mains;
    return t;
}

TEST_F(ElementaryPanesTest, NeededHoursByNameCapableTeachersAndCapacity) {
    Pane pane(nullptr, 5);
    // Major 4 has one class in each of grades 1, 2 and 3, and major 5 has one in grade 2. The
    // needed hours below are multiplied by these classes.
    pane.classrooms =
        std::vector<Classroom>{classroom(2, 4), classroom(3, 4), classroom(1, 4), classroom(2, 5)};
    // Subjects sharing a name are summed: 3 hours for grades 2 and 3 make 6, and 2 hours for grade
    // 1 make 2, together 8. A subject without grades or with major 0 is left out entirely. One
    // whose major has no class, or whose hours are absent, stays in the result with 0.
    pane.subjects = std::vector<Subject>{
        subject(1, "ریاضی", 3, 4, "2,3"), subject(2, "ریاضی", 2, 4, "1"),
        subject(3, "هنر", 2, 4, ""),      subject(4, "ورزش", 2, 0, "1"),
        subject(5, "قرآن", 2, 7, "1"),    subject(6, "علوم", std::nullopt, 4, "2, 3 ,x"),
    };
    using Needed = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(pane._compute_needed_hours_by_name(), (Needed{{"ریاضی", 8}, {"قرآن", 0}, {"علوم", 0}}));
    // The index by name has wider coverage than the needed hours: the subject without grades is
    // still found here, though it was left out above.
    const auto ids = pane._subject_ids_by_name();
    EXPECT_EQ(ids.at("هنر"), std::set<int>{3});
    EXPECT_EQ(ids.at("ریاضی"), (std::set<int>{1, 2}));

    // Only teacher 1 has both a shared subject (9) and a stored day. Teacher 2 shares 9 but has no
    // day, and the other two have no readable subject; one match out of {9, 12} is enough.
    pane.teachers = std::vector<Teacher>{person(1, "1,3", 10, "5,9"), person(2, "", 10, "5,9"),
                                         person(3, "1", 10, ""), person(4, "1", 10, "x")};
    const auto capable = pane._capable_teachers_for_ids({9, 12});
    ASSERT_EQ(capable.size(), 1u);
    EXPECT_EQ(capable[0].id, 1);

    struct Cap {
        std::vector<Teacher> list;
        int hours;
    };
    // Capacity is the smaller of official hours and days times 5: three days cap 20 hours at 15,
    // while 10 hours stay 10. Absent hours or no days count as 0. A day listed twice counts twice,
    // so "1,1" gives 10 rather than 5.
    const Cap caps[] = {
        {{person(1, "1,2,3", 20)}, 15},
        {{person(1, "1,2,3", 10)}, 10},
        {{person(1, "1,2,3", std::nullopt)}, 0},
        {{person(1, "", 20)}, 0},
        {{person(1, "1,1", 20)}, 10},
        {{}, 0},
    };
    for (const auto& c : caps) EXPECT_EQ(pane._total_capacity_hours(c.list), c.hours);
}

TEST_F(ElementaryPanesTest, SubjectRowsFromStoredDaysAndFromTheUnsavedTable) {
    add_classroom("اول", 1, 1);
    const int math = add_subject("ریاضی", 1, 10, "1");
    Pane pane(nullptr, 6);
    pane.classrooms = std::vector<Classroom>{classroom(1, 1)};
    // The in-memory subject carries the id of the stored one, and that id is also the teachers'
    // main subject. With one class the need is 10 hours.
    pane.subjects = std::vector<Subject>{subject(math, "ریاضی", 10, 1, "1")};
    const std::string mains = std::to_string(math);
    // 4 official hours over one day, 20 over two days capped at 12; the
    // third has no stored day.
    std::vector<Teacher> list = {person(1, "1", 4, mains), person(2, "1,2", 20, mains),
                                 person(3, "", 20, mains)};
    pane.teachers = list;
    // Reads the first row afresh at each call, since the table is refilled between checks. The
    // background of column 4 is appended as a seventh value, so text and colour are compared
    // together.
    auto row = [&] {
        QStringList cells;
        for (int c = 0; c < 6; ++c) cells << pane.table->item(0, c)->text();
        cells << pane.table->item(0, 4)->background().color().name();
        return cells;
    };
    pane.populate_table();
    // Two teachers count, with three days between them. They can give 4 + 12 = 16 hours against 10
    // needed, hence a surplus of 6.
    EXPECT_EQ(row(), (QStringList{"ریاضی", "10", "2", "3", "6", "⚠️ ساعات مازاد احتمالی",
                                  "#fff9c4"}));
    EXPECT_TRUE(pane.table->item(0, 0)->toolTip().startsWith("👤 معلم 1 | ساعات مجاز: 4 | روزها: شنبه\n"));

    // The table moves teacher 2 to no day and teacher 3 to one: he counts now.
    pane.update_subject_allocation(list, {}, std::map<int, std::vector<int>>{{1, {1}}, {2, {}}, {3, {3}}});
    // With an allocation map, teachers count even without a day, so there are three of them but
    // only two days. Hours are 4 + 0 + 6 = 10, exactly the need, which turns the row green with no
    // message.
    EXPECT_EQ(row(), (QStringList{"ریاضی", "10", "3", "2", "0", "", "#c8e6c9"}));
    EXPECT_TRUE(pane.table->item(0, 0)->toolTip().contains("👤 معلم 2 | ساعات مجاز: 20 | روزها: -"));

    // Teachers absent from the map fall back to their stored days: teacher 2 has his two again and
    // teacher 3 has none. That makes 4 + 12 + 0 = 16 hours, again 6 over, but the wording differs
    // from that of the plain fill.
    pane.update_subject_allocation(list, {}, std::map<int, std::vector<int>>{{1, {1}}});
    EXPECT_EQ(row(), (QStringList{"ریاضی", "10", "3", "3", "6",
                                  "⚠️ مازاد به فرض تخصیص فقط این درس 6 ساعت",
                                  "#fff9c4"}));
    // No map at all means stored days for everyone. One teacher with 4 hours against 10 needed
    // leaves -6, shown in red.
    pane.update_subject_allocation({person(1, "1", 4, mains)}, {}, std::nullopt);
    EXPECT_EQ(row(), (QStringList{"ریاضی", "10", "1", "1", "-6", "❌ کمبود 6 ساعت", "#ffcdd2"}));
}

TEST_F(ElementaryPanesTest, SubjectRowsByShortageThenByCodeOrder) {
    Pane pane(nullptr, 6);
    pane.classrooms = std::vector<Classroom>{classroom(1, 1)};
    // Without teachers the balance of each subject is minus its hours: -2, 0, 0, -6 and 0. The
    // largest shortage comes first, and the three ties at 0 fall back to the name's character
    // codes.
    pane.subjects = std::vector<Subject>{subject(1, "الف", 2, 1, "1"), subject(2, "ک", 0, 1, "1"),
                                         subject(3, "ل", 0, 1, "1"), subject(4, "ب", 6, 1, "1"),
                                         subject(5, "", 0, 1, "1")};
    pane.teachers = std::vector<Teacher>{};
    pane.populate_table();
    QStringList order;
    for (int r = 0; r < pane.table->rowCount(); ++r) order << pane.table->item(r, 0)->text();
    // "-" is the empty name; ل (U+0644) sorts before ک (U+06A9).
    EXPECT_EQ(order, (QStringList{"ب", "الف", "-", "ل", "ک"}));
    EXPECT_EQ(pane.table->item(0, 0)->toolTip(), "بدون معلم مرتبط");
}

TEST_F(ElementaryPanesTest, TeacherPaneRemainingHoursFollowTheSpinBoxes) {
    const int a = add_teacher("علی", "احمدی", "0912", "1", 20);
    // 55 is above what the pane allows, so the row opens with 50. That correction alone does not
    // count as an edit, which is why changed_hours is still empty below.
    const int b = add_teacher("رضا", "بهرامی", "0913", "1", 55);
    TeacherAnalysisWidget pane(nullptr, 6);
    ASSERT_EQ(pane.table->rowCount(), 2);
    EXPECT_EQ(pane.official_hours_at(1), 50);
    EXPECT_EQ(pane.table->item(1, 3)->text(), "50");
    EXPECT_TRUE(pane.changed_hours.empty());

    auto* spin = qobject_cast<QSpinBox*>(pane.table->cellWidget(0, 1));
    struct Case {
        int official;
        QString text, colour;
    };
    // Remaining hours are official hours minus days times 6, so three days use 18. Teacher b is
    // not in the map and shows 0 days.
    pane.update_days_allocation({{a, 3}});
    EXPECT_EQ(pane.table->item(1, 2)->text(), "0");
    // 20, 18 and 12 official hours leave 2, 0 and -6. The spin box already holds 20, so the first
    // step checks what update_days_allocation wrote, and the other two check the reaction to a
    // change.
    for (const Case& c : {Case{20, "2", "#fff9c4"}, Case{18, "0", "#c8e6c9"}, Case{12, "-6", "#ffcdd2"}}) {
        spin->setValue(c.official);
        EXPECT_EQ(pane.table->item(0, 3)->text(), c.text);
        EXPECT_EQ(pane.table->item(0, 3)->background().color().name(), c.colour);
    }
    // Two edits of the same teacher leave one entry with the last value, so a save writes each
    // teacher once.
    EXPECT_EQ(pane.changed_hours, (std::vector<std::pair<int, int>>{{a, 12}}));

    QSignalSpy hovered(&pane, &TeacherAnalysisWidget::teacher_hovered);
    // Both calls announce the teacher of the row, whichever column the pointer is in.
    pane.on_cell_hovered(1, 0);
    pane.on_cell_hovered(1, 3);
    ASSERT_EQ(hovered.count(), 2);
    EXPECT_EQ(hovered.at(1).at(0).toInt(), b);
}

TEST_F(ElementaryPanesTest, HoursSaveStoresAllOrNothingAndIsConfirmedAlsoWithoutChanges) {
    const int a = add_teacher("علی", "احمدی", "0912", "1", 20);
    const int b = add_teacher("رضا", "بهرامی", "0913", "1", 20);
    TeacherAnalysisWidget pane(nullptr, 6);
    QSignalSpy changed(&pane, &TeacherAnalysisWidget::data_changed);
    auto hours_of = [](int id) { return text("SELECT available_hours FROM Teachers WHERE id = ?", {id}); };

    // Nothing to write: the save is confirmed and announced all the same.
    pane.save_changes();
    EXPECT_EQ(AlertDialog::answers().shown.value(0), "تغییرات ساعات اعمال شد.");
    EXPECT_EQ(changed.count(), 1);

    qobject_cast<QSpinBox*>(pane.table->cellWidget(0, 1))->setValue(10);
    qobject_cast<QSpinBox*>(pane.table->cellWidget(1, 1))->setValue(12);
    // The trigger stops only the update of teacher b. In SQLite, ABORT undoes just the failing
    // statement, so a write already made for a must be undone by the save itself for the check on
    // a to hold.
    sql("CREATE TRIGGER no_b BEFORE UPDATE ON Teachers WHEN NEW.id = " + std::to_string(b) +
        " BEGIN SELECT RAISE(ABORT, 'locked'); END");
    pane.save_changes();
    // The alert says that nothing was stored but keeps the database's own wording out.
    EXPECT_TRUE(AlertDialog::answers().shown.value(1).contains("ذخیره نشد"));
    EXPECT_FALSE(AlertDialog::answers().shown.value(1).contains("locked"));
    EXPECT_EQ(hours_of(a), "20");
    // The pending edits survive the failure, so the second save can write them without the user
    // entering them again.
    EXPECT_EQ(pane.changed_hours.size(), 2u);
    EXPECT_EQ(changed.count(), 1);

    sql("DROP TRIGGER no_b");
    pane.save_changes();
    EXPECT_EQ(AlertDialog::answers().shown.value(2), "تغییرات ساعات اعمال شد.");
    EXPECT_EQ(hours_of(a), "10");
    EXPECT_EQ(hours_of(b), "12");
    EXPECT_TRUE(pane.changed_hours.empty());
    EXPECT_EQ(changed.count(), 2);
}

}  // namespace
}  // namespace tavirel::elementary
