/*
 * Asks ElementarySlotHandler to fill single cells of one first-grade class, and checks its return
 * value, the stored cell and the log lines it leaves. Each test adds its own subjects and
 * teachers, and clears the log just before the call whose lines it checks.
 */
#include "logic/scheduler/v1/handlers/elementary_slot_handler.h"

#include <gtest/gtest.h>

#include "logic/scheduler/common/greedy_fixture.h"

namespace tavirel::scheduler::v1 {
namespace {

class ElementaryHandlerTest : public testing::GreedyFixture {
protected:
    void SetUp() override {
        GreedyFixture::SetUp();
        add_school(1, 4);
        k = add_classroom("اول", 1, 3);
    }
    int k = 0;
    // Built together with the fixture, before SetUp stores the school and the class, so it has to
    // find them when it is called.
    ElementarySlotHandler handler{classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm, false};
};

TEST_F(ElementaryHandlerTest, SportFirstThenTheCellIsTaken) {
    const int persian = add_subject("فارسی", 6, "1", 3, 4);
    const int sport = add_subject("ورزش", 2, "1", 3, 1);
    const int t = add_teacher("علی", "احمدی", std::to_string(persian) + "," + std::to_string(sport), "1");
    EXPECT_TRUE(handler.handle_sport(classroom(k), day(1), 1));
    const auto c = cell(k, 1, 1);
    EXPECT_EQ(c.subject_id_1, sport);
    EXPECT_EQ(c.teacher_id_1, t);
    EXPECT_FALSE(c.subject_id_2);
    EXPECT_FALSE(c.is_forbidden_slot_2);
    log.clear();
    // A taken cell, day 6 and period 9 of a school with 4 are all refused without a log line.
    EXPECT_FALSE(handler.handle(classroom(k), day(1), 1));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(handler.handle(classroom(k), day(6), 1));
    EXPECT_FALSE(handler.handle(classroom(k), day(1), 9));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ElementaryHandlerTest, CandidatesAreTriedUntilOneHasATeacher) {
    const int a = add_subject("الف", 2, "1", 3, 6);
    const int b = add_subject("ب", 2, "1", 3, 5);
    const int c = add_subject("ج", 2, "1", 3, 4);
    const int busy = add_teacher("علی", "احمدی", std::to_string(a) + "," + std::to_string(b), "1");
    const int free = add_teacher("رضا", "بهرامی", std::to_string(c), "1");
    const int other = add_classroom("دوم", 1, 3);
    // This teacher is now busy in the other class at the same day and period, so the first two
    // subjects have nobody; three subject lines in the log show that each was tried before the
    // third succeeded.
    set_cell(other, 1, 2, a, std::nullopt, busy, std::nullopt);
    log.clear();
    EXPECT_TRUE(handler.handle(classroom(k), day(1), 2));
    EXPECT_EQ(log.starting_with("✅ درس: ").size(), 3u);
    EXPECT_EQ(log.starting_with("✅ تخصیص کامل: "),
              std::vector<std::string>{"✅ تخصیص کامل: ج با معلم رضا بهرامی"});
    EXPECT_EQ(cell(k, 1, 2).subject_id_1, c);
    EXPECT_EQ(cell(k, 1, 2).teacher_id_1, free);
}

TEST_F(ElementaryHandlerTest, NothingToOffer) {
    add_subject("فارسی", 2, "1", 3);
    log.clear();
    // The one subject is not sport. Unlike a taken cell, this refusal is logged.
    EXPECT_FALSE(handler.handle_sport(classroom(k), day(1), 3));
    EXPECT_EQ(log.lines().back(), "❌ هیچ درسی برای تخصیص در زنگ 3 پیدا نشد.");
}

}  // namespace
}  // namespace tavirel::scheduler::v1
