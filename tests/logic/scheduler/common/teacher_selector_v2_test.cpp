/*
 * Pins down how the teacher selector turns stored records into metadata and hour budgets, charges
 * those budgets, and picks candidates for a subject in a period. Rows are stored before a selector
 * is built, because metadata and budgets are read when it is created and keep their values when
 * rows change afterwards. Budgets then move only in memory, through single charges or a pass over
 * the planned patterns, until a rebuild takes them from storage again. Candidates come from a
 * static ranking first and are then filtered by day, closed periods, stored lessons and patterns,
 * so a test that asks for teachers depends on both stages.
 */
#include "logic/scheduler/common/teacher_selector_v2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "logic/scheduler/common/solver_fixture.h"

namespace tavirel::testing {
namespace {

using scheduler::CandidateEntry;
using scheduler::GroupHours;
using scheduler::Pattern;
using scheduler::Patterns;
using scheduler::PeriodEntry;
using scheduler::TeacherSelectorV2;

// Six periods a day, five days; one class of grade 7.
class SolverTeacherSelectorTest : public SolverFixture {
protected:
    // The 6 given to add_school is the period count a selector falls back on when it is built
    // without one, so full-length flags and patterns here have six entries.
    void SetUp() override {
        SolverFixture::SetUp();
        add_school(2, 6);
        cls = add_classroom("الف", 7);
    }
    // Each call reads the database afresh and starts with uncharged budgets, so two selectors in
    // one test share no in-memory state.
    std::unique_ptr<TeacherSelectorV2> selector(std::optional<int> num_slots = std::nullopt) {
        return std::make_unique<TeacherSelectorV2>(view_models(), num_slots);
    }
    // Keeps the order of the list, so comparing the result checks the ranking as well as the
    // membership.
    static std::vector<int> ids(const std::vector<CandidateEntry>& list) {
        std::vector<int> out;
        for (const auto& e : list) out.push_back(*e.teacher.id);
        return out;
    }
    // A pattern of one class with `entry` at period index `s` of day 1.
    static Patterns one_entry(int classroom_id, int s, PeriodEntry entry) {
        // Days are keys from 1 to 5, while periods are vector indexes from 0: index 4 stands for
        // period 5. An entry lists the first half's subject and teacher, then the second half's.
        Pattern p;
        for (int d = 1; d <= 5; ++d) p[d] = std::vector<scheduler::PeriodSlot>(6);
        p[1][static_cast<std::size_t>(s)] = entry;
        Patterns out;
        out.insert_or_assign(classroom_id, p);
        return out;
    }

