/*
 * Checks the lookups used to place a teacher's lesson: his next presence day, a free period in a
 * class with or without regard to the teacher, and the cell of a given period. Tests fill cells in
 * one class and make the teacher busy in another to tell the two free-period searches apart. An
 * empty optional is the answer when nothing fits, including a day or period the class has no cell
 * for.
 */
#include "logic/scheduler/v1/utils/slot_helper.h"

#include <gtest/gtest.h>

#include "logic/scheduler/common/greedy_fixture.h"
#include "logic/scheduler/v1/services/teacher_selector.h"

namespace tavirel::scheduler::v1 {
namespace {

class SlotHelperTest : public testing::GreedyFixture {
protected:
    void SetUp() override {
        GreedyFixture::SetUp();
        add_school(2, 4);
        klass = add_classroom("هفتم الف", 7);
        other = add_classroom("هفتم ب", 7);
        s = add_subject("ریاضی", 8, "7");
    }
    int klass = 0, other = 0, s = 0;
    TeacherSelector selector{teacher_vm, schedule_vm};
    // Takes selector, so it must stay declared after it: members are initialised in declaration
    // order.
    SlotHelper helper{schedule_vm, teacher_vm, day_vm, selector};
};

TEST_F(SlotHelperTest, NextPresenceDayNeverWrapsRound) {
    const int t = add_teacher("علی", "احمدی", "1", "1,2,5");
    EXPECT_EQ(helper.find_next_day_teacher_available(3, t)->id, 5);
    EXPECT_EQ(helper.find_next_day_teacher_available(1, t)->id, 2);
    // Nothing follows day 5 for this teacher, and the search does not start over at day 1. Days 0
    // and 7 give nothing either, although his day 1 would come after 0.
    EXPECT_FALSE(helper.find_next_day_teacher_available(5, t));
    EXPECT_FALSE(helper.find_next_day_teacher_available(0, t));
    EXPECT_FALSE(helper.find_next_day_teacher_available(7, t));
    const int every_day = add_teacher("رضا", "بهرامی", "1", "");
    EXPECT_EQ(helper.find_next_day_teacher_available(3, every_day)->id, 4);
    EXPECT_FALSE(helper.find_next_day_teacher_available(6, every_day));
}

TEST_F(SlotHelperTest, FreePeriodOpenToTheTeacher) {
    const int t = add_teacher("علی", "احمدی", "1");
    set_cell(klass, 2, 1, s, s);
    set_cell(klass, 2, 3, s, s);
    set_cell(other, 2, 2, std::nullopt, s, std::nullopt, t);  // busy at period 2 elsewhere
    log.clear();
    // Periods 1 and 3 are taken in the class and period 2 by the teacher's lesson elsewhere, which
    // leaves 4.
    EXPECT_EQ(helper.find_free_slot_for_teacher(klass, 2, teacher(t)), 4);
    EXPECT_EQ(log.lines().front(),
              "یافتن زنگ خالی برای معلم : احمدی  روز  2  کلاس :  " + std::to_string(klass));
    EXPECT_EQ(log.lines().back(), "slot found!=> 4");
    // Without a teacher, the lesson in the other class does not matter and period 2 is free.
    EXPECT_EQ(helper.find_free_slot(klass, 2), 2);

    // One forbidden half makes a period unfree.
    set_cell(klass, 2, 4, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, true);
    EXPECT_FALSE(helper.find_free_slot_for_teacher(klass, 2, teacher(t)));
    set_cell(klass, 2, 2, s, s);
    EXPECT_FALSE(helper.find_free_slot(klass, 2));
}

TEST_F(SlotHelperTest, ThursdayOutsideTheSchoolWeek) {
    const int t = add_teacher("علی", "احمدی", "1", "5,6");
    // Presence days come from the teacher, so day 6 is returned although the class has no cells
    // for it. The lookups below must therefore answer empty for such a day.
    EXPECT_EQ(helper.find_next_day_teacher_available(5, t)->id, 6);
    log.clear();
    EXPECT_FALSE(helper.find_free_slot_for_teacher(klass, 6, teacher(t)));
    EXPECT_EQ(log.lines().back(), "find_free_slot_for_teacher: if day_id not in schedule return None");
    EXPECT_FALSE(helper.find_free_slot(klass, 6));
    EXPECT_FALSE(helper.get_schedule_entry(klass, 6, 1));
}

TEST_F(SlotHelperTest, CellOfAPeriod) {
    EXPECT_EQ(helper.get_schedule_entry(klass, 3, 2)->slot, 2);
    EXPECT_EQ(helper.get_schedule_entry(klass, 3, 2)->day_id, 3);
    EXPECT_FALSE(helper.get_schedule_entry(klass, 3, 5));
}

}  // namespace
}  // namespace tavirel::scheduler::v1
