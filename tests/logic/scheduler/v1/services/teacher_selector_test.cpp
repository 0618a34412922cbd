/*
 * Runs TeacherSelector on fixture data and reads its decisions from the returned teacher and the
 * scheduler log. The main path, find_available_teacher, has two stages: specialists, who list the
 * subject as their own, come first, and if class and grade restrictions leave none of them,
 * teachers ranked by subject and study major follow. A specialist who is merely busy ends the
 * search without the second stage. Other tests cover the helpers around it, such as the teachers
 * of a day and the hours left. Log lines are compared literally, so rewording a message breaks
 * tests here.
 */
#include "logic/scheduler/v1/services/teacher_selector.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "logic/scheduler/common/greedy_fixture.h"
#include "logic/scheduler/v1/services/subject_continuer_interface.h"

namespace tavirel::scheduler::v1 {
namespace {

// Answers every simulated continuation as told and counts the questions.
struct FakeContinuer : SubjectContinuerInterface {
    std::optional<bool> answer;
    int asked = 0;
    std::optional<bool> continue_subject_allocation(const std::optional<Subject>&,
                                                    const std::optional<Teacher>&, int, const Classroom&, int,
                                                    std::optional<int>, bool, bool simulate) override {
        // Choosing a teacher must stay a dry run, so a question asked without simulate fails the
        // test.
        EXPECT_TRUE(simulate);
        ++asked;
        return answer;
    }
};

// Sets up one eight-hour subject and two classes of grade 7. The subject lists study major 2,
// which lets a teacher of that major qualify in the ranked stage. The second class gives tests a
// place to make a teacher busy or use up his hours without touching the class being searched.
class TeacherSelectorTest : public testing::GreedyFixture {
protected:
    void SetUp() override {
        GreedyFixture::SetUp();
        add_school(2, 4);
        math = add_subject("ریاضی", 8, "7,8", 1, 2, "2");
        klass = add_classroom("هفتم الف", 7);
        other = add_classroom("هفتم ب", 7);
    }
    // With the default null continuer no continuation can be simulated, so the selector's own
    // checks decide alone.
    std::optional<Teacher> choose(int day = 1, int slot = 1, SubjectContinuerInterface* c = nullptr,
                                  const std::optional<Teacher>& exclude = std::nullopt) {
        return selector.find_available_teacher(subject(math), day, slot, classroom(klass), c, exclude);
    }
    int math = 0, klass = 0, other = 0;
    TeacherSelector selector{teacher_vm, schedule_vm};
};

TEST_F(TeacherSelectorTest, FirstFreeSpecialistInNameOrderWhateverHisHours) {
    add_teacher("رضا", "توکلی", std::to_string(math), "1,2,3,4,5", 80);
    const int first = add_teacher("علی", "احمدی", std::to_string(math), "1,2,3,4,5", 10);
    // Clearing the log here makes lines.front() the first line of the search itself.
    log.clear();
    const auto chosen = choose(1, 2);
    ASSERT_TRUE(chosen);
    // Order by last name decides: the teacher added second wins with 10 hours against 80.
    EXPECT_EQ(chosen->id, first);
    const auto lines = log.lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "\n🔍 جستجوی معلم برای درس 📘 ریاضی - کلاس 🚪 هفتم الف -    روز  1 زنگ ⏰    2");
    EXPECT_TRUE(log.contains("👨🏫 معلمان تخصصی برای ریاضی: ['علی احمدی', 'رضا توکلی']"));
    EXPECT_TRUE(log.contains("⌛ بررسی ساعات باقیمانده معلم علی: 10"));
    EXPECT_EQ(lines.back(), "🎯 انتخاب معلم تخصصی: علی احمدی (ساعت باقیمانده: 10)");
}

TEST_F(TeacherSelectorTest, BusySpecialistsGiveNothingEvenWithAFreeTeacherOfTheStudyMajor) {
    const int specialist = add_teacher("علی", "احمدی", std::to_string(math));
    // This teacher has the study major that math lists and is free, yet he is not reached: a
    // specialist who passes the class and grade restrictions exists, and that closes the ranked
    // stage even when he is busy or absent.
    add_teacher("نادر", "داوری", "", "1,2,3,4,5", 40, "2");
    // Busy in the second half of the same period in another class.
    set_cell(other, 1, 1, math, math, std::nullopt, specialist);
    log.clear();
    EXPECT_FALSE(choose(1, 1));
    EXPECT_TRUE(log.contains("📆 علی احمدی در زنگ  1 در روز 1 کلاس دارد."));
    EXPECT_EQ(
        log.lines().back(),
        "⚠️ معلم تخصصی وجود دارد اما در زنگ 1 در روز 1 آزاد نیست "
        "یا "
        "ظرفیت "
        "ندارد.");
    // Absent that day.
    EXPECT_FALSE(choose(6, 1));
    EXPECT_TRUE(log.contains("🚫 علی در روز 6 مجاز به تدریس نیست."));
}

TEST_F(TeacherSelectorTest, PeriodsMarkedUnavailableAreRefused) {
    const int specialist = add_teacher("علی", "احمدی", std::to_string(math));
    sql("INSERT INTO TeacherAvailableSlots (teacher_id, day_id, available_slots) VALUES (?, 1, '1,0,1,0')",
        {specialist});
    sql("INSERT INTO TeacherAvailableSlots (teacher_id, day_id, available_slots) VALUES (?, 2, '')",
        {specialist});
    struct Case {
        int day, slot;
        bool free;
    };
    // Day 1 bars periods 2 and 4; an empty text (day 2) and a day without a
    // row (day 3) open every period.
    for (const auto& c : std::vector<Case>{
             {1, 1, true}, {1, 2, false}, {1, 3, true}, {1, 4, false}, {2, 2, true}, {3, 4, true}}) {
        SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.slot));
        const Teacher teacher = *teacher_vm->get_teacher(specialist);
        // The specialist is the sole teacher here, so the direct check and the full search must
        // give the same answer.
        EXPECT_EQ(selector.is_teacher_available(teacher, c.day, c.slot), c.free);
        EXPECT_EQ(choose(c.day, c.slot).has_value(), c.free);
    }
}

