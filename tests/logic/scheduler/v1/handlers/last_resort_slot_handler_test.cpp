/*
 * Exercises the handler that forces a lesson into a period under looser conditions, in schools
 * with and without half periods. Each case calls build first, which picks the mode from the stage,
 * and then handle on one cell. With half periods a free second half beside a lesson or a forbidden
 * half can be filled; without them only a wholly empty period is. What is already placed or
 * forbidden must come out unchanged.
 */
#include "logic/scheduler/v1/handlers/last_resort_slot_handler.h"

#include <gtest/gtest.h>

#include "logic/scheduler/common/greedy_fixture.h"

namespace tavirel::scheduler::v1 {
namespace {

class LastResortTest : public testing::GreedyFixture {
protected:
    // Creates the handler only now because its two flags depend on the stage: stage 1 gives no
    // half periods, any other stage gives them, and the last flag is the opposite. It must run
    // before handle, which dereferences the pointer.
    void build(int stage) {
        add_school(stage, 4);
        const bool half = stage != 1;
        handler = std::make_unique<LastResortSlotHandler>(classroom_vm, schedule_vm, teacher_vm, day_vm,
                                                          subject_vm, half, !half);
    }
    bool handle(int klass, int day_id = 1, int slot = 1) {
        log.clear();
        return handler->handle(classroom(klass), day(day_id), slot, 4);
    }
    std::unique_ptr<LastResortSlotHandler> handler;
};

TEST_F(LastResortTest, WithoutHalfPeriodsAPlacedLessonIsNeverWrittenOver) {
    build(1);
    const int a = add_classroom("الف", 1, 3);
    const int placed = add_subject("فارسی", 6, "1", 3);
    const int odd = add_subject("ریاضی", 3, "1", 3);
    const int even = add_subject("علوم", 2, "1", 3);
    const int x = add_teacher("علی", "احمدی", std::to_string(placed));
    // This teacher is free and has both open subjects, so the refusal below comes from the state
    // of the period and not from a lack of candidates.
    add_teacher("رضا", "بهرامی", std::to_string(odd) + "," + std::to_string(even));
    // The lesson stands in the first half: the period reads "second half empty".
    set_cell(a, 1, 1, placed, std::nullopt, x, std::nullopt);
    EXPECT_FALSE(handle(a));
    EXPECT_EQ(at(a, 1, 1), pair(placed, x, 0, 0));
    // A forbidden first half cannot take a lesson here either.
    set_cell(a, 1, 2, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, false);
    EXPECT_FALSE(handle(a, 1, 2));
    // Covers only the run just made, since each handle call clears the log.
    EXPECT_TRUE(log.lines().empty());
    // A wholly empty period is filled.
    EXPECT_TRUE(handle(a, 1, 3));
    // The new lesson occupies the first half alone, as lessons do in this mode.
    EXPECT_EQ(cell(a, 1, 3).subject_id_2, std::nullopt);
    EXPECT_EQ(at(a, 1, 1), pair(placed, x, 0, 0));
}

TEST_F(LastResortTest, WithoutHalfPeriodsNoLessonIsLeftWithoutItsTeacher) {
    build(1);
    const int a = add_classroom("الف", 1, 3);
    const int b = add_classroom("ب", 1, 3);
    const int odd = add_subject("ریاضی", 3, "1", 3, 5);
    // The local name hides the pair helper used in the other cases, so the result is checked
    // through the fields of the cell.
    const int pair = add_subject("علوم", 3, "1", 3);
    const int busy = add_teacher("علی", "احمدی", std::to_string(odd), "1");
    add_teacher("رضا", "بهرامی", std::to_string(pair), "1");
    // The only teacher of the harder subject is occupied in class ب in this very period. The
    // handler has to move on to the other subject instead of storing ریاضی with an empty teacher.
    set_cell(b, 1, 1, odd, std::nullopt, busy, std::nullopt);
    EXPECT_TRUE(handle(a));
    const auto c = cell(a, 1, 1);
    EXPECT_EQ(c.subject_id_1, pair);
    EXPECT_TRUE(c.teacher_id_1.has_value());
}

TEST_F(LastResortTest, FreeSecondHalfBesideALessonTakesThePartner) {
    build(2);
    const int k = add_classroom("الف", 7);
    const int a = add_subject("فارسی", 6, "7");
    const int b = add_subject("ریاضی", 3, "7", 1, 4);
    const int c = add_subject("عربی", 3, "7");
    const int x = add_teacher("الف", "احمدی", std::to_string(a));
    const int tb = add_teacher("ب", "بهرامی", std::to_string(b));
    const int y = add_teacher("پ", "پارسا", std::to_string(c));
    set_cell(k, 1, 1, a, std::nullopt, x, std::nullopt);
    EXPECT_TRUE(handle(k));
    // One half is free, so only one of the two subjects fits. The partner عربی is stored, while
    // the log line below names both.
    EXPECT_EQ(at(k, 1, 1), pair(a, x, c, y));
    EXPECT_TRUE(log.contains(
        "⚠️ تخصیص اجباری ترکیبی (با یا بدون جفت مناسب): ریاضی + "
        "عربی"));
    (void)tb;
}

TEST_F(LastResortTest, FreeSecondHalfWithoutPartnerTakesTheSubject) {
    build(2);
    const int k = add_classroom("الف", 7);
    const int a = add_subject("فارسی", 6, "7");
    const int b = add_subject("ریاضی", 3, "7", 1, 4);
    const int x = add_teacher("الف", "احمدی", std::to_string(a));
    const int tb = add_teacher("ب", "بهرامی", std::to_string(b));
    set_cell(k, 1, 1, a, std::nullopt, x, std::nullopt);
    EXPECT_TRUE(handle(k));
    // No other odd subject exists here, so the subject itself goes into the free half with its own
    // teacher.
    EXPECT_EQ(at(k, 1, 1), pair(a, x, b, tb));
    EXPECT_TRUE(log.contains(
        "⚠️ تخصیص اجباری ترکیبی (با یا بدون جفت مناسب): ریاضی"));
}

TEST_F(LastResortTest, EvenRemainderBesideALessonFillsOnlyTheFreeHalf) {
    build(2);
    const int k = add_classroom("الف", 7);
    const int a = add_subject("فارسی", 6, "7");
    const int b = add_subject("ریاضی", 4, "7", 1, 4);
    // Present on one day only, so that no continuation changes the hours left.
    const int x = add_teacher("الف", "احمدی", std::to_string(a), "1");
    const int tb = add_teacher("ب", "بهرامی", std::to_string(b), "1");
    set_cell(k, 1, 1, a, std::nullopt, x, std::nullopt);
    EXPECT_TRUE(handle(k));
    // Four hours would allow a whole period, but the first half is occupied, so a single hour is
    // written and 3 remain.
    EXPECT_EQ(at(k, 1, 1), pair(a, x, b, tb));
    // A forbidden first half stays forbidden and empty.
    set_cell(k, 1, 2, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, false);
    // Sends the teacher of فارسی away from day 1, which leaves ریاضی as the subject with a
    // specialist present.
    sql("UPDATE Teachers SET available_days = '2' WHERE id = ?", {x});
    EXPECT_TRUE(handle(k, 1, 2));
    // The second half is filled beside the forbidden one, whose places stay at 0.
    EXPECT_EQ(at(k, 1, 2), pair(0, 0, b, tb));
    EXPECT_TRUE(cell(k, 1, 2).is_forbidden_slot_1);
}

TEST_F(LastResortTest, AnyFreeTeacherOfTheDayWhenNoneTeachesTheSubject) {
    build(2);
    const int k = add_classroom("الف", 7);
    const int other = add_classroom("ب", 7);
    const int b = add_subject("ریاضی", 4, "7", 1, 4);
    // The only specialist is at school but teaches the other class then.
    const int busy = add_teacher("الف", "احمدی", std::to_string(b), "1");
    // An empty subject list makes this teacher a specialist in nothing; being present and free in
    // the period is all that counts here.
    const int free = add_teacher("ب", "بهرامی", "", "1");
    set_cell(other, 1, 1, b, b, busy, busy);
    EXPECT_TRUE(handle(k));
    // The same substitute takes both halves, since the 4 open hours allow a whole period.
    EXPECT_EQ(at(k, 1, 1), pair(b, free, b, free));
    EXPECT_TRUE(log.contains(
        "⚠️ تخصیص اجباری بدون معلم تخصصی: ریاضی → ب بهرامی"));
}

TEST_F(LastResortTest, NothingFitsEvenAsALastResort) {
    build(2);
    const int k = add_classroom("الف", 7);
    // The class has no subjects at all, so even the loosest rule has nothing to place; the last
    // log line names the class and period 3.
    EXPECT_FALSE(handle(k, 1, 3));
    EXPECT_EQ(log.lines().back(), "🚫 هیچ تخصیصی حتی با شرایط اضطراری در الف برای زنگ 3 انجام نشد.");
}

}  // namespace
}  // namespace tavirel::scheduler::v1
