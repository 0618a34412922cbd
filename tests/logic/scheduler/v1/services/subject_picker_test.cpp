/*
 * Checks how open subjects of one class are filtered, scored and ordered for a day. The main
 * ranking scores difficulty times 0.6 plus hours left times 0.4, adds a bonus for scarce
 * specialists and subtracts a penalty where no specialist exists. Older rankings use the first two
 * terms alone, and a separate query returns candidates for half periods. Cases fill subjects,
 * teachers and cells, then compare the order of names and the logged scores, where rounding of
 * doubles is visible.
 */
#include "logic/scheduler/v1/services/subject_picker.h"

#include <gtest/gtest.h>

#include "logic/scheduler/common/greedy_fixture.h"
#include "logic/scheduler/v1/services/teacher_selector.h"

namespace tavirel::scheduler::v1 {
namespace {

class SubjectPickerTest : public testing::GreedyFixture {
protected:
    // Every case works on this one class of grade 7; its id is kept because later helpers and log
    // texts need it.
    void SetUp() override {
        GreedyFixture::SetUp();
        add_school(2, 4);
        klass = add_classroom("هفتم الف", 7);
    }
    // Returns the names in ranked order. The default is day 3, so a teacher present on days 1 and
    // 2 only counts as absent.
    std::vector<std::string> ranked(int day = 3) {
        std::vector<std::string> names;
        for (const auto& s :
             picker.get_ranked_subjects_considering_day_teachers(classroom(klass), day, selector))
            names.push_back(*s.name);
        return names;
    }
    static std::vector<std::string> names(const std::vector<Subject>& subjects) {
        std::vector<std::string> out;
        for (const auto& s : subjects) out.push_back(*s.name);
        return out;
    }
    int klass = 0;
    TeacherSelector selector{teacher_vm, schedule_vm};
    SubjectPicker picker{schedule_vm, subject_vm};
};

TEST_F(SubjectPickerTest, ScoreOfARareSpecialistAndTheLogOfTheRanking) {
    const int s = add_subject("علوم", 4, "7", 1, 3);
    // Present on a single day, which earns the highest bonus, 2. The score is 3 x 0.6 + 4 x 0.4 +
    // 2 = 5.4.
    add_teacher("علی", "احمدی", std::to_string(s), "3");
    log.clear();
    EXPECT_EQ(ranked(), std::vector<std::string>{"علوم"});
    // The whole log is compared, so the order of the steps is fixed as well: teacher hours,
    // teachers present, scores, then the final count.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "⌛ بررسی ساعات باقیمانده معلم علی: 40",
                               "available teachers in day: 1",
                               "🧑🚪 تعداد معلم\u200cهای در دسترس در روز 3: 1",
                               "📊 علوم: سختی=3, ساعات=4, کمبود=2, پنالتی=0, امتیاز=5.4",
                               "✅ 1 درس برای تخصیص در روز 3 پس از اولویتبندی نهایی.",
                           }));
}

TEST_F(SubjectPickerTest, ScoresAreComparedAsDoublesNotAsDecimals) {
    // 3 x 0.6 + 1 x 0.4 falls just below 1 x 0.6 + 4 x 0.4 in binary.
    const int low = add_subject("سخت", 1, "7", 1, 3);
    const int many = add_subject("زیاد", 4, "7", 1, 1);
    add_teacher("علی", "احمدی", std::to_string(low) + "," + std::to_string(many));
    log.clear();
    // سخت was stored first and would lead if the two scores counted as equal, since ties keep the
    // stored order. Its tiny binary shortfall puts it second.
    EXPECT_EQ(ranked(), (std::vector<std::string>{"زیاد", "سخت"}));
    EXPECT_TRUE(log.contains("📊 سخت: سختی=3, ساعات=1, کمبود=0, پنالتی=0, امتیاز=2.1999999999999997"));
    EXPECT_TRUE(log.contains("📊 زیاد: سختی=1, ساعات=4, کمبود=0, پنالتی=0, امتیاز=2.2"));
}

