/*
 * Checks which empty halves of a class's week stay open for missing lessons and which get locked.
 * build() stores a grid filled with one subject apart from chosen gaps, plus an optional subject
 * that still needs hours; handle() runs the handler once and leaves just that call's log lines to
 * compare. Several tests call it twice to show that a second run changes nothing.
 */
#include "logic/scheduler/common/mark_as_free_slot_handler.h"

#include <gtest/gtest.h>

#include "logic/scheduler/common/greedy_fixture.h"

namespace tavirel::scheduler::v1 {
namespace {

// A class whose every half holds a filler subject except the halves listed;
// the class still needs `need` halves of another subject.
class FreeHalvesTest : public testing::GreedyFixture {
protected:
    struct Half {
        int day, slot, half;
    };
    // Stage 1 means whole periods, with grade 1 and major 3; another stage means half periods,
    // with grade 7 and major 1.
    void build(int stage, const std::vector<Half>& empty, int need) {
        add_school(stage, 4);
        const bool half_mode = stage != 1;
        const int major = half_mode ? 1 : 3;
        k = add_classroom("هفتم الف", half_mode ? 7 : 1, major);
        const std::string grade = half_mode ? "7" : "1";
        // Created with 0 hours because the cells need its id before the number of filled halves is
        // known.
        const int filler = add_subject("پرکن", 0, grade, major);
        int placed = 0;
        for (int d = 1; d <= 5; ++d) {
            for (int s = 1; s <= 4; ++s) {
                // Without half periods the second half starts out empty in every cell, as a lesson
                // is stored in the first half alone.
                bool e1 = false, e2 = !half_mode;
                for (const auto& h : empty)
                    if (h.day == d && h.slot == s) (h.half == 1 ? e1 : e2) = true;
                set_cell(k, d, s, e1 ? std::nullopt : std::optional<int>(filler),
                         e2 ? std::nullopt : std::optional<int>(filler));
                // Counts filled halves: with half periods and four gaps, 5 days × 4 slots × 2 − 4
                // = 36.
                placed += !e1 + !e2;
            }
        }
        // Hours equal to what is placed leave the filler with no need of its own, so the class's
        // need is exactly `need`.
        sql("UPDATE Subjects SET hours = ? WHERE id = ?", {placed, filler});
        if (need) add_subject("نیاز", need, grade, major);
        handler = std::make_unique<MarkAsFreeSlotHandler>(schedule_vm, half_mode);
    }
    bool handle() {
        log.clear();
        return handler->handle(classroom(k));
    }
    int k = 0;
    std::unique_ptr<MarkAsFreeSlotHandler> handler;
};

TEST_F(FreeHalvesTest, TheEarliestNeededHalvesStayOpenTheRestIsLocked) {
    // Four gaps and a need of 2: in day and slot order, day 1 slot 3 and the first half of day 2
    // slot 4 are kept, the other two locked.
    build(2, {{1, 3, 2}, {2, 4, 1}, {2, 4, 2}, {3, 4, 1}}, 2);
    EXPECT_TRUE(handle());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"🏁 کلاس هفتم الف: نیاز=2 | نگهداشت=2 | آزاد/قفل شد=2"});
    EXPECT_FALSE(cell(k, 1, 3).is_forbidden_slot_2);
    EXPECT_FALSE(cell(k, 2, 4).is_forbidden_slot_1);
    EXPECT_TRUE(cell(k, 2, 4).is_forbidden_slot_2);
    EXPECT_TRUE(cell(k, 3, 4).is_forbidden_slot_1);
    EXPECT_TRUE(cell(k, 3, 4).subject_id_2.has_value());  // the lesson beside it stays
    // Two gaps are now left for a need of 2, so there is no surplus to lock.
    EXPECT_FALSE(handle());
    EXPECT_EQ(
        log.lines(),
        std::vector<std::string>{
            "⏸ نشان کننده بعنوان خالی بررسی کلاس هفتم الف: خالی=2 "
            "≤ نیاز=2 → اقدامی نشد."});
}

TEST_F(FreeHalvesTest, NothingNeededLocksEveryEmptyHalf) {
    build(2, {{5, 4, 1}, {5, 4, 2}, {5, 3, 2}}, 0);
    EXPECT_TRUE(handle());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"🏁 کلاس هفتم الف: نیاز=0 | نگهداشت=0 | آزاد/قفل شد=3"});
    EXPECT_EQ(cell(k, 5, 4).get_slot_status(), SlotStatus::BOTH_FORBIDDEN);
    EXPECT_FALSE(handle());
    // With no empty half left, not even the "no action" line is logged.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FreeHalvesTest, FewerEmptyHalvesThanNeededChangeNothing) {
    build(2, {{1, 1, 1}, {1, 1, 2}, {1, 2, 1}, {1, 2, 2}}, 10);
    EXPECT_FALSE(handle());
    EXPECT_EQ(
        log.lines(),
        std::vector<std::string>{
            "⏸ نشان کننده بعنوان خالی بررسی کلاس هفتم الف: خالی=4 "
            "≤ نیاز=10 → اقدامی نشد."});
    EXPECT_EQ(cell(k, 1, 1).get_slot_status(), SlotStatus::BOTH_EMPTY);
}

// Without half periods a lesson fills its period from the first half: the
// empty second half beside it is no room for a missing lesson.
TEST_F(FreeHalvesTest, WithoutHalfPeriodsWholeEmptyPeriodsAreKept) {
    // Four empty periods and a need of 2: the two earliest periods stay open. The log counts kept
    // periods but locked halves, so the two closed periods show as 4.
    build(1, {{2, 1, 1}, {3, 2, 1}, {4, 3, 1}, {5, 4, 1}}, 2);
    EXPECT_TRUE(handle());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"🏁 کلاس هفتم الف: نیاز=2 | نگهداشت=2 | آزاد/قفل شد=4"});
    EXPECT_EQ(cell(k, 2, 1).get_slot_status(), SlotStatus::BOTH_EMPTY);
    EXPECT_EQ(cell(k, 3, 2).get_slot_status(), SlotStatus::BOTH_EMPTY);
    EXPECT_EQ(cell(k, 4, 3).get_slot_status(), SlotStatus::BOTH_FORBIDDEN);
    EXPECT_EQ(cell(k, 5, 4).get_slot_status(), SlotStatus::BOTH_FORBIDDEN);
    for (const auto& c : schedule_vm->get_classroom_schedule(k)) {
        if (c.subject_id_1) {
            // The unused second half beside a lesson is left unlocked.
            EXPECT_FALSE(c.is_forbidden_slot_2);
        }
    }
    EXPECT_FALSE(handle());
    EXPECT_EQ(
        log.lines(),
        std::vector<std::string>{
            "⏸ نشان کننده بعنوان خالی بررسی کلاس هفتم الف: خالی=2 "
            "≤ نیاز=2 → اقدامی نشد."});
}

}  // namespace
}  // namespace tavirel::scheduler::v1
