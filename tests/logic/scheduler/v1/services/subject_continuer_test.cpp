/*
 * Checks what happens after a lesson has been placed: the continuer repeats it on later days of
 * the same class and tries to spread it to other classes. Cases store the first lesson by hand,
 * call go with that day and period, and read the cells and the order of log lines. The hours left
 * for the class, the teacher's days, budget and bans, and the half-period mode decide how far it
 * gets. A simulated call answers whether it could go on and writes nothing.
 */
#include "logic/scheduler/v1/services/subject_continuer.h"

#include <gtest/gtest.h>

#include "logic/scheduler/common/greedy_fixture.h"
#include "logic/scheduler/v1/core/schedule_updater.h"
#include "logic/scheduler/v1/services/teacher_selector.h"
#include "logic/scheduler/v1/strategy/assignment_strategy.h"

namespace tavirel::scheduler::v1 {
namespace {

// Separator of seventy dashes, expected in the log between the same-day search and the search over
// the week.
const std::string kRule(70, '-');

// The rule objects of one slot handler, with the half-period mode of the
// school the case builds.
class ContinuerTest : public testing::GreedyFixture {
protected:
    // The updater has to exist before the continuer, which is built from it by dereferencing the
    // pointer. Cases call this first, since go uses the continuer without a check.
    void build(int stage) {
        add_school(stage, 4);
        half = stage != 1;
        updater = std::make_unique<ScheduleUpdater>(schedule_vm, half);
        continuer = std::make_unique<SubjectContinuer>(schedule_vm, classroom_vm, teacher_vm, subject_vm,
                                                       day_vm, selector, *updater, strategy, half);
    }
    // The result has three states. A simulation gives true when the subject can go on and false
    // when hours or budget forbid it; an empty result comes from a real run, and also from a
    // simulation for a class whose grade is barred to the teacher.
    std::optional<bool> go(int subject_id, int teacher_id, int day, int klass, int slot,
                           bool simulate = false) {
        log.clear();
        return continuer->continue_subject_allocation(subject(subject_id), teacher(teacher_id), day,
                                                      classroom(klass), slot, std::nullopt, true, simulate);
    }
    static std::string whole(int s, int t) {
        return std::to_string(s) + "/" + std::to_string(t) + " " + std::to_string(s) + "/" +
               std::to_string(t);
    }
    // Shape of a lesson in a school without half periods: the first half is taken and the second
    // half reads 0/0.
    static std::string first_only(int s, int t) {
        return std::to_string(s) + "/" + std::to_string(t) + " 0/0";
    }
    // A missing line yields the number of lines, which is larger than any real index. The lines
    // are fetched once so that both iterators belong to the same container.
    std::size_t index_of(const std::string& line) {
        const auto l = log.lines();
        return static_cast<std::size_t>(std::find(l.begin(), l.end(), line) - l.begin());
    }

    bool half = true;
    TeacherSelector selector{teacher_vm, schedule_vm};
    AssignmentStrategy strategy{schedule_vm};
    std::unique_ptr<ScheduleUpdater> updater;
    // Declared after the selector, the strategy and the updater it is built from, so it is
    // destroyed before them.
    std::unique_ptr<SubjectContinuer> continuer;
};

TEST_F(ContinuerTest, LaterDaysOfTheClassOnePeriodADay) {
    build(2);
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 7);
    const int m = add_subject("ریاضی", 8, "7");
    // Day 3 is left out on purpose of the list, so the continuation has to jump from day 2 to day
    // 4.
    const int t = add_teacher("علی", "احمدی", std::to_string(m), "1,2,4,5");
    set_cell(a, 1, 1, m, m, t, t);
    set_cell(b, 4, 1, m, m);  // the teacher is free, the class is not: only the class's cells count

    EXPECT_EQ(go(m, t, 1, a, 1, true), true);
    // Both cells were stored above; the simulation has added none.
    EXPECT_EQ(filled_cells(), 2);