TEST_F(SubjectPickerTest, SubjectWithoutSpecialistStaysBelowWithAPenalty) {
    const int taught = add_subject("ریاضی", 2, "7");
    add_subject("هنر", 2, "7");
    add_teacher("علی", "احمدی", std::to_string(taught));
    log.clear();
    EXPECT_EQ(ranked(), (std::vector<std::string>{"ریاضی", "هنر"}));
    EXPECT_TRUE(log.contains(
        "⚠️ درس هنر معلم تخصصی ندارد. نگهداری با امتیاز منفی."));
    // Without the penalty the score would be 2 x 0.6 + 2 x 0.4 = 2, the same as ریاضی; the -2
    // brings it to 0.0 and so below.
    EXPECT_TRUE(log.contains("📊 هنر: سختی=2, ساعات=2, کمبود=0, پنالتی=-2, امتیاز=0.0"));
}

TEST_F(SubjectPickerTest, SubjectsWhoseSpecialistsStayAwayAreDropped) {
    const int s = add_subject("ریاضی", 2, "7");
    // Having a specialist who is away is treated more strictly than having none: this subject
    // disappears from the ranking, while one without any specialist stays in it with a penalty.
    const int t = add_teacher("علی", "احمدی", std::to_string(s), "1,2");
    log.clear();
    EXPECT_TRUE(ranked(3).empty());
    EXPECT_TRUE(log.contains("⛔ درس ریاضی معلم تخصصی دارد ولی در روز 3 نیست. حذف شد."));
    EXPECT_EQ(log.lines().back(), "❌ هیچ درس واجد شرایط برای روز مورد نظر پیدا نشد.");
    // Present, but out of hours: absent for the ranking as well.
    sql("UPDATE Teachers SET available_days = '1,2,3', available_hours = 0 WHERE id = ?", {t});
    EXPECT_TRUE(ranked(3).empty());
}

TEST_F(SubjectPickerTest, MainSubjectsAreMatchedUntrimmed) {
    const int five = add_subject("پنج", 2, "7");
    const int seven = add_subject("هفت", 2, "7");
    // The space after the comma stays part of the second entry, so it does not match the id of
    // هفت, and that subject is ranked as if nobody taught it.
    add_teacher("علی", "احمدی", std::to_string(five) + ", " + std::to_string(seven));
    log.clear();
    EXPECT_EQ(ranked(), (std::vector<std::string>{"پنج", "هفت"}));
    EXPECT_TRUE(log.contains(
        "⚠️ درس هفت معلم تخصصی ندارد. نگهداری با امتیاز منفی."));
}

TEST_F(SubjectPickerTest, ScarcityBonusIsTheLargestOfThePresentSpecialists) {
    struct Case {
        std::vector<std::string> days;
        int bonus;
    };
    // One day of presence gives 2, two days give 1 and three give 0. With two teachers the larger
    // bonus counts, and in the last case the entry x does not count as a second day.
    const Case cases[] = {{{"3"}, 2}, {{"2,3"}, 1}, {{"1,2,3"}, 0}, {{"3", "2,3"}, 2}, {{"3,x"}, 2}};
    for (const auto& c : cases) {
        // Each round starts from empty tables, otherwise teachers and subjects of the previous
        // round would change the bonus and the first score line.
        sql("DELETE FROM Teachers");
        sql("DELETE FROM Subjects");
        // Difficulty 0 leaves only the hours, 2 x 0.4 = 0.8, so the bonus can be read directly
        // from the score.
        const int s = add_subject("علوم", 2, "7", 1, 0);
        for (const auto& d : c.days) add_teacher("علی", "احمدی", std::to_string(s), d);
        log.clear();
        ranked(3);
        // Using at makes a missing score line raise an exception instead of reading outside the
        // list.
        EXPECT_EQ(log.starting_with("📊 ").at(0), "📊 علوم: سختی=0, ساعات=2, کمبود=" + std::to_string(c.bonus) +
                                                     ", پنالتی=0, امتیاز=" +
                                                     (c.bonus == 0   ? "0.8"
                                                      : c.bonus == 1 ? "1.8"
                                                                     : "2.8"))
            << c.days.front();
    }
}

