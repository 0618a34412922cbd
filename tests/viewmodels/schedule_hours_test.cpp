/*
 * Checks the hours worked out from half-period cells: which subjects a class takes, how much of
 * each is placed, missing or in excess, and what a teacher gives of a subject. One filled half is
 * one hour throughout, so a whole-period lesson makes two. The second fixture covers the step that
 * builds on these figures, where a class keeps as many empty halves as it still needs and has the
 * rest marked forbidden. Those tests compare both the returned figures and the cells as stored
 * afterwards.
 */
#include <gtest/gtest.h>

#include "viewmodels/schedule_fixture.h"

namespace tavirel {
namespace {

class ScheduleHoursTest : public testing::ScheduleFixture {
protected:
    std::vector<std::string> names(const std::vector<Subject>& subjects) {
        std::vector<std::string> out;
        for (const auto& s : subjects) out.push_back(*s.name);
        return out;
    }
};

TEST_F(ScheduleHoursTest, AClassTakesTheSubjectsOfItsGradeAndMajor) {
    // Grade 8 and major 3. A subject is taken only if its major is 3 and its grade list holds 8,
    // so "general", which has no major, is left out although it names grade 8.
    const int c8 = add_classroom("هشتم", 8, 3);
    add_subject("x", 3, 2, "7,8,9");
    add_subject("other major", 1, 2, "7,8,9");
    add_subject("no grades", 3, 2, "");
    add_subject("null grades", 3, 2, std::nullopt);
    add_subject("general", std::nullopt, 2, "8");
    add_subject("y", 3, 2, "8");
    add_subject("first grade", 3, 2, "1");
    EXPECT_EQ(names(vm->get_classroom_subjects_by_id(c8)), (std::vector<std::string>{"x", "y"}));
    // The subject for grade "1" would match 10 and 11 if the list were searched as plain text;
    // grades are compared as whole numbers, so both classes take nothing.
    const int c10 = add_classroom("دهم", 10, 3), c11 = add_classroom("یازدهم", 11, 3);
    EXPECT_TRUE(vm->get_classroom_subjects_by_id(c10).empty());
    EXPECT_TRUE(vm->get_classroom_subjects_by_id(c11).empty());
    EXPECT_TRUE(vm->get_classroom_subjects_by_id(999).empty());
}

TEST_F(ScheduleHoursTest, PlacedMissingAndExcessHoursPerSubject) {
    const int c = add_classroom("c", 10, 1);
    const int three = add_subject("three", 1, 3, "10");
    const int two = add_subject("two", 1, 2, "10");
    const int four = add_subject("four", 1, 4, "10");
    const int foreign = add_subject("foreign", 2, 2, "10");
    // A whole period and a half make 2 + 1 = 3 hours, exactly the need of this subject, so it
    // appears in neither list below.
    lesson(c, 1, 1, three);
    cell(c, 1, 2, three, std::nullopt);
    // This subject belongs to major 2 and the class to major 1, so it stays out of the missing
    // list although only 1 of its 2 hours is placed.
    cell(c, 1, 3, foreign, std::nullopt);
    // Three whole periods make 6 hours against the 4 needed, which leaves 2 in excess.
    lesson(c, 2, 1, four);
    lesson(c, 2, 2, four);
    lesson(c, 2, 3, four);
    cell(c, 2, 4, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, true);

    auto missing = vm->get_unassigned_subjects_with_remaining_hours(c);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].subject.id, two);
    EXPECT_EQ(std::tuple(missing[0].assigned_hours, missing[0].hours, missing[0].remaining_hours),
              std::tuple(0, 2, 2));
    auto excess = vm->get_overassigned_subjects(c);
    ASSERT_EQ(excess.size(), 1u);
    EXPECT_EQ(excess[0].subject.id, four);
    EXPECT_EQ(std::tuple(excess[0].assigned_hours, excess[0].expected_hours, excess[0].extra_hours),
              std::tuple(6, 4, 2));