    EXPECT_EQ(go(m, t, 1, a, 1), std::nullopt);
    EXPECT_EQ(at(a, 2, 1), whole(m, t));
    EXPECT_EQ(at(a, 4, 1), whole(m, t));
    EXPECT_EQ(at(a, 5, 1), whole(m, t));
    // The lesson of day 1 takes 2 of the 8 hours, and days 2, 4 and 5 take the other 6, all in
    // period 1.
    EXPECT_EQ(schedule_vm->get_remained_hours(a, m), 0);
    EXPECT_TRUE(log.contains("✅ [ *ادامه دهنده: تخصیص کامل] ریاضی | کلاس: الف | روز: یکشنبه | زنگ: 1"));
    // Half-period mode: a propagation never writes a whole period.
    EXPECT_EQ(schedule_vm->get_remained_hours(b, m), 6);
    EXPECT_TRUE(
        log.contains("📡 [ادامه دهنده:بررسی انتشار به سایر کلاس\u200cها] درس: ریاضی | معلم: احمدی | روز: 1 | "
                     "درخواست از کلاس: الف"));
}

TEST_F(ContinuerTest, OddSubjectEndsWithASharedPeriod) {
    build(2);
    const int a = add_classroom("الف", 7);
    const int m = add_subject("ریاضی", 3, "7");
    // A second subject with 3 hours gives the last single hour of ریاضی something to share a
    // period with.
    const int p = add_subject("عربی", 3, "7");
    const int t = add_teacher("علی", "احمدی", std::to_string(m));
    const int u = add_teacher("رضا", "بهرامی", std::to_string(p));
    set_cell(a, 1, 1, m, m, t, t);
    go(m, t, 1, a, 1);
    // One of 3 hours is left after the whole period on day 1, so on day 2 ریاضی fills the first
    // half and عربی the second.
    EXPECT_EQ(at(a, 2, 1), std::to_string(m) + "/" + std::to_string(t) + " " + std::to_string(p) + "/" +
                               std::to_string(u));
    EXPECT_TRUE(log.contains(
        "🤝 [ادامه دهنده: ترکیبی] ریاضی + عربی | کلاس: الف | روز: یکشنبه | "
        "زنگ: "
        "1"));
    EXPECT_EQ(filled_cells(), 2);
}

TEST_F(ContinuerTest, EvenSubjectWithOneHourLeftWritesNothingInHalfPeriodMode) {
    build(2);
    const int a = add_classroom("الف", 7);
    const int m = add_subject("ریاضی", 4, "7");
    const int t = add_teacher("علی", "احمدی", std::to_string(m));
    set_cell(a, 1, 1, m, m, t, t);
    // With the whole period this makes 3 of 4 hours, leaving one. The weekly total is even, so
    // that hour is not offered for a shared period, and the simulation says false.
    set_cell(a, 1, 2, m, std::nullopt, t, std::nullopt);
    EXPECT_EQ(go(m, t, 1, a, 2, true), false);
    go(m, t, 1, a, 2);
    EXPECT_EQ(filled_cells(), 2);
    EXPECT_TRUE(log.contains("❌ [پایان تخصیص] معلم احمدی در روزهای بعد از 5 در دسترس نیست."));
}

TEST_F(ContinuerTest, ElementaryLessonsAndTheirSpreadToAnotherClass) {
    build(1);
    const int a = add_classroom("الف", 1, 3);
    const int b = add_classroom("ب", 1, 3);
    const int m = add_subject("ریاضی", 3, "1", 3);
    const int t = add_teacher("علی", "احمدی", std::to_string(m));
    set_cell(a, 1, 1, m, std::nullopt, t, std::nullopt);
    go(m, t, 1, a, 1);
    // One lesson a day in the first half, down to the last hour.
    EXPECT_EQ(at(a, 2, 1), first_only(m, t));
    EXPECT_EQ(at(a, 3, 1), first_only(m, t));
    EXPECT_EQ(schedule_vm->get_remained_hours(a, m), 0);
    // The same day, the next period, in the other class, which then continues.
    EXPECT_EQ(at(b, 1, 2), first_only(m, t));
    EXPECT_EQ(at(b, 2, 2), first_only(m, t));
    EXPECT_EQ(at(b, 3, 2), first_only(m, t));
    // The spread's own continuation runs before the first class's search over the week.
    const auto spread = index_of("📚 [ادامه دهنده:بصورت کامل منتشر شد] ریاضی | کلاس: ب | زنگ: 2");
    const auto b_goes_on = index_of("✅ [ *ادامه دهنده: تخصیص کامل] ریاضی | کلاس: ب | روز: یکشنبه | زنگ: 2");
    const auto a_week = index_of(
        "📡 [ادامه دهنده:بررسی انتشار به سایر کلاس\u200cها در تمام روزها] درس: ریاضی | معلم: "
        "احمدی | درخواست از کلاس: الف");
    EXPECT_LT(spread, b_goes_on);
    EXPECT_LT(b_goes_on, a_week);
    // Closes the chain of comparisons: if this index is below the number of lines, the two smaller
    // ones are as well, so all three lines were really logged.
    EXPECT_LT(a_week, log.lines().size());
}

TEST_F(ContinuerTest, SameDaySpreadEndsAtABarredClassWhileTheWeekSearchPassesIt) {
    build(1);
    const int a = add_classroom("الف", 1, 3);
    const int b = add_classroom("ب", 1, 3);
    const int c = add_classroom("پ", 1, 3);
    const int m = add_subject("ریاضی", 2, "1", 3);
    // The last argument limits the teacher to classes الف and پ, so class ب stands as a barred
    // class between two permitted ones.
    const int t = add_teacher("علی", "احمدی", std::to_string(m), "1,2,3,4,5", 40, "1", std::nullopt,
                              std::to_string(a) + "," + std::to_string(c));
    set_cell(a, 1, 1, m, std::nullopt, t, std::nullopt);
    // Both weekly hours of class الف are now placed, so nothing is left to continue there and only
    // the spread to other classes remains.
    set_cell(a, 2, 1, m, std::nullopt, t, std::nullopt);
    go(m, t, 1, a, 1);
    const auto same_day = index_of(
        "📡 [ادامه دهنده:بررسی انتشار به سایر کلاس\u200cها] درس: ریاضی | معلم: احمدی | روز: 1 | "
        "درخواست از کلاس: الف");
    const auto lines = log.lines();
    // Guards the indexing below; if the header were missing, same_day would equal the number of
    // lines and the reads would run past the end.
    ASSERT_LT(same_day + 2, lines.size());
    // The rule follows the header directly: the same-day search stopped at class ب and never got
    // to پ, which the weekly search then fills on day 1, period 2.
    EXPECT_EQ(lines[same_day + 1], kRule);
    EXPECT_EQ(lines[same_day + 2],
              "📡 [ادامه دهنده:بررسی انتشار به سایر کلاس\u200cها در تمام روزها] درس: ریاضی | معلم: "
              "احمدی | درخواست از کلاس: الف");
    EXPECT_EQ(schedule_vm->get_remained_hours(b, m), 2);
    EXPECT_EQ(at(c, 1, 2), first_only(m, t));
}

TEST_F(ContinuerTest, RefusalsThatEndAContinuation) {
    build(2);
    const int a = add_classroom("الف", 7);
    const int m = add_subject("ریاضی", 8, "7");
    const int t = add_teacher("علی", "احمدی", std::to_string(m), "1,2,3", 2);
    // This whole period uses both hours of the teacher's budget of 2.
    set_cell(a, 1, 1, m, m, t, t);
    // Exactly no hours left: refused, and nothing is propagated either.
    EXPECT_EQ(go(m, t, 1, a, 1, true), false);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"⛔ معلم احمدی ظرفیت ساعتش پر است، انتشار ممکن نیست."});
    go(m, t, 1, a, 1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"⛔ معلم احمدی ظرفیت ساعتش پر است، انتشار ممکن نیست."});

    // One hour of budget left still fills every later day it can.
    sql("UPDATE Teachers SET available_hours = 3 WHERE id = ?", {t});
    const int filler = add_subject("هنر", 8, "7");
    // Four whole periods of another subject leave no room on day 2.
    for (int slot = 1; slot <= 4; ++slot) set_cell(a, 2, slot, filler, filler);
    go(m, t, 1, a, 1);
    EXPECT_TRUE(log.contains("❌ [زنگ خالی نیست] کلاس: الف | روز: یکشنبه"));
    // Day 3 was free and the teacher present, yet nothing is written: a day without a free period
    // ends the continuation instead of being skipped.
    EXPECT_EQ(at(a, 3, 1), "0/0 0/0");

    set_cell(a, 2, 1, std::nullopt, std::nullopt);
    go(m, t, 1, a, 1);
    EXPECT_EQ(at(a, 2, 1), whole(m, t));
    EXPECT_EQ(at(a, 3, 1), whole(m, t));
    // The budget is tested before the continuation and not again for each day. Of 3 hours, three
    // whole periods take 6, which leaves -3.
    EXPECT_EQ(selector.get_remained_hours_for_teacher(t), -3);

    // A grade the teacher may not teach: nothing at all, in both modes.
    sql("UPDATE Teachers SET forbidden_grade_ids = '7', available_hours = 40 WHERE id = ?", {t});
    // The barred grade gives an empty result, unlike the false returned for a used-up budget.
    EXPECT_EQ(go(m, t, 1, a, 1, true), std::nullopt);
    EXPECT_EQ(continuer->continue_subject_allocation(std::nullopt, teacher(t), 1, classroom(a), 1),
              std::nullopt);
}