TEST_F(TeacherSelectorTest, BarredSpecialistLeadsToTheRankedStageAndItsDutyTest) {
    // The ban on grade 7 removes the specialist from the first stage, which is what opens the
    // ranked one.
    add_teacher("علی", "احمدی", std::to_string(math), "1,2,3,4,5", 40, "1", std::string("7"));
    // 2 hours in each of the two classes of grade 7.
    const int science = add_subject("علوم", 2, "7");
    // A teacher of the listed study major whose own subject still needs 4 hours.
    const int dual = add_teacher("نادر", "داوری", std::to_string(science), "1,2,3,4,5", 4, "2");
    log.clear();
    // The teacher's own subject needs 2 + 2 = 4 hours and he has 4, so nothing is left over for
    // math.
    EXPECT_FALSE(choose());
    EXPECT_TRUE(
        log.contains("🧠 جستجو برای معلمان با اولویت رشته آغاز شد..."));
    EXPECT_TRUE(log.contains("👀 بررسی معلم: نادر داوری | تخصصی: False"));
    EXPECT_TRUE(log.contains("📊 نادر باید 4 ساعت دیگر از دروس اصلی ([" + std::to_string(science) +
                             "]) را تدریس کند. ساعات باقیمانده: 4"));
    EXPECT_TRUE(log.contains(
        "⚠️ رد شد: چون باید اول درس\u200cهای اصلی خودش را کامل کند."));
    EXPECT_EQ(log.lines().back(), "❌ معلم مناسبی برای درس ریاضی در کلاس هفتم الف - زنگ 1 پیدا نشد.");

    // One hour beyond the 4 that his own subject needs is enough to pass the duty test.
    sql("UPDATE Teachers SET available_hours = 5 WHERE id = ?", {dual});
    log.clear();
    const auto chosen = choose();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, dual);
    EXPECT_EQ(log.lines().back(), "✅ انتخاب معلم:  داوری برای ریاضی");
}