TEST_F(SubjectPickerTest, EqualScoresKeepTheStoredOrderAndTheDayDecidesNotThePeriod) {
    // No teacher is stored, so all three get the same penalty and the same score, and the order of
    // insertion decides.
    for (const char* n : {"ب", "الف", "ج"}) add_subject(n, 2, "7");
    EXPECT_EQ(ranked(), (std::vector<std::string>{"ب", "الف", "ج"}));
}

TEST_F(SubjectPickerTest, AClassWithNothingLeftReadsNoTeacher) {
    const int s = add_subject("ریاضی", 2, "7");
    add_teacher("علی", "احمدی", std::to_string(s));
    // Both halves together use up the 2 weekly hours.
    set_cell(klass, 1, 1, s, s);
    log.clear();
    EXPECT_TRUE(ranked().empty());
    // The single line shows that the method returns before it looks at any teacher; otherwise
    // lines about teacher hours would follow.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"📭 هیچ درس تخصیص\u200cنیافته\u200cای برای کلاس " +
                                                    std::to_string(klass) + " باقی نمانده."});
}

TEST_F(SubjectPickerTest, SportRankingLooksOnlyAtSportSubjects) {
    add_subject("ریاضی", 2, "7");
    // The surrounding spaces do not prevent the match, and the name comes back with them. The
    // other sport subject is recognised although its name goes on after the first words.
    add_subject(" ورزش ", 2, "7");
    add_subject("تربیت بدنی و سلامت", 2, "7", 1, 1);
    EXPECT_EQ(names(picker.get_sport_subject_considering_day_teachers(classroom(klass), 1, selector)),
              (std::vector<std::string>{" ورزش ", "تربیت بدنی و سلامت"}));
    // With only ریاضی left, the sport query finds nothing, even though the class still has an open
    // subject.
    sql("DELETE FROM Subjects WHERE name != 'ریاضی'");
    log.clear();
    EXPECT_TRUE(picker.get_sport_subject_considering_day_teachers(classroom(klass), 1, selector).empty());
    EXPECT_EQ(log.lines().back(), "❌ هیچ درس واجد شرایط برای روز مورد نظر پیدا نشد.");
}

TEST_F(SubjectPickerTest, EarlierRankingsByDifficultyAndHoursLeft) {
    const int a = add_subject("الف", 4, "7", 1, 2);  // 2.8
    const int b = add_subject("ب", 4, "7", 1, 4);    // 1 hour left: 2.8
    const int c = add_subject("ج", 5, "7", 1, 3);    // 2 hours left: 2.5999999999999996
    const int d = add_subject("د", 5, "7", 1, 1);    // 2.6
    set_cell(klass, 1, 1, b, b);
    // With the whole period before it this makes 3 of 4 hours, so ب scores 4 x 0.6 + 1 x 0.4 = 2.8
    // and ties with الف, which was stored first.
    set_cell(klass, 1, 2, b, std::nullopt);
    set_cell(klass, 2, 1, c, c);
    set_cell(klass, 2, 2, c, std::nullopt);
    // د comes before ج although ج was stored first: 2.6 is just above 2.5999999999999996.
    EXPECT_EQ(names(picker.get_ranked_subjects_by_slot(klass, 1, 4, 3)),
              (std::vector<std::string>{"الف", "ب", "د", "ج"}));
    // Another period gives the same order; the difficulty and the hours left alone settle it.
    EXPECT_EQ(names(picker.get_ranked_subjects_by_slot(klass, 4, 9, 3)),
              (std::vector<std::string>{"الف", "ب", "د", "ج"}));

    // Day 1 already holds ب: the best subject not used that day.
    set_cell(klass, 1, 3, a, std::nullopt);
    log.clear();
    // الف and ب are both in use on day 1, so the choice is between د and ج, and the rounding again
    // favours د.
    EXPECT_EQ(picker.pick_best_subject(klass, 1, 4, 1)->name, "د");
    EXPECT_TRUE(log.contains("📊 ج: سختی=3, ساعات باقیمانده=2, امتیاز=2.5999999999999996"));
    EXPECT_EQ(log.lines().back(), "✅ انتخاب درس: د");

    const auto [used, levels] = picker._get_used_subject_data(klass, 1);
    EXPECT_EQ(used, (std::set<int>{a, b}));
    // One difficulty value per filled half and not per subject: three halves of ب give 4 each,
    // then one half of الف gives 2.
    EXPECT_EQ(levels, (std::vector<int>{4, 4, 4, 2}));
    (void)d;
}