    int cls = 0;
};

// Flags beyond the sixth are dropped and missing ones are open. In a comma list a number other
// than 0 opens the period, and one piece that is not a number, even an empty last one, voids the
// whole text: "1,x,0" closes nothing. Without commas, "101" and "1-0-1" give the same flags as
// "1,0,1".
TEST_F(SolverTeacherSelectorTest, StoredAvailabilityTextsBecomeOneFlagPerPeriod) {
    const std::vector<bool> T6(6, true);
    const struct {
        std::optional<std::string> text;
        std::vector<bool> flags;
    } cases[] = {
        {"1,0,1,1,0,1", {true, false, true, true, false, true}},
        {"1,0", {true, false, true, true, true, true}},
        {"1,0,1,1,0,1,0,0", {true, false, true, true, false, true}},
        {"101", {true, false, true, true, true, true}},
        {"1-0-1", {true, false, true, true, true, true}},
        {"1 ,0, 1", {true, false, true, true, true, true}},
        {"2,0,3", {true, false, true, true, true, true}},
        {"", T6},
        {std::nullopt, T6},
        {"1,x,0", T6},
        {"1,0,", T6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(absent)"));
        EXPECT_EQ(TeacherSelectorV2::_parse_available_slots(c.text, 6), c.flags);
    }
}

TEST_F(SolverTeacherSelectorTest, TeacherMetadataIsReadOnceFromTheStoredRecords) {
    // The main subjects mix a space and a word on purpose: the space is ignored and the word
    // dropped, leaving 1 and 2.
    const int none = add_teacher("الف", "بی روز", "1, 2,x", "");
    const int two = add_teacher("ب", "دو روز", "", "1,3");
    const int three = add_teacher("ج", "سه روز", "", "1,2,3");
    // Day 2 is not among this teacher's days 1 and 3, yet the row must still show up in his
    // restrictions.
    add_availability(two, 2, "1,0");
    auto s = selector();
    EXPECT_EQ(s->num_slots, 6);
    EXPECT_EQ(selector(0)->num_slots, 6) << "0 counts as not given";
    EXPECT_EQ(selector(4)->num_slots, 4);

    // No days and two days both score 2, three days score 1: teachers with few days are favoured
    // in the ranking.
    EXPECT_EQ(s->meta(none)->days_score, 2);
    EXPECT_TRUE(s->meta(none)->available_days.empty());
    EXPECT_EQ(s->meta(none)->main_subject_ids, (std::set<int>{1, 2}));
    EXPECT_EQ(s->meta(two)->days_score, 2);
    EXPECT_EQ(s->meta(three)->days_score, 1);
    const auto& restrictions = s->meta(two)->slot_restrictions;
    // A day without an availability row gets no entry, rather than six open flags.
    ASSERT_EQ(restrictions.size(), 1u);
    EXPECT_EQ(restrictions.at(2), (std::vector<bool>{true, false, true, true, true, true}));

    // Read once: later changes reach neither the metadata nor the candidates.
    sql("UPDATE Teachers SET available_days = '4'");
    EXPECT_EQ(s->meta(three)->available_days, (std::set<int>{1, 2, 3}));
}

TEST_F(SolverTeacherSelectorTest, BudgetsAreTheAllocationsLessTheStoredHalvesNeverBelowZero) {
    const int s1 = add_subject("ریاضی", 4, "7");
    const int s2 = add_subject("علوم", 4, "7");
    const int s3 = add_subject("هنر", 2, "7");
    const int t1 = add_teacher("الف", "یک", "");
    const int t2 = add_teacher("ب", "دو", "");
    const int t3 = add_teacher("ج", "سه", "", "1,2,3,4,5", 40, "1", "7, 9");
    const int t4 = add_teacher("د", "چهار", "", "1,2,3,4,5", 40, "1", "17");
    add_group(t1, std::to_string(s1), 4);
    // The digit 3 occurs twice in this text, but no item equals 3, so matching by substring
    // instead of by item would charge the wrong group.
    add_group(t1, "13,23", 10);
    add_group(t2, std::to_string(s2), 6);
    set_cell(cls, 1, 1, s1, s1, t1, t1);                  // whole period: 2
    set_cell(cls, 1, 2, s1, s2, t1, t2);                  // split: 1 each
    set_cell(cls, 1, 3, s1, std::nullopt);                // no teacher
    set_cell(cls, 1, 4, std::nullopt, std::nullopt, t1);  // no subject
    set_cell(cls, 1, 5, s3, std::nullopt, t1);            // subject 3 is no item of "13,23"
    set_cell(cls, 2, 1, s1, s1, t1, t1);
    set_cell(cls, 2, 2, s1, s1, t1, t1);  // 7 halves of a 4-hour group

    // The "13,23" trap works only if this subject's id is exactly 3.
    ASSERT_EQ(s3, 3);
    auto s = selector();
    const auto summary = s->get_teachers_assignment_summary_v2();
    ASSERT_EQ(summary.size(), 4u);
    const auto& one =
        *std::find_if(summary.begin(), summary.end(), [&](const auto& e) { return e.teacher.id == t1; });
    // The total is 2 + 1 + 2 + 2 = 7. The halves without a teacher, without a subject or outside
    // his groups add nothing.
    EXPECT_EQ(one.assigned_hours, (GroupHours{{std::to_string(s1), 7}}));
    EXPECT_EQ(one.allocated_hours, (GroupHours{{std::to_string(s1), 4}, {"13,23", 10}}));
    // 4 - 7 would be -3, which is stored as 0, and the excess is not taken from the other group.
    EXPECT_EQ(one.remaining_hours, (GroupHours{{std::to_string(s1), 0}, {"13,23", 10}}));

    EXPECT_EQ(s->teacher_hours_cache.at(t1), (GroupHours{{std::to_string(s1), 0}, {"13,23", 10}}));
    EXPECT_EQ(s->teacher_hours_cache.at(t2), (GroupHours{{std::to_string(s2), 5}}));
    // A teacher without groups still has an entry, an empty one; without it the lookup would
    // throw.
    EXPECT_TRUE(s->teacher_hours_cache.at(t3).empty());
    EXPECT_EQ(s->_get_remaining_hours_for_subject(t3, s1), 0);
    EXPECT_EQ(s->_get_remaining_hours_for_subject(t2, s2), 5);
    EXPECT_EQ(s->_get_remaining_hours_for_subject(t1, s3), 0);

    // Grade 7 leaves out the teacher barred from "7, 9", not the one of "17".
    std::vector<int> listed;
    for (const auto& e : s->get_teachers_assignment_summary_v2(7)) listed.push_back(*e.teacher.id);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), t3), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), t4), 1);
    // Grade 0 acts like no grade, so the barred teacher is listed again and all four return.
    EXPECT_EQ(s->get_teachers_assignment_summary_v2(0).size(), 4u);
}

