/*
 * Runs the search for combined subjects over a list of classes in one period of day 1 and checks
 * the written cells and the log. A free class takes an odd subject and a partner, and a second
 * class takes the same two in reverse order. When no second class is allowed, the handler logs
 * that it falls back to a one-sided assignment, and a subject with an even remainder takes the
 * whole period.
 */
#include "logic/scheduler/v1/handlers/half_slot_handler.h"

#include <gtest/gtest.h>

#include "logic/scheduler/common/greedy_fixture.h"
#include "logic/scheduler/common/timetable_check.h"

namespace tavirel::scheduler::v1 {
namespace {

class HalfSlotHandlerTest : public testing::GreedyFixture {
protected:
    void SetUp() override {
        GreedyFixture::SetUp();
        add_school(2, 4);
    }
    // Day 1 is fixed here, so a case for another day has to call the handler directly and clear
    // the log itself.
    bool handle(const std::vector<Classroom>& classes, int slot = 1) {
        log.clear();
        return handler.handle_half_subjects_first(classes, day(1), slot, 4);
    }
    HalfSlotHandler handler{classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm, false};
};

TEST_F(HalfSlotHandlerTest, NoClassesNoCombination) {
    EXPECT_FALSE(handle({}));
    // The opening line starts with a line break that is part of the logged text. An empty list
    // still logs both the start and the failure.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"\n📌 شروع بررسی دروس ترکیبی در روز شنبه - زنگ 1",
                                                     "❌ هیچ ترکیب موفقی در زنگ 1 - روز شنبه پیدا نشد."}));
}

TEST_F(HalfSlotHandlerTest, TakenPeriodsArePassedOverAndASwappedPairIsWritten) {
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 7);
    const int c = add_classroom("پ", 7);
    const int s = add_subject("ریاضی", 3, "7", 1, 4);
    const int p = add_subject("عربی", 3, "7");
    const int t1 = add_teacher("علی", "احمدی", std::to_string(s));
    const int t2 = add_teacher("رضا", "بهرامی", std::to_string(p));
    // One forbidden half is enough for the period to be passed over; the search then starts with
    // class ب and finds its second class in پ.
    set_cell(a, 1, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, true);
    EXPECT_TRUE(handle(classroom_vm->get_all_classrooms()));
    EXPECT_TRUE(log.contains("⏩ زنگ 1 در کلاس الف قبلاً پر شده یا یافت نشد."));
    EXPECT_TRUE(log.contains("🔎 بررسی درس ریاضی در کلاس ب (ساعت باقیمانده: 3)"));
    EXPECT_EQ(at(b, 1, 1), pair(s, t1, p, t2));
    // The reverse order keeps the two teachers apart: in the first half one is in ب and the other
    // in پ, and at mid-period they change places.
    EXPECT_EQ(at(c, 1, 1), pair(p, t2, s, t1));
    EXPECT_TRUE(log.contains("   ↪ پ: عربی + ریاضی"));
}

TEST_F(HalfSlotHandlerTest, SwappedPairRespectsTheBansOfTheOtherClass) {
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 8);
    const int s = add_subject("ریاضی", 3, "7,8", 1, 4);
    const int p = add_subject("عربی", 3, "7,8");
    // The teacher of ریاضی is barred from grade 8, the grade of class ب, so the swapped half there
    // has nobody to give it.
    add_teacher("علی", "احمدی", std::to_string(s), "1,2,3,4,5", 40, "1", std::string("8"));
    add_teacher("رضا", "بهرامی", std::to_string(p));
    handle({classroom(a), classroom(b)});
    EXPECT_TRUE(log.contains(
        "⚠️ کلاس دوم برای ترکیب پیدا نشد. تلاش برای تخصیص یکطرفه "
        "در "
        "الف"));
    EXPECT_TRUE(testing::independent_problems(*schedule_vm, *teacher_vm, *classroom_vm, false).empty());
}

TEST_F(HalfSlotHandlerTest, EvenRemainderTakesTheWholePeriod) {
    const int a = add_classroom("الف", 7);
    const int s = add_subject("ریاضی", 3, "7");
    const int t = add_teacher("علی", "احمدی", std::to_string(s), "1");
    // This half lesson takes 1 of the 3 weekly hours and leaves 2, which is what makes the
    // remainder even.
    set_cell(a, 1, 2, s, std::nullopt, t, std::nullopt);
    // The teacher comes on a later day too, so that he can carry the subject on.
    sql("UPDATE Teachers SET available_days = '1,2,3' WHERE id = ?", {t});
    // Used on day 1 already: on day 2 the remainder 2 is even.
    log.clear();
    // Called directly because the helper only asks for day 1.
    EXPECT_TRUE(handler.handle_half_subjects_first({classroom(a)}, day(2), 1, 4));
    EXPECT_TRUE(log.contains("✅ درس: ریاضی برای تخصیص به کلاس الف بصورت یک زنگ کامل انتخاب شد."));
    EXPECT_EQ(at(a, 2, 1), pair(s, t, s, t));
}

}  // namespace
}  // namespace tavirel::scheduler::v1