TEST_F(SubjectPickerTest, FallbackWhenEverySubjectIsUsedThatDay) {
    const int a = add_subject("الف", 4, "7");
    // The subject stands only in the second half, which is enough for it to count as used on that
    // day.
    set_cell(klass, 1, 1, std::nullopt, a);
    log.clear();
    // When every open subject is already in use that day, the best one is returned anyway instead
    // of nothing.
    EXPECT_EQ(picker.pick_best_unassigned_subject_by_slot(klass, 2, 4, 1)->id, a);
    EXPECT_EQ(log.lines().back(),
              "⚠️ همه دروس استفاده شده\u200cاند. انتخاب fallback: الف");
    set_cell(klass, 1, 1, a, a);
    set_cell(klass, 1, 2, a, a);
    log.clear();
    // All 4 hours are placed now, so there is no fallback either and the result is empty.
    EXPECT_FALSE(picker.pick_best_unassigned_subject_by_slot(klass, 2, 4, 1));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"📭 هیچ درس تخصیص\u200cنیافته\u200cای باقی نمانده."});
    log.clear();
    EXPECT_TRUE(picker.get_ranked_subjects_by_slot(klass, 2, 4, 1).empty());
    // The ranking returns an empty list without logging, while the pick above reports the same
    // situation.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SubjectPickerTest, HalfPeriodCandidatesHaveOddWeeklyHours) {
    const int three = add_subject("سه", 3, "7");
    const int four = add_subject("چهار", 4, "7");
    const int used = add_subject("پنج", 5, "7");
    set_cell(klass, 1, 1, three, std::nullopt);  // 2 of 3 left: still a candidate
    set_cell(klass, 2, 1, four, four);           // 2 of 4 left
    set_cell(klass, 2, 2, four, std::nullopt);   // 1 of 4 left: no candidate
    set_cell(klass, 3, 1, std::nullopt, used);   // used on day 3
    log.clear();
    // Period 2, day 3. The weekly total decides what is odd, not the hours left, so سه qualifies
    // with 2 open hours; پنج is odd too but already used on day 3.
    EXPECT_EQ(names(picker.get_half_subject_candidates_by_slot(klass, 2, 3)), std::vector<std::string>{"سه"});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "🔍 1 درس کاندید برای تخصیص نصفی در کلاس " + std::to_string(klass) + " (زنگ 2)",
                               "   ➖ سه (ID: " + std::to_string(three) + ")"}));
    // Placing سه on day 3 removes the last candidate although it still has an open hour.
    set_cell(klass, 3, 2, three, std::nullopt);
    log.clear();
    EXPECT_TRUE(picker.get_half_subject_candidates_by_slot(klass, 2, 3).empty());
    EXPECT_EQ(log.lines().back(),
              "📭 هیچ درس با ساعت فرد برای کلاس " + std::to_string(klass) + " در زنگ 2 پیدا نشد.");
}

}  // namespace
}  // namespace tavirel::scheduler::v1