TEST_F(ContinuerTest, RequestingClassMissingFromTheClassList) {
    build(2);
    add_classroom("الف", 7);
    const int m = add_subject("ریاضی", 2, "7");
    const int t = add_teacher("علی", "احمدی", std::to_string(m));
    Classroom ghost;
    // An id that no stored class has, so the class cannot be located in the list from which the
    // search for other classes starts.
    ghost.id = 999;
    ghost.grade_id = 7;
    ghost.major_id = 1;
    ghost.name = "نیست";
    log.clear();
    continuer->continue_subject_allocation(subject(m), teacher(t), 1, ghost, 1);
    EXPECT_EQ(log.count("-----current_index is None return ----"), 2);
}

TEST(ContinuerPeriods, NextThreePeriodsUpToTheSixth) {
    EXPECT_EQ(SubjectContinuer::_get_next_slots(1), (std::vector<int>{2, 3, 4}));
    // At most three following periods are returned and none beyond 6, so period 4 gives only 5 and
    // 6.
    EXPECT_EQ(SubjectContinuer::_get_next_slots(4), (std::vector<int>{5, 6}));
    EXPECT_TRUE(SubjectContinuer::_get_next_slots(6).empty());
    EXPECT_TRUE(SubjectContinuer::_get_next_slots(8).empty());
}

}  // namespace
}  // namespace tavirel::scheduler::v1
