#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tavirel::scheduler::v1