TEST_F(SolverTeacherSelectorTest, ChargingFindsTheFirstGroupThatHoldsTheSubject) {
    const int s1 = add_subject("ریاضی", 4, "7");
    const int s2 = add_subject("علوم", 4, "7");
    const int s3 = add_subject("هنر", 2, "7");
    const int t = add_teacher("الف", "یک", "");
    const std::string g1 = std::to_string(s1);
    const std::string g12 = std::to_string(s1) + "," + std::to_string(s2);
    add_group(t, g1, 5);
    add_group(t, g12, 5);
    auto s = selector();
    // Both groups hold this subject; the one stored first wins, so the wider group is used only
    // for the second subject.
    EXPECT_EQ(s->_find_group_for_subject(t, s1), g1);
    EXPECT_EQ(s->_find_group_for_subject(t, s2), g12);
    EXPECT_EQ(s->_find_group_for_subject(std::nullopt, s2), std::nullopt);

    s->update_teacher_hours(t, 3, s1);
    EXPECT_EQ(s->teacher_hours_cache.at(t), (GroupHours{{g1, 2}, {g12, 5}}));
    // Only 2 hours are left for a charge of 3. The missing hour is not moved to the second group,
    // which still has 5 before the next charge.
    s->update_teacher_hours(t, 3, s1);
    EXPECT_EQ(s->teacher_hours_cache.at(t).at(g1), 0) << "never below 0";
    s->update_teacher_hours(t, 1, s2);
    EXPECT_EQ(s->teacher_hours_cache.at(t).at(g12), 4);
    // This subject is in none of his groups, so the charge changes nothing and does not throw.
    s->update_teacher_hours(t, 1, s3);
    EXPECT_EQ(s->teacher_hours_cache.at(t), (GroupHours{{g1, 0}, {g12, 4}}));

    // Added after the selector was built, so his group is in storage but he has no budget entry,
    // and charging him throws.
    const int later = add_teacher("ب", "دیر", "");
    add_group(later, g1, 4);
    EXPECT_THROW(s->update_teacher_hours(later, 1, s1), std::out_of_range);

    EXPECT_EQ(s->_get_subject_ids_for_group(t, g12), (std::vector<int>{s1, s2}));
    EXPECT_TRUE(s->_get_subject_ids_for_group(t, "99").empty());
    EXPECT_TRUE(s->_get_subject_ids_for_group(later, g1).empty()) << "not in the budgets";

    // Passing false rebuilds the budgets from stored rows alone; the charges above were made only
    // in memory.
    s->update_teacher_hours_cache(false);
    EXPECT_EQ(s->teacher_hours_cache.at(t), (GroupHours{{g1, 5}, {g12, 5}})) << "charges discarded";

    // A snapshot holds the groups it has read until it ends.
    {
        TeacherSelectorV2::StorageSnapshot snapshot(*s);
        // This first lookup makes the snapshot read the teacher's groups; the row added next must
        // then stay unseen until the block ends.
        EXPECT_EQ(s->_find_group_for_subject(t, s3), std::nullopt);
        add_group(t, std::to_string(s3), 2);
        EXPECT_EQ(s->_find_group_for_subject(t, s3), std::nullopt);
    }
    EXPECT_EQ(s->_find_group_for_subject(t, s3), std::to_string(s3));
}

