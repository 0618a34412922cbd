/*
 * Runs the full-slot handler against a small stored school and compares the cells and the log
 * lines it leaves. A case stores classes, subjects and teachers first, then calls handle, then
 * reads cells as first-half subject and teacher followed by second-half subject and teacher, with
 * 0 for an empty place. One call can write more than the requested cell: later days of the same
 * class, or the same period of a second class. Cases with a ban or a swap also run an independent
 * check over the whole stored timetable.
 */
#include "logic/scheduler/v1/handlers/full_slot_handler.h"

#include <gtest/gtest.h>

#include "logic/scheduler/common/greedy_fixture.h"
#include "logic/scheduler/common/timetable_check.h"

namespace tavirel::scheduler::v1 {
namespace {

class FullSlotHandlerTest : public testing::GreedyFixture {
protected:
    // This override hides the base SetUp, so the base has to be called explicitly, and it comes
    // before the school is added.
    void SetUp() override {
        GreedyFixture::SetUp();
        add_school(2, 4);
    }
    // The log is cleared first, so log checks see only the lines of the latest run. The handler
    // receives the list of all classes next to the requested one, which is how it can find a
    // second class for a swap.
    bool handle(int klass, int day_id = 1, int slot = 1) {
        log.clear();
        return handler.handle(classroom_vm->get_all_classrooms(), classroom(klass), day(day_id), slot, 4);
    }
    // Constructed together with the fixture object, so before SetUp adds the school. The last
    // argument turns half periods on; one case below builds its own handler with false.
    FullSlotHandler handler{classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm, true};
};

TEST_F(FullSlotHandlerTest, EvenRemainderGetsAWholePeriodAndIsCarriedOn) {
    const int a = add_classroom("الف", 7);
    const int m = add_subject("ریاضی", 4, "7");
    const int t = add_teacher("علی", "احمدی", std::to_string(m));
    EXPECT_TRUE(handle(a));
    EXPECT_EQ(at(a, 1, 1), pair(m, t, m, t));
    // Only day 1 was requested. Four weekly hours make two whole periods of two hours, and the
    // second one lands on day 2 in the same period.
    EXPECT_EQ(at(a, 2, 1), pair(m, t, m, t));
    // The expected text has two spaces after the class name and one trailing space; both belong to
    // the compared string.
    EXPECT_TRUE(log.contains("✅ درس: ریاضی برای تخصیص به کلاس الف  بصورت یک زنگ کامل انتخاب شد. "));
    EXPECT_TRUE(log.contains("✅ تخصیص کامل --: ریاضی با معلم علی احمدی"));
}

TEST_F(FullSlotHandlerTest, OnlyAWhollyEmptyPeriodOfASchoolDayIsTouched) {
    const int a = add_classroom("الف", 7);
    const int m = add_subject("ریاضی", 8, "7");
    // The teacher comes on day 6 too, and 5 of the 8 hours stay open after the cells below, so
    // neither absence nor a finished subject can explain the refusals.
    add_teacher("علی", "احمدی", std::to_string(m), "1,2,3,4,5,6");
    set_cell(a, 1, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, false);
    set_cell(a, 1, 2, m, std::nullopt);
    set_cell(a, 1, 3, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, true);
    set_cell(a, 1, 4, m, m);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_FALSE(handle(a, 1, slot)) << slot;
    EXPECT_FALSE(handle(a, 6, 1));  // no Thursday in this school
    EXPECT_TRUE(log.lines().empty());
    // The two cells counted are the ones stored above with a subject, in periods 2 and 4; the
    // forbidden ones hold none.
    EXPECT_EQ(filled_cells(), 2);
}

TEST_F(FullSlotHandlerTest, WithoutHalfPeriodsAnOddRemainderStillGetsAWholePeriod) {
    const int a = add_classroom("الف", 7);
    const int m = add_subject("ریاضی", 3, "7");
    // Presence on day 1 alone leaves no later day on which the subject could be carried on.
    const int t = add_teacher("علی", "احمدی", std::to_string(m), "1");
    FullSlotHandler whole(classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm, false);
    EXPECT_TRUE(whole.handle(classroom_vm->get_all_classrooms(), classroom(a), day(1), 1, 4));
    // In this mode a lesson sits in the first half and the second half stays empty, although 3 is
    // odd and the school is the same as in the other cases.
    EXPECT_EQ(at(a, 1, 1), pair(m, t, 0, 0));
}

TEST_F(FullSlotHandlerTest, SwappedPairWithAnotherClass) {
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 7);
    // Both subjects have 3 weekly hours, so each needs a half period at some point. The higher
    // difficulty, 4, makes this one the subject that looks for a partner.
    const int s = add_subject("ریاضی", 3, "7", 1, 4);
    const int p = add_subject("عربی", 3, "7");
    const int t1 = add_teacher("علی", "احمدی", std::to_string(s));
    const int t2 = add_teacher("رضا", "بهرامی", std::to_string(p));
    EXPECT_TRUE(handle(a));
    EXPECT_EQ(at(a, 1, 1), pair(s, t1, p, t2));
    // The other class gets the same two subjects in reverse order, so each teacher changes class
    // at mid-period and is never in two places at once.
    EXPECT_EQ(at(b, 1, 1), pair(p, t2, s, t1));
    EXPECT_TRUE(log.contains("👫 جفت پیدا شد: عربی"));
    EXPECT_TRUE(log.contains("   ↪ الف: ریاضی + عربی"));
    EXPECT_TRUE(log.contains("   ↪ ب: عربی + ریاضی"));
    EXPECT_TRUE(testing::independent_problems(*schedule_vm, *teacher_vm, *classroom_vm, false).empty());
}

TEST_F(FullSlotHandlerTest, SwappedPairRespectsTheBansOfTheOtherClass) {
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 8);
    const int s = add_subject("ریاضی", 3, "7,8", 1, 4);
    const int p = add_subject("عربی", 3, "7,8");
    // The teacher of the pair, found for class ب, may teach only there.
    add_teacher("علی", "احمدی", std::to_string(s));
    // The swap would need this teacher in the second half of class الف, which the last argument
    // rules out, so class ب must stay empty.
    add_teacher("رضا", "بهرامی", std::to_string(p), "1,2,3,4,5", 40, "1", std::nullopt, std::to_string(b));
    handle(a);
    EXPECT_EQ(at(b, 1, 1), pair(0, 0, 0, 0));
    EXPECT_TRUE(log.contains(
        "⚠️ کلاس دوم برای ترکیب پیدا نشد. تلاش برای تخصیص یکطرفه "
        "در "
        "الف"));
    EXPECT_TRUE(testing::independent_problems(*schedule_vm, *teacher_vm, *classroom_vm, false).empty());

