/*
 * Checks the load of each teacher, that is the hours placed against the hours he is available, and
 * the lists of teachers offered from it. The load is counted in halves over the cells, whatever
 * the class. The lists can then be narrowed by hours left, by a presence day and by a barred
 * grade. Results are compared by position, so the order of the teachers is asserted as well.
 */
#include <gtest/gtest.h>

#include "viewmodels/schedule_fixture.h"

namespace tavirel {
namespace {

class ScheduleLoadsTest : public testing::ScheduleFixture {
protected:
    void SetUp() override {
        ScheduleFixture::SetUp();
        a = add_classroom("a");
        s = add_subject("ریاضی", 1, 4, "10");
    }
    std::vector<std::string> names(const std::vector<Teacher>& teachers) {
        std::vector<std::string> out;
        for (const auto& t : teachers) out.push_back(*t.last_name);
        return out;
    }
    int a = 0, s = 0;
};

TEST_F(ScheduleLoadsTest, PlacedHoursCountHalves) {
    const int full = add_teacher("علی", "الف", "1,3,5", 24);
    const int over = add_teacher("رضا", "ب", "", 10);
    const int exact = add_teacher("حسن", "پ", "1", 2);
    add_teacher("مینا", "ت", "2", 0);
    for (int slot = 1; slot <= 4; ++slot) lesson(a, 1, slot, s, full);
    lesson(a, 2, 1, s, full);
    cell(a, 2, 2, s, s, full, exact);
    cell(a, 2, 3, s, s, std::nullopt, exact);
    for (int slot = 1; slot <= 4; ++slot) lesson(a, 3, slot, s, over);
    lesson(a, 4, 1, s, over);
    lesson(a, 4, 2, s, over);

    struct Want {
        int assigned;
        std::optional<int> available, remaining;
    };
    // The first teacher has five whole lessons and one half, 10 + 1 = 11, leaving 24 - 11 = 13.
    // The second has six lessons, 12 hours against 10, so the remainder goes below zero to -2. The
    // third has two single halves, which use up his 2 hours.
    const std::vector<Want> want = {{11, 24, 13}, {12, 10, -2}, {2, 2, 0}, {0, 0, 0}};
    auto summary = vm->get_teachers_assignment_summary();
    ASSERT_EQ(summary.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(summary[i].assigned_hours, want[i].assigned) << i;
        EXPECT_EQ(summary[i].available_hours, want[i].available) << i;
        EXPECT_EQ(summary[i].remaining_hours, want[i].remaining) << i;
    }
    // Only a teacher with more than 0 hours left is offered: -2 and 0 both shut one out.
    EXPECT_EQ(names(vm->get_available_teachers()), (std::vector<std::string>{"الف"}));
    EXPECT_EQ(names(vm->get_filtered_teachers(true)), (std::vector<std::string>{"الف"}));
    EXPECT_EQ(names(vm->get_filtered_teachers()), (std::vector<std::string>{"الف", "ب", "پ", "ت"}));
    // Presence on a day: a teacher without days is offered only when no day is asked.
    EXPECT_EQ(names(vm->get_filtered_teachers(false, 3)), (std::vector<std::string>{"الف"}));
    EXPECT_EQ(names(vm->get_filtered_teachers(false, 2)), (std::vector<std::string>{"ت"}));
    // The two filters add up: the one teacher present on day 2 has 0 hours left, so nobody
    // remains.
    EXPECT_TRUE(vm->get_filtered_teachers(true, 2).empty());
}

TEST_F(ScheduleLoadsTest, WithoutCellsEveryTeacherHasHisOfficialHoursLeft) {
    add_teacher("علی", "الف", "1", 24);
    auto summary = vm->get_teachers_assignment_summary();
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].assigned_hours, 0);
    EXPECT_EQ(summary[0].remaining_hours, 24);
}

TEST_F(ScheduleLoadsTest, ABarredGradeLeavesTheTeacherOut) {
    add_teacher("علی", "الف", "1", 24, "7, 9");
    add_teacher("رضا", "ب", "1", 24, "");
    auto names_for = [&](std::optional<int> grade) {
        std::vector<std::string> out;
        for (const auto& e : vm->get_teachers_assignment_summary(grade)) out.push_back(*e.teacher.last_name);
        return out;
    };
    // Grade 9 stands after a space in the barred list "7, 9" and still has to be recognised.
    EXPECT_EQ(names_for(9), (std::vector<std::string>{"ب"}));
    EXPECT_EQ(names_for(7), (std::vector<std::string>{"ب"}));
    // Grade 8 isn't in the list, and neither a missing grade nor grade 0 bars anyone, so both
    // teachers stay.
    for (auto grade : {std::optional<int>(8), std::optional<int>(), std::optional<int>(0)})
        EXPECT_EQ(names_for(grade), (std::vector<std::string>{"الف", "ب"}));
}

}  // namespace
}  // namespace tavirel