TEST_F(SolverTeacherSelectorTest, PatternsChargeTheHalvesTheirTeachersHold) {
    const int sa = add_subject("ریاضی", 4, "7");
    const int sb = add_subject("علوم", 4, "7");
    const int t9 = add_teacher("الف", "نه", "");
    const int t4 = add_teacher("ب", "چهار", "");
    const std::string ga = std::to_string(sa), gb = std::to_string(sb);
    add_group(t9, ga, 10);
    add_group(t9, gb, 10);
    add_group(t4, gb, 10);
    const struct {
        PeriodEntry entry;
        // Hours expected to be left, out of 10 each: the first teacher's two groups, then the
        // second teacher's only group.
        int t9_a, t9_b, t4_b;
    } cases[] = {
        {{sa, t9, sb, t9}, 8, 10, 10},  // both halves his: 2 to the first half's group
        {{sa, t9, std::nullopt, std::nullopt}, 9, 10, 10},
        {{sa, t9, sb, t4}, 9, 10, 9},
        {{std::nullopt, std::nullopt, sb, t4}, 10, 10, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.t9_a) + "/" + std::to_string(c.t4_b));
        auto s = selector();
        s->patterns = std::make_shared<Patterns>(one_entry(cls, 0, c.entry));
        s->update_teacher_hours_cache(true);
        EXPECT_EQ(s->teacher_hours_cache.at(t9), (GroupHours{{ga, c.t9_a}, {gb, c.t9_b}}));
        EXPECT_EQ(s->teacher_hours_cache.at(t4), (GroupHours{{gb, c.t4_b}}));
        s->update_teacher_hours_cache(true);
        // A second pass with true subtracts from the current budgets instead of starting over. In
        // the first case 10 falls to 8 and then to 6.
        EXPECT_EQ(s->teacher_hours_cache.at(t9).at(ga), 10 - 2 * (10 - c.t9_a)) << "charged again";
        // False ignores the patterns even though they are still set, so the budget returns to 10.
        s->update_teacher_hours_cache(false);
        EXPECT_EQ(s->teacher_hours_cache.at(t9).at(ga), 10);
    }
}

TEST_F(SolverTeacherSelectorTest, SpecialisedSubjectsGoToMainSubjectTeachersAndWhenForcedToPriorityMajors) {
    const int physics = add_subject_full("فیزیک", 4, "7", true, "2");
    const int absent = add_teacher("الف", "غایب", std::to_string(physics), "2,3");
    const int major = add_teacher("ب", "رشته", "", "1,2,3,4,5", 40, "2");
    const int other = add_teacher("ج", "دیگر", "", "1,2,3,4,5", 40, "1");
    for (int t : {absent, major, other}) add_group(t, std::to_string(physics), 6);
    auto s = selector();
    // The local variable hides the fixture method of the same name, so this-> is required.
    const Subject subject = this->subject(physics);
    // Unforced, only main-subject teachers count for a specialised subject. The one here is away
    // on day 1, so the list is empty although the priority-major teacher is free.
    EXPECT_TRUE(s->get_available_teachers(subject, 1, 1, classroom(cls)).empty());
    EXPECT_EQ(ids(s->get_available_teachers(subject, 2, 1, classroom(cls))), (std::vector<int>{absent}));
    // Forcing adds the teacher whose major 2 is in the subject's priorities; the one with major 1
    // stays out despite having hours.
    EXPECT_EQ(ids(s->get_available_teachers(subject, 1, 1, cls, true)), (std::vector<int>{major}));
    EXPECT_EQ(ids(s->get_available_teachers(subject, 2, 1, cls, true)), (std::vector<int>{absent, major}));
}