    // The teacher of the subject may not teach grade 8.
    sql("UPDATE Schedules SET subject_id_1 = NULL, subject_id_2 = NULL, teacher_id_1 = NULL, teacher_id_2 = "
        "NULL");
    // Emptying the cells and replacing the teachers lets the same classes and subjects serve a
    // second ban, this time on the other teacher.
    sql("DELETE FROM Teachers");
    add_teacher("علی", "احمدی", std::to_string(s), "1,2,3,4,5", 40, "1", std::string("8"));
    add_teacher("رضا", "بهرامی", std::to_string(p));
    handle(a);
    EXPECT_EQ(at(b, 1, 1), pair(0, 0, 0, 0));
    EXPECT_TRUE(testing::independent_problems(*schedule_vm, *teacher_vm, *classroom_vm, false).empty());
}

TEST_F(FullSlotHandlerTest, OneSidedPairMayGoToOneTeacherAndWarnsAboutHisWeek) {
    const int a = add_classroom("الف", 7);
    const int s = add_subject("ریاضی", 3, "7", 1, 4);
    const int p = add_subject("عربی", 3, "7");
    // No presence days: present every day, yet not sure to last the week.
    const int t = add_teacher("علی", "احمدی", std::to_string(s) + "," + std::to_string(p), "");
    EXPECT_TRUE(handle(a));
    // With a single class no swap is possible, so both halves are filled in this class alone, here
    // by one teacher who has both subjects.
    EXPECT_EQ(at(a, 1, 1), pair(s, t, p, t));
    EXPECT_TRUE(log.contains(
        "⚠️ هشدار: یکی از معلمان ممکن است در روزهای آینده نتواند "
        "ادامه "
        "دهد."));
    EXPECT_TRUE(log.contains("🟢 تخصیص یکطرفه موفق در الف: ریاضی + عربی"));
}

TEST_F(FullSlotHandlerTest, NoPairThenTheNextSubjectAndAtLastNothing) {
    const int a = add_classroom("الف", 7);
    const int odd = add_subject("ریاضی", 3, "7", 1, 4);
    // Two hours is an even number, so this subject cannot be the partner of the odd one, but it
    // can take a whole period itself.
    const int even = add_subject("هنر", 2, "7");
    const int t = add_teacher("علی", "احمدی", std::to_string(odd) + "," + std::to_string(even));
    EXPECT_TRUE(handle(a));
    EXPECT_TRUE(log.contains("❌ برای درس ریاضی جفت مناسبی پیدا نشد."));
    EXPECT_EQ(at(a, 1, 1), pair(even, t, even, t));
    // The even subject is used up by now. Moving the only teacher to day 2 leaves the odd one
    // without a teacher on day 1, so period 2 gets nothing.
    sql("UPDATE Teachers SET available_days = '2' WHERE id = ?", {t});
    EXPECT_FALSE(handle(a, 1, 2));
    EXPECT_EQ(log.lines().back(), "❌ هیچ درسی برای تخصیص در زنگ 2 پیدا نشد.");
}

}  // namespace
}  // namespace tavirel::scheduler::v1