    EXPECT_EQ(vm->get_remained_hours(c, three), 0);
    EXPECT_EQ(vm->get_remained_hours(c, two), 2);
    EXPECT_EQ(vm->get_remained_hours(c, foreign), 1);  // counted although the class doesn't take it
    EXPECT_EQ(vm->get_remained_hours(c, 999), 0);
    EXPECT_EQ(vm->get_total_assigned_hours_for_class_subject(c, three), 3);
    EXPECT_EQ(vm->get_total_assigned_hours_for_class_subject(c, four), 6);
    EXPECT_EQ(vm->get_total_assigned_hours_for_class_subject(c, 999), 0);
    // An excess in one subject doesn't make up for a shortage in another: "two" lacks 2 hours and
    // "four" has 2 too many, and the total is 2, not 0.
    EXPECT_EQ(vm->get_remaining_hours_total_for_classroom(c), 2);
    // Nothing is placed in an unknown class, so the subject's full 2 hours remain; the total for
    // that class is 0 because it takes no subjects.
    EXPECT_EQ(vm->get_remained_hours(999, two), 2);
    EXPECT_EQ(vm->get_remaining_hours_total_for_classroom(999), 0);
}

TEST_F(ScheduleHoursTest, HoursOverTheSchoolAndPerTeacher) {
    const int s = add_subject("s", 1, 4, "10,11");
    const int a = add_classroom("a", 10, 1), b = add_classroom("b", 10, 1), d = add_classroom("d", 11, 1);
    add_classroom("other", 10, 2);
    // The classes a, b and d take the subject, at 4 hours each: 3 x 4 = 12. The class "other" has
    // major 2 and adds nothing.
    EXPECT_EQ(vm->get_total_needed_hours_for_subject(s), 12);
    EXPECT_EQ(vm->get_total_needed_hours_for_subject(999), 0);

    const int t1 = add_teacher("علی", "احمدی"), t2 = add_teacher("رضا", "بهرامی");
    cell(a, 1, 1, s, s, t1, t2);
    lesson(b, 1, 1, s, t1);
    cell(d, 1, 1, s, std::nullopt, t2, t1);  // t1 holds the second half without the subject
    // t1 has one half in a and two in b, so 3. His half in d has no subject and isn't counted. t2
    // has one half in a and one in d, so 2.
    EXPECT_EQ(vm->get_assigned_hours_for_teacher_subject(t1, s), 3);
    EXPECT_EQ(vm->get_assigned_hours_for_teacher_subject(t2, s), 2);
    // The need comes from the classes and the subject alone, so placing lessons leaves it at 12.
    EXPECT_EQ(vm->get_total_needed_hours_for_subject(s), 12);
}

// Gives one class a full grid with chosen gaps, so that the number of empty halves is set by
// fill_except and the number of missing hours by need().
class EmptyHalvesTest : public testing::ScheduleFixture {
protected:
    void SetUp() override {
        ScheduleFixture::SetUp();
        set_week(5, false);
        c = add_classroom("c", 10, 1);
        // The filler subject needs 0 hours, so however many lessons of it fill the grid, it never
        // adds to the missing hours.
        s = add_subject("s", 1, 0, "10");
    }
    // Fills the class's grid with lessons except at the positions given.
    void fill_except(const std::set<std::pair<int, int>>& gaps) {
        // Five days of five periods match set_week(5, false) in SetUp; the two have to change
        // together.
        for (int day = 1; day <= 5; ++day)
            for (int slot = 1; slot <= 5; ++slot) {
                // The id of each gap is kept so that a test can alter that row directly.
                if (gaps.count({day, slot}))
                    cells_at[{day, slot}] = cell(c, day, slot);
                else
                    lesson(c, day, slot, s);
            }
    }
    void need(int hours) {
        if (hours) add_subject("needed", 1, hours, "10");
    }
    // "F" forbidden, "-" empty, "s" a lesson, for the two halves of a cell.
    std::string halves(int day, int slot) {
        auto x = vm->get_entry(c, day, slot).value();
        // The forbidden mark is looked at first, so a half that is forbidden and also holds a
        // subject shows as "F".
        auto one = [](bool forbidden, const std::optional<int>& subject) {
            return forbidden ? std::string("F") : subject ? std::string("s") : std::string("-");
        };
        return one(x.is_forbidden_slot_1, x.subject_id_1) + one(x.is_forbidden_slot_2, x.subject_id_2);
    }

    int c = 0, s = 0;
    std::map<std::pair<int, int>, int> cells_at;
};