TEST_F(SolverTeacherSelectorTest, CandidatesAreRankedByStaticScoreAndHoursLeftAndCutToThree) {
    const int math = add_subject_full("ریاضی", 4, "7", false, "2");
    // main subject, four days, 6 hours: 10 + 1 + 3 = 14
    const int main4 = add_teacher("الف", "اصلی", std::to_string(math), "1,2,3,4");
    // priority major, two days, 3 hours: 5 + 2 + 1.5 = 8.5
    const int major2 = add_teacher("ب", "رشته", "", "1,2", 40, "2");
    // neither, two days, 8 hours: 0 + 2 + 4 = 6
    const int plain = add_teacher("ج", "ساده", "", "1,2", 40, "1");
    // neither, five days, 2 hours: 0 + 1 + 1 = 2
    const int last = add_teacher("د", "آخر", "", "1,2,3,4,5", 40, "1");
    add_group(main4, std::to_string(math), 6);
    add_group(major2, std::to_string(math), 3);
    add_group(plain, std::to_string(math), 8);
    add_group(last, std::to_string(math), 2);
    auto s = selector();
    // The score is 10 for a main subject or 5 for a priority major, plus the days score, plus half
    // the hours left.
    const auto list = s->get_available_teachers(subject(math), 1, 1, cls, true);
    EXPECT_EQ(ids(list), (std::vector<int>{main4, major2, plain})) << "three at most, forced too";
    EXPECT_DOUBLE_EQ(list[0].score, 14);
    EXPECT_DOUBLE_EQ(list[1].score, 8.5);
    EXPECT_DOUBLE_EQ(list[2].score, 6);
    // Two of the top three are away on day 3, so the fourth moves up: the cut to three comes after
    // the day check.
    EXPECT_EQ(ids(s->get_available_teachers(subject(math), 3, 1, cls)), (std::vector<int>{main4, last}));
}

TEST_F(SolverTeacherSelectorTest, OnlyTheTenBestStaticCandidatesAreEverConsidered) {
    const int math = add_subject("ریاضی", 4, "7");
    const int other = add_classroom("ب", 7);
    // Ten main-subject teachers, each holding a half of period 1 of day 1
    // somewhere; the eleventh teacher is free then but ranks below them.
    std::vector<int> mains;
    for (int i = 0; i < 10; ++i) mains.push_back(add_subject_teacher("اصلی" + std::to_string(i), math, 4));
    // Each row fills both halves with two teachers, so five rows for the same class and period
    // keep all ten busy.
    for (int i = 0; i < 10; i += 2)
        insert(
            "INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, subject_id_2, teacher_id_1, "
            "teacher_id_2) VALUES (1, 1, ?, ?, ?, ?, ?)",
            {other, math, math, mains[static_cast<std::size_t>(i)], mains[static_cast<std::size_t>(i + 1)]});
    const int eleventh = add_teacher("ی", "یازدهم", "");
    add_group(eleventh, std::to_string(math), 4);
    auto s = selector();
    // The eleventh teacher is free, yet the list is empty: the shortlist of ten is cut before
    // anyone is checked for being busy.
    EXPECT_TRUE(s->get_available_teachers(subject(math), 1, 1, cls).empty());
    EXPECT_EQ(s->get_available_teachers(subject(math), 1, 2, cls).size(), 3u);
    EXPECT_EQ(s->_get_static_candidates_for_subject(subject(math), 1, classroom(cls), false).size(), 10u);
}