TEST_F(TeacherSelectorTest, RankedStageRefusesATeacherWithoutHoursOrExcluded) {
    // Limited to the other class, this specialist does not count for klass, so the ranked stage
    // opens.
    add_teacher("علی", "احمدی", std::to_string(math), "1,2,3,4,5", 40, "1", std::nullopt,
                std::to_string(other));
    const int ranked = add_teacher("نادر", "داوری", "", "1,2,3,4,5", 2, "2");
    // Two filled halves cost two hours, 2 - 2 = 0. They lie on day 2, so the teacher is free on
    // day 1 and the lack of hours alone refuses him.
    set_cell(other, 2, 1, math, math, ranked, ranked);
    log.clear();
    EXPECT_FALSE(choose());
    EXPECT_TRUE(log.contains("⛔ معلم نادر ظرفیت تدریس ندارد (remaining_hours = 0)"));
    sql("UPDATE Teachers SET available_hours = 9 WHERE id = ?", {ranked});
    EXPECT_EQ(choose()->id, ranked);
    // He still has 9 - 2 = 7 hours, as in the call above, so the exclusion alone makes the
    // difference.
    EXPECT_FALSE(choose(1, 1, nullptr, teacher(ranked)));
}

TEST_F(TeacherSelectorTest, ContinuerMustAgreeAndOnlyTheFirstSpecialistIsAsked) {
    add_teacher("علی", "احمدی", std::to_string(math));
    add_teacher("رضا", "توکلی", std::to_string(math));
    FakeContinuer no;
    no.answer = false;
    log.clear();
    EXPECT_FALSE(choose(1, 1, &no));
    // A second specialist is free as well, but the refusal by the first ends the search.
    EXPECT_EQ(no.asked, 1);
    EXPECT_EQ(log.lines().back(), "❌ معلم  احمدی نمی\u200cتواند ادامه دهد (simulate).");
    // The answer is left empty here, and no answer counts as a refusal.
    FakeContinuer absent;
    EXPECT_FALSE(choose(1, 1, &absent));
    FakeContinuer yes;
    yes.answer = true;
    EXPECT_TRUE(choose(1, 1, &yes));
}

TEST_F(TeacherSelectorTest, ExcludedSpecialistIsStillChosenBySpecialistStage) {
    const int only = add_teacher("علی", "احمدی", std::to_string(math));
    // The exclude argument does not touch the specialist stage; it takes effect among the ranked
    // teachers.
    EXPECT_EQ(choose(1, 1, nullptr, teacher(only))->id, only);
}

TEST_F(TeacherSelectorTest, NoSpecialistNoStudyMajorGivesNothing) {
    // No study major is passed for this subject and no teacher lists it, so both stages come up
    // empty.
    const int lonely = add_subject("هنر", 2, "7");
    add_teacher("علی", "احمدی", std::to_string(math));
    log.clear();
    EXPECT_FALSE(selector.find_available_teacher(subject(lonely), 1, 1, classroom(klass)));
    EXPECT_TRUE(log.contains("👨🏫 معلمان تخصصی برای هنر: []"));
    EXPECT_EQ(log.lines().back(), "❌ معلم مناسبی برای درس هنر در کلاس هفتم الف - زنگ 1 پیدا نشد.");
}

TEST_F(TeacherSelectorTest, SpecialistStageComparesForbiddenGradesUntrimmed) {
    // "8, 7": the piece " 7" is no ban in this stage.
    const int t =
        add_teacher("علی", "احمدی", std::to_string(math), "1,2,3,4,5", 40, "1", std::string("8, 7"));
    // get_teachers_available_on_day compares differently: there the piece " 7 " does ban grade 7.
    EXPECT_EQ(choose()->id, t);
}