TEST_F(EmptyHalvesTest, WithNothingMissingEveryEmptyHalfIsFreed) {
    fill_except({{5, 4}, {5, 5}});
    auto empties = vm->get_empty_halves_for_classroom(c);
    ASSERT_EQ(empties.size(), 4u);
    // Empty halves come in order of day, slot and half, so index 1 is the second half of the first
    // gap.
    EXPECT_EQ(std::tuple(empties[1].day_id, empties[1].slot, empties[1].half), std::tuple(5, 4, 2));
    // The figures are hours needed, halves kept and halves freed. Nothing is missing, so all four
    // halves of the two gaps are freed; the second run below finds none left.
    EXPECT_EQ(vm->reserve_needed_empty_halves_and_free_rest(c), (HalfReservationResult{0, 0, 4}));
    EXPECT_EQ(halves(5, 4), "FF");
    EXPECT_EQ(halves(5, 5), "FF");
    EXPECT_EQ(vm->reserve_needed_empty_halves_and_free_rest(c), (HalfReservationResult{0, 0, 0}));
}

TEST_F(EmptyHalvesTest, TheEarliestNeededHalvesStayEmpty) {
    fill_except({{1, 5}, {5, 4}, {5, 5}});
    need(3);
    // Three gaps hold six empty halves and three are needed. Both halves of (1,5) and the first of
    // (5,4) are kept as the earliest; the second of (5,4) and both of (5,5) are freed.
    EXPECT_EQ(vm->reserve_needed_empty_halves_and_free_rest(c), (HalfReservationResult{3, 3, 3}));
    EXPECT_EQ(halves(1, 5), "--");
    EXPECT_EQ(halves(5, 4), "-F");
    EXPECT_EQ(halves(5, 5), "FF");
    // Running it again changes nothing, since the three halves left are just the three needed.
    EXPECT_EQ(vm->reserve_needed_empty_halves_and_free_rest(c).freed, 0);
}

TEST_F(EmptyHalvesTest, NoMoreEmptyHalvesThanNeededWritesNothing) {
    fill_except({{2, 1}, {2, 2}});
    need(5);
    // Five hours are needed but only four halves are empty, so four are kept and none freed.
    EXPECT_EQ(vm->reserve_needed_empty_halves_and_free_rest(c), (HalfReservationResult{5, 4, 0}));
    EXPECT_EQ(halves(2, 1), "--");
    // The old row has to go first, or the needs would add up to 5 + 4 = 9 and the case of exactly
    // as many halves as hours wouldn't be reached.
    sql("DELETE FROM Subjects WHERE name = 'needed'");
    need(4);
    EXPECT_EQ(vm->reserve_needed_empty_halves_and_free_rest(c), (HalfReservationResult{4, 4, 0}));
    EXPECT_EQ(vm->reserve_needed_empty_halves_and_free_rest(999), (HalfReservationResult{0, 0, 0}));
}

TEST_F(EmptyHalvesTest, FreeingOneHalfLeavesTheOtherAsStored) {
    fill_except({{3, 1}, {3, 2}});
    const int id = cells_at[{3, 1}];
    // One of the four empty halves becomes forbidden, which leaves three; the first in order is
    // then the second half of (3,1).
    sql("UPDATE Schedules SET is_forbidden_slot_1 = 1 WHERE id = ?", {id});
    auto empties = vm->get_empty_halves_for_classroom(c);
    ASSERT_EQ(empties.size(), 3u);
    EXPECT_EQ(std::tuple(empties[0].slot, empties[0].half), std::tuple(1, 2));

    // A lesson placed in the first half after the entry was read survives.
    const auto entry = vm->get_entry(c, 3, 2).value();
    const int t = add_teacher("علی", "احمدی");
    vm->update_schedule(*entry.id, 3, 2, c, s, std::nullopt, t, std::nullopt);
    // entry was read before the lesson was stored, so it still shows an empty first half. Only the
    // asked half may be written: saving the whole entry back would wipe the new subject and
    // teacher.
    vm->mark_half_as_free(entry, 2);
    EXPECT_EQ(halves(3, 2), "sF");
    EXPECT_EQ(vm->get_entry(c, 3, 2)->teacher_id_1, t);
    vm->mark_half_as_free(entry, 1);
    vm->mark_half_as_free(entry, 0);
    // halves() shows "F" over any subject, so this proves the marks and not that the lesson's
    // subject and teacher were cleared.
    EXPECT_EQ(halves(3, 2), "FF");
    const auto other = vm->get_entry(c, 3, 1).value();
    // Only the first half of (3,1) was forbidden before this call, so "FF" shows that a half
    // number of 3 is taken as the second half.
    vm->mark_half_as_free(other, 3);
    EXPECT_EQ(halves(3, 1), "FF");
}

}  // namespace
}  // namespace tavirel
