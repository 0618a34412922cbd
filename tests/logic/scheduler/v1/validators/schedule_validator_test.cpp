/*
 * Checks the two verdicts of ScheduleValidator: the state of the whole timetable and the list of
 * problems of one cell. The status moves from unmet preconditions through not prepared and
 * incomplete to complete, and the tests build data for each of these steps. The cell tests fill a
 * period in different ways and compare the complete list of messages, so both wording and order
 * count. The half flag switches between judging both halves and judging the first alone.
 */
#include "logic/scheduler/v1/validators/schedule_validator.h"

#include <gtest/gtest.h>

#include "logic/scheduler/common/greedy_fixture.h"

namespace tavirel::scheduler::v1 {
namespace {

using Issues = std::optional<std::vector<std::string>>;
using Texts = std::vector<std::string>;

class ValidatorTest : public testing::GreedyFixture {
protected:
    // Half mode is the default here; the elementary test passes false, to match a school that does
    // not split its periods.
    ScheduleValidator validator(bool half = true) {
        return ScheduleValidator(schedule_vm, teacher_vm, classroom_vm, half);
    }
    Issues issues(int klass, int day_id, int slot, bool half = true) {
        return validator(half).get_issues_for_schedule_item(cell(klass, day_id, slot));
    }
};

TEST_F(ValidatorTest, PreconditionsInTheirOrder) {
    add_school(2, 2);
    auto status = validator().get_schedule_status();
    EXPECT_EQ(status.status, ScheduleStatus::PRECONDITIONS_NOT_MET);
    EXPECT_EQ(status.reasons, (Texts{"هیچ کلاسی تعریف نشده است.", "هیچ معلمی تعریف نشده است."}));

    // Missing classes and teachers are reported together, but missing subjects show up only once
    // both of those exist.
    add_classroom("الف", 7);
    add_teacher("علی", "احمدی", "1");
    status = validator().get_schedule_status();
    EXPECT_EQ(status.reasons, Texts{"هیچ درسی تعریف نشده است."});
}

// The first class by name takes no subject, another class does: the
// curriculum is there.
TEST_F(ValidatorTest, SubjectsOfAnyClassCount) {
    add_school(2, 2);
    add_classroom("الف", 9);
    add_classroom("ب", 7);
    add_subject("ریاضی", 4, "7");
    add_teacher("علی", "احمدی", "1");
    const auto status = validator().get_schedule_status();
    // The preconditions hold, but no lesson has been placed yet.
    EXPECT_EQ(status.status, ScheduleStatus::NOT_PREPARED);
    EXPECT_EQ(status.reasons, Texts{"برنامه هنوز تهیه نشده است."});
}

TEST_F(ValidatorTest, PreparedIncompleteComplete) {
    add_school(2, 1);
    const int k = add_classroom("الف", 7);
    // Five days of one period hold 10 half-hours of the timetable; blocking one day leaves 4 x 2 =
    // 8, exactly what this subject needs.
    const int m = add_subject("ریاضی", 8, "7");
    const int t = add_teacher("علی", "احمدی", std::to_string(m));
    for (int d = 1; d <= 5; ++d)
        set_cell(k, d, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, true);
    // Blocked cells alone do not count as a prepared timetable.
    EXPECT_EQ(validator().get_schedule_status().status, ScheduleStatus::NOT_PREPARED);
    for (int d = 1; d <= 4; ++d) set_cell(k, d, 1, m, m, t, t);
    // Day 5 is still blocked in both halves and does not count as a gap.
    EXPECT_EQ(validator().get_schedule_status(), (ScheduleStatusResult{ScheduleStatus::COMPLETE, {}}));
    // The blocked second half leaves the subject with 7 of its 8 hours, so blocking a half does
    // not excuse the missing hour.
    set_cell(k, 4, 1, m, std::nullopt, t, std::nullopt, false, true);
    auto status = validator().get_schedule_status();
    EXPECT_EQ(status.status, ScheduleStatus::INCOMPLETE);
    EXPECT_EQ(status.reasons, Texts{"برنامه ناقص است. لطفاً موارد مشکل\u200cدار را بررسی کنید."});
    EXPECT_STREQ(schedule_status_label(ScheduleStatus::PRECONDITIONS_NOT_MET),
                 "شرایط اولیه برای تهیه برنامه فراهم نشده\u200cاند");
}

TEST_F(ValidatorTest, ProblemsOfOneCellWithHalfPeriods) {
    add_school(2, 4);
    const int k = add_classroom("الف", 7);
    const int m = add_subject("ریاضی", 2, "7");
    const int t = add_teacher("علی", "احمدی", std::to_string(m));
    set_cell(k, 1, 1, m, m, t, t, true, true);
    // A cell blocked in both halves is not judged, and a cell without problems gives an empty
    // optional, not an empty list.
    EXPECT_EQ(issues(k, 1, 1), std::nullopt);
    set_cell(k, 1, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, false);
    // The first half is blocked and stays silent; the open second half is reported by itself.
    EXPECT_EQ(issues(k, 1, 1), Issues(Texts{"تک زنگ دوم بدون معلم است."}));
    // With both halves open and empty, the messages speak of the whole period instead of naming a
    // half.
    set_cell(k, 1, 1, std::nullopt, std::nullopt);
    EXPECT_EQ(issues(k, 1, 1), Issues(Texts{"زنگ بدون درس است.", "زنگ بدون معلم."}));
    set_cell(k, 1, 1, m, std::nullopt, t, std::nullopt);
    EXPECT_EQ(issues(k, 1, 1),
              Issues(Texts{"زنگ ناقص است (فقط یک بخش از زنگ پر است).", "تک زنگ دوم بدون معلم است."}));
    set_cell(k, 1, 1, m, m, t, t);
    EXPECT_EQ(issues(k, 1, 1), std::nullopt);
}

TEST_F(ValidatorTest, AbsentClashingTeacherOfAnOverassignedSubject) {
    add_school(2, 4);
    const int k = add_classroom("الف", 7);
    const int other = add_classroom("ب", 7);
    const int m = add_subject("ریاضی", 1, "7");
    const int t = add_teacher("علی", "احمدی", std::to_string(m), "2");
    set_cell(k, 1, 1, m, m, t, t);
    set_cell(other, 1, 1, m, std::nullopt, t, std::nullopt);
    const std::string absent = "معلم علی احمدی در این روز در مدرسه حضور ندارد.";
    const std::string clash = "تداخل زمانی برای معلم علی احمدی.";
    const std::string over = "درس بیش از حد تخصیص داده شده است.";
    // Both halves are judged, so each finding appears twice. The teacher comes on day 2 but
    // teaches on day 1, he also stands in the other class at that time, and the class gets 2 hours
    // of a one-hour subject.
    EXPECT_EQ(issues(k, 1, 1), Issues(Texts{absent, absent, clash, clash, over, over}));
    // This class has 1 of 1 hour, so the message about too many hours is absent; its empty second
    // half adds the other two texts.
    EXPECT_EQ(issues(other, 1, 1), Issues(Texts{"زنگ ناقص است (فقط یک بخش از زنگ پر است).", absent, clash,
                                                "تک زنگ دوم بدون معلم است."}));
}

TEST_F(ValidatorTest, ElementarySchoolJudgesTheFirstHalfOnly) {
    add_school(1, 4);
    const int k = add_classroom("اول", 1, 3);
    const int m = add_subject("ریاضی", 1, "1", 3);
    const int t = add_teacher("علی", "احمدی", std::to_string(m));
    // The first text differs from its half-mode counterpart: it ends in a space instead of a full
    // stop.
    EXPECT_EQ(issues(k, 1, 1, false), Issues(Texts{"زنگ بدون درس است ", "زنگ بدون معلم."}));
    set_cell(k, 1, 1, m, std::nullopt, t, std::nullopt);
    // A lesson in the first half is enough here, where half mode would call the same cell
    // incomplete.
    EXPECT_EQ(issues(k, 1, 1, false), std::nullopt);
    auto v = validator(false);
    EXPECT_EQ(v.get_teacher_name(t), "علی احمدی");
    // An unknown teacher gives an empty name, an unknown classroom a fixed placeholder word.
    EXPECT_EQ(v.get_teacher_name(999), "");
    EXPECT_EQ(v.get_classroom_name(999), "نامشخص");
    EXPECT_EQ(v.get_classroom_by_id(k)->name, "اول");
}

}  // namespace
}  // namespace tavirel::scheduler::v1
