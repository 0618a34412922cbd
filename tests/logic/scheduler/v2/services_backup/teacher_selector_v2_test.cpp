/*
 * Drives the teacher selector and the subject picker built on it over rows stored through the
 * solver fixture. A test writes its subjects, teachers and availability rows first and only then
 * builds the selector, whose day_restrictions can be read as soon as it exists. The cases then ask
 * about single periods, candidate lists and ranked subjects, and compare both the answers and the
 * exact log lines with the stored rows.
 */
#include "logic/scheduler/v2/services_backup/teacher_selector_v2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/scheduler/common/solver_fixture.h"
#include "logic/scheduler/v2/services_backup/subject_picker.h"

namespace tavirel::testing {
namespace {

using scheduler::CandidateEntry;
using scheduler::v2::services_backup::SubjectPicker;
using scheduler::v2::services_backup::TeacherSelectorV2;

// Six periods a day, five days; one class of grade 7.
class EarlierTeacherSelectorTest : public SolverFixture {
protected:
    void SetUp() override {
        SolverFixture::SetUp();
        add_school(2, 6);
        cls = add_classroom("الف", 7);
    }
    std::shared_ptr<TeacherSelectorV2> selector(std::optional<int> num_slots = std::nullopt) {
        return std::make_shared<TeacherSelectorV2>(view_models(), num_slots);
    }
    // Keeps the order of the list, so comparing with a vector checks the ranking as well as the
    // members. Each entry must carry a stored teacher, because the optional id is dereferenced
    // unchecked.
    static std::vector<int> ids(const std::vector<CandidateEntry>& list) {
        std::vector<int> out;
        for (const auto& e : list) out.push_back(*e.teacher.id);
        return out;
    }
    static std::string first_line(int teacher, int day) {
        return "معلم " + std::to_string(teacher) +
               " از گرفتن زنگ اول روز منع شده است می\u200cتوانید از تنظیمات معلم لغو کنید. " +
               std::to_string(day);
    }
    // Differs from first_line in more than the word for the period: there is no full stop before
    // the day number. The log is compared by whole lines, so the two texts cannot share one
    // template.
    static std::string last_line(int teacher, int day) {
        return "معلم " + std::to_string(teacher) +
               " از گرفتن زنگ آخر روز منع شده است می\u200cتوانید از تنظیمات معلم لغو کنید " +
               std::to_string(day);
    }

    int cls = 0;
};

TEST_F(EarlierTeacherSelectorTest, OnlyTheFirstAndTheLastPeriodOfADayCanBeClosed) {
    const int math = add_subject("ریاضی", 4, "7");
    const int t = add_subject_teacher("محدود", math, 8);
    add_availability(t, 2, "0,1,1,1,1,1");
    add_availability(t, 3, "1,1,1,1,1,0");
    add_availability(t, 4, "1,0,0,0,0,1");
    auto s = selector();
    // The pair is first period open, last period open. The row "0,1,1,1,1,1" of day 2 therefore
    // gives {false, true}.
    EXPECT_EQ(s->day_restrictions.at(t).at(2), (scheduler::v2::services_backup::DayRestriction{false, true}));
    // The this-> is needed: the new local is already in scope in its own initialiser and would
    // hide the fixture's teacher().
    const Teacher teacher = this->teacher(t);
    struct Case {
        int day, slot;
        bool available;
    };
    for (const Case& c : std::vector<Case>{{2, 1, false},
                                           {2, 2, true},
                                           {2, 6, true},
                                           {3, 1, true},
                                           {3, 5, true},
                                           {3, 6, false},
                                           // the middle periods his row closes stay open
                                           {4, 2, true},
                                           {4, 5, true},
                                           {1, 1, true},
                                           {1, 6, true}}) {
        SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.slot));
        EXPECT_EQ(s->is_teacher_available(teacher, c.day, c.slot), c.available);
    }
    // Of the ten questions above only 2.1 and 3.6 are refused, and each refusal writes one line,
    // hence a count of 1 for both.
    EXPECT_EQ(log.count(first_line(t, 2)), 1);
    EXPECT_EQ(log.count(last_line(t, 3)), 1);
    // The candidates and the specialist test ask the same rule.
    EXPECT_TRUE(s->get_available_teachers(subject(math), 2, 1, cls).empty());
    // Day 4's row holds 0 for period 3, yet he is listed, because only the row's two ends count.
    EXPECT_EQ(ids(s->get_available_teachers(subject(math), 4, 3, cls)), (std::vector<int>{t}));
    EXPECT_FALSE(s->_has_specialized_teacher(subject(math), 3, 6, cls));
    EXPECT_TRUE(s->_has_specialized_teacher(subject(math), 4, 3, cls));
    // With one period a day it is first and last at once: the first test
    // speaks.
    log.clear();
    // The explicit count replaces the six periods of the school, so period 1 is also the last one.
    // Day 2 is refused by its first flag; day 3 has an open first flag and is refused by its last.
    auto one = selector(1);
    EXPECT_FALSE(one->is_teacher_available(teacher, 2, 1));
    EXPECT_FALSE(one->is_teacher_available(teacher, 3, 1)) << "day 3's last period of the school is closed";
    EXPECT_EQ(log.lines(), (std::vector<std::string>{first_line(t, 2), last_line(t, 3)}));
}

