/*
 * Pins the rules that choose between full and half periods from the hours a subject still needs,
 * and the search for a second subject to share a period. The remainder rules are static and run
 * through one table, while the search needs fixture data because it depends on what the class has
 * already been given.
 */
#include <gtest/gtest.h>

#include "logic/scheduler/common/greedy_fixture.h"
#include "logic/scheduler/v1/strategy/assignment_strategy.h"

namespace tavirel::scheduler::v1 {
namespace {

Subject with_hours(int hours) {
    Subject s;
    s.id = 1;
    s.hours = hours;
    return s;
}

TEST(ParityRules, TableOfRemainders) {
    struct Row {
        int remained;
        bool full, half_odd, half_even, full_s2, half_s2;
    };
    // An odd subject gets a half when exactly 1 hour remains, and a full period needs at least 2.
    // The s2 rules go by parity alone: 3 asks for a half, and 0 still answers yes to a full
    // period.
    const Row rows[] = {
        {0, false, false, false, true, false}, {1, false, true, false, false, true},
        {2, true, false, false, true, false},  {3, true, false, false, false, true},
        {4, true, false, false, true, false},
    };
    const Subject odd = with_hours(3);
    const Subject even = with_hours(2);
    for (const auto& r : rows) {
        EXPECT_EQ(AssignmentStrategy::should_fill_full_slot(odd, r.remained), r.full) << r.remained;
        EXPECT_EQ(AssignmentStrategy::should_fill_half_slot(odd, r.remained), r.half_odd) << r.remained;
        EXPECT_EQ(AssignmentStrategy::should_fill_half_slot(even, r.remained), r.half_even) << r.remained;
        EXPECT_EQ(AssignmentStrategy::should_fill_full_slot_s2(r.remained), r.full_s2) << r.remained;
        EXPECT_EQ(AssignmentStrategy::should_fill_half_slot_s2(r.remained), r.half_s2) << r.remained;
    }
    EXPECT_FALSE(AssignmentStrategy::is_even_subject(with_hours(3)));
    EXPECT_TRUE(AssignmentStrategy::is_even_subject(with_hours(4)));
    EXPECT_TRUE(AssignmentStrategy::is_even_subject(with_hours(2)));
}

using CompatibleHalfSubject = testing::GreedyFixture;

// Of the class's open subjects, the first other one with odd weekly and odd
// remaining hours.
TEST_F(CompatibleHalfSubject, FirstOtherOddSubjectWithOddHoursLeft) {
    add_school(2, 4);
    const int klass = add_classroom("هفتم الف", 7);
    const int s = add_subject("ریاضی", 8, "7");
    AssignmentStrategy strategy(schedule_vm);
    const int three_left_two = add_subject("سه", 3, "7");
    const int even_odd_left = add_subject("دو", 2, "7");
    const int first = add_subject("پنج", 5, "7");
    const int second = add_subject("هفت", 7, "7");
    // One placed half leaves 3 - 1 = 2 hours of the first subject and 2 - 1 = 1 of the second. The
    // former fails on its remainder and the latter on its even weekly hours, so the five-hour
    // subject is the first match.
    set_cell(klass, 1, 1, three_left_two, std::nullopt);
    set_cell(klass, 1, 2, even_odd_left, std::nullopt);
    EXPECT_EQ(strategy.find_compatible_half_subject(klass, s)->id, first);
    // The subject asked about is skipped, which moves the answer on to the next match.
    EXPECT_EQ(strategy.find_compatible_half_subject(klass, first)->id, second);
    sql("DELETE FROM Subjects");
    EXPECT_FALSE(strategy.find_compatible_half_subject(klass, s));
}

}  // namespace
}  // namespace tavirel::scheduler::v1