// Priority 1 goes to teachers who list the subject, priority 2 to those who merely have a listed
// study major, and a teacher with neither is left out.
TEST_F(TeacherSelectorTest, PrioritizedListPutsOwnSubjectsFirstAndDropsUnreadableMajors) {
    const int by_major = add_teacher("الف", "احمدی", "", "1", 10, "2");
    const int own = add_teacher("ب", "بهرامی", std::to_string(math), "1", 10, "3");
    add_teacher("ت", "توکلی", "", "1", 10, "3");
    const int empty_major = add_teacher("ث", "ثابتی", std::to_string(math), "1", 10, "1");
    // Study majors that read as no number can only come from elsewhere.
    {
        auto c = db::get_connection();
        // The setting belongs to the connection and has no effect inside an open transaction, so
        // it has to come before the first write. With it off, study_major_id can hold a text that
        // points at no row.
        c->execute("PRAGMA foreign_keys = OFF");
        c->execute("UPDATE Teachers SET study_major_id = '' WHERE id = ?", {empty_major});
        c->execute(
            "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours, "
            "main_subject_ids) VALUES ('آقای', 'پ', 'پارسا', 'x', '1', 10, ?)",
            {std::to_string(math)});
        c->commit();
    }
    const auto ranked = selector.get_prioritized_teachers_for_subject(subject(math));
    std::vector<std::pair<int, int>> got;
    for (const auto& r : ranked) got.emplace_back(*r.teacher.id, r.priority);
    // An empty study major keeps its teacher in the list, while 'x' drops one even though he lists
    // math. by_major comes last although his name sorts first, because priority is compared before
    // the name.
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{own, 1}, {empty_major, 1}, {by_major, 2}}));
}

TEST_F(TeacherSelectorTest, TeachersOfTheDay) {
    // Empty days mean present on any day in this query; is_teacher_sustainable refuses a teacher
    // with the same text.
    const int always = add_teacher("الف", "احمدی", "1", "");
    const int trailing = add_teacher("ب", "بهرامی", "1", "1,3,");
    // Bans are trimmed and then compared as text: " 7 ,9" bars grade 7, whereas "07" in the next
    // row does not.
    const int banned = add_teacher("پ", "پارسا", "1", "1", 10, "1", std::string(" 7 ,9"));
    const int zero_pad = add_teacher("ت", "توکلی", "1", "1", 10, "1", std::string("07"));
    const int one_left = add_teacher("ث", "ثابتی", "1", "1", 3);
    const int none_left = add_teacher("ج", "جلالی", "1", "1", 2);
    const int over = add_teacher("چ", "چمنی", "1", "1", 1);
    // Each filled half costs its teacher one hour: one_left ends at 3 - 2 = 1, none_left at 2 - 2
    // = 0 and over at 1 - 2 = -1. A teacher needs more than zero to be listed.
    set_cell(klass, 1, 1, math, math, one_left, none_left);
    set_cell(klass, 1, 2, math, math, one_left, none_left);
    set_cell(other, 1, 1, math, math, over, over);
    auto ids = [](const std::vector<Teacher>& ts) {
        std::vector<int> out;
        for (const auto& t : ts) out.push_back(*t.id);
        return out;
    };
    EXPECT_EQ(ids(selector.get_teachers_available_on_day(1, 7)),
              (std::vector<int>{always, trailing, zero_pad, one_left}));
    // Without a grade the bans are not applied, so the banned teacher is back in the list.
    EXPECT_EQ(ids(selector.get_teachers_available_on_day(1)),
              (std::vector<int>{always, trailing, banned, zero_pad, one_left}));
    EXPECT_EQ(ids(selector.get_teachers_available_on_day(2, 7)), std::vector<int>{always});
    // The balance may go below zero, and an unknown teacher reads as 0 instead of failing.
    EXPECT_EQ(selector.get_remained_hours_for_teacher(over), -1);
    EXPECT_EQ(selector.get_remained_hours_for_teacher(9999), 0);
}