TEST_F(EarlierTeacherSelectorTest, ALaterClassOfAGradeGetsItsOwnCandidates) {
    // The first class asked for holds the only teacher limited to it; the
    // second class of the same grade must not inherit him.
    const int math = add_subject("ریاضی", 4, "7");
    const int b = add_classroom("ب", 7);
    const int limited = add_subject_teacher("محدود", math, 8);
    const int open = add_subject_teacher("آزاد", math, 8);
    sql("UPDATE Teachers SET limited_to_classrooms = ? WHERE id = ?", {std::to_string(cls), limited});
    auto s = selector();
    // Asking for the first class before the second is the point of the test: candidates remembered
    // by subject, day and grade alone would then be handed to the second class too, giving 2 there
    // instead of 1.
    EXPECT_EQ(s->_get_static_candidates_for_subject(subject(math), 1, classroom(cls), false).size(), 2u);
    EXPECT_EQ(ids(s->get_available_teachers(subject(math), 1, 2, b)), (std::vector<int>{open}));
    EXPECT_EQ(s->_get_static_candidates_for_subject(subject(math), 1, classroom(b), false).size(), 1u);
}

TEST_F(EarlierTeacherSelectorTest, TheSubjectPickerOffersWhatTheEarlierRuleAllows) {
    const int math = add_subject("ریاضی", 4, "7");
    const int persian = add_subject("ادبیات", 3, "7");
    const int t = add_subject_teacher("ریاضی دان", math, 8);
    add_subject_teacher("ادیب", persian, 6);
    // Both of the first two periods are 0, which separates the two rules: period 1 is an end of
    // the day and closes, period 2 is not and stays open.
    add_availability(t, 1, "0,0,1,1,1,1");
    auto s = selector();
    SubjectPicker picker(schedule_vm, subject_vm, s);
    auto subjects = [](const std::vector<scheduler::v2::RankedSubject>& list) {
        std::vector<int> out;
        for (const auto& r : list) out.push_back(*r.subject.id);
        return out;
    };
    EXPECT_EQ(subjects(picker.get_ranked_subjects(cls, 1, 1)), (std::vector<int>{persian}));
    // Period 2 is closed in his row but not first or last: open here.
    EXPECT_EQ(subjects(picker.get_ranked_subjects(cls, 1, 2)), (std::vector<int>{math, persian}));
    // Mathematics is free in this period as well, but with its 4 hours it is not offered as a half
    // lesson; literature with 3 hours is.
    EXPECT_EQ(subjects(picker.get_half_subject_candidates(cls, 1, 2)), (std::vector<int>{persian}));
}

}  // namespace
}  // namespace tavirel::testing