TEST_F(SolverTeacherSelectorTest, ClassRulesAreRememberedPerClass) {
    const int math = add_subject("ریاضی", 4, "7");
    const int b = add_classroom("ب", 7);
    const int limited = add_subject_teacher("محدود", math, 8);
    sql("UPDATE Teachers SET limited_to_classrooms = ? WHERE id = ?", {std::to_string(cls), limited});
    // One selector answers for both classes, so a result remembered by subject alone would wrongly
    // give the second class the first one's teacher.
    auto s = selector();
    EXPECT_EQ(ids(s->get_available_teachers(subject(math), 1, 1, cls)), (std::vector<int>{limited}));
    EXPECT_TRUE(s->get_available_teachers(subject(math), 1, 1, b).empty());
    EXPECT_TRUE(s->get_available_teachers(subject(math), 1, 1, 999).size() == 1) << "unknown class: no rule";
}

TEST_F(SolverTeacherSelectorTest, ATeacherIsBusyWhereHisPeriodIsClosedOrAnyClassHoldsHim) {
    const int math = add_subject("ریاضی", 4, "7");
    const int t = add_subject_teacher("مشغول", math, 8);
    // This days text is not blank but holds no day number, which leaves him available on no day.
    const int commas = add_subject_teacher("بی عدد", math, 8, ",");
    add_availability(t, 1, "1,0,1,1,1,1");
    const int other = add_classroom("ب", 7);
    set_cell(other, 2, 3, std::nullopt, math, std::nullopt, t);
    set_cell(cls, 3, 4, math, std::nullopt, t);
    auto s = selector();
    const Teacher teacher = this->teacher(t);
    EXPECT_TRUE(s->is_teacher_available(teacher, 1, 1));
    EXPECT_FALSE(s->is_teacher_available(teacher, 1, 2));
    // A refusal caused by a closed period is also logged, naming the teacher, period and day.
    EXPECT_TRUE(log.contains(
        "معلم معلم مشغول  از تدریس در زنگ 2 روز 1 منع شده است، می\u200cتوانید از تنظیمات معلم رفع "
        "محدودیت کنید."));
    EXPECT_FALSE(s->is_teacher_available(teacher, 2, 3)) << "second half in another class";
    EXPECT_FALSE(s->is_teacher_available(teacher, 3, 4)) << "the class being planned";
    EXPECT_FALSE(s->is_teacher_available(teacher, 6, 1)) << "not a day of his";
    Teacher moved = teacher;
    moved.available_days = "6";
    EXPECT_TRUE(s->is_teacher_available(moved, 6, 1)) << "the days of the record given";
    EXPECT_FALSE(s->is_teacher_available(moved, 1, 1));
    EXPECT_FALSE(s->is_teacher_available(this->teacher(commas), 1, 1));
    // The static list still holds both teachers, including the one with no usable day; he is only
    // refused by the later availability check.
    EXPECT_EQ(s->_get_static_candidates_for_subject(subject(math), 1, classroom(cls), false).size(), 2u);

    // Index 4 is period 5. The pattern takes effect at once, without rebuilding the budgets, and a
    // second half in another class is enough to make him busy.
    s->patterns = std::make_shared<Patterns>(one_entry(other, 4, {std::nullopt, std::nullopt, math, t}));
    EXPECT_FALSE(s->is_teacher_available(teacher, 1, 5));
    EXPECT_TRUE(s->is_teacher_available(teacher, 1, 6));
    // The other main-subject teacher has no day at all, so the answer depends on this one: free in
    // period 6, held by the pattern in period 5.
    EXPECT_TRUE(s->_has_specialized_teacher(subject(math), 1, 6, cls));
    EXPECT_FALSE(s->_has_specialized_teacher(subject(math), 1, 5, cls));
}

}  // namespace
}  // namespace tavirel::testing