// A teacher is sustainable on a day if he comes that day and has two hours left, or has one hour
// left and another day to come back on.
TEST_F(TeacherSelectorTest, Sustainability) {
    const Subject s = subject(math);
    const int two_days = add_teacher("الف", "احمدی", "1", "1, 3", 2);
    const int one_day = add_teacher("ب", "بهرامی", "1", "1", 2);
    const int no_days = add_teacher("پ", "پارسا", "1", "", 40);
    EXPECT_TRUE(selector.is_teacher_sustainable(teacher(one_day), s, 1));  // 2 hours left
    // Each of the two cells takes one hour, so both teachers drop from 2 to 1 and their other days
    // begin to matter.
    set_cell(klass, 1, 1, math, std::nullopt, one_day, std::nullopt);
    set_cell(klass, 1, 2, math, std::nullopt, two_days, std::nullopt);
    EXPECT_FALSE(selector.is_teacher_sustainable(teacher(one_day), s, 1));  // 1 left, no other day
    EXPECT_TRUE(selector.is_teacher_sustainable(teacher(two_days), s, 1));  // 1 left, another day
    // One hour is left and there are other days, but day 2 itself is not in "1, 3".
    EXPECT_FALSE(selector.is_teacher_sustainable(teacher(two_days), s, 2));
    EXPECT_FALSE(selector.is_teacher_sustainable(teacher(no_days), s, 1));
    const int trailing = add_teacher("ت", "توکلی", "1", "1,", 40);
    // The empty piece after the last comma is not skipped here and throws, while
    // get_teachers_available_on_day accepts "1,3,".
    EXPECT_THROW(selector.is_teacher_sustainable(teacher(trailing), s, 1), std::invalid_argument);
}

TEST_F(TeacherSelectorTest, SpecialistOverlapWarning) {
    const int art = add_subject("هنر", 2, "7");
    const int shared = add_teacher("الف", "احمدی", std::to_string(math) + "," + std::to_string(art), "2");
    log.clear();
    selector.check_specialized_teacher_overlap(subject(math), subject(art));
    // Exact equality shows that no warning follows while the shared teacher gives both subjects
    // day 2 in common. These lines carry subject ids, the warning further down carries names.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "🔍 یافتن معلمان تخصصی برای درس " + std::to_string(math) + ": ['الف احمدی']",
                               "🔍 یافتن معلمان تخصصی برای درس " + std::to_string(art) + ": ['الف احمدی']"}));
    // Empty days leave nothing to share, so the same pair of subjects now draws the warning.
    sql("UPDATE Teachers SET available_days = '' WHERE id = ?", {shared});
    log.clear();
    selector.check_specialized_teacher_overlap(subject(math), subject(art));
    EXPECT_EQ(
        log.lines().back(),
        "⚠️ هشدار: هیچ روز مشترکی بین معلمان تخصصی ریاضی و هنر "
        "وجود "
        "ندارد.");
}

TEST_F(TeacherSelectorTest, TeacherOfTheFirstHalfHoldingTheSubject) {
    const int a = add_teacher("الف", "احمدی", "1");
    const int b = add_teacher("ب", "بهرامی", "1");
    set_cell(klass, 2, 1, math, std::nullopt, b, std::nullopt);
    set_cell(klass, 1, 2, std::nullopt, math, std::nullopt, a);
    // The order of day and period decides, not the order of writing: day 1 period 2 comes before
    // day 2 period 1. The subject is found in the second half of its cell.
    EXPECT_EQ(selector.find_teacher_for_half_subject(klass, math)->id, a);
    set_cell(klass, 1, 2, std::nullopt, math, std::nullopt, std::nullopt);
    // The earliest half with the subject decides even when it has no teacher; b, who holds it on
    // day 2, is not taken instead.
    EXPECT_FALSE(selector.find_teacher_for_half_subject(klass, math));
    EXPECT_FALSE(selector.find_teacher_for_half_subject(klass, 9999));
}

}  // namespace
}  // namespace tavirel::scheduler::v1
