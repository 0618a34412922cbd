/*
 * Checks which subjects SubjectPicker offers a class for one period and in what order, using rows
 * written through the solver fixture. Each test builds a picker with a TeacherSelectorV2 of its
 * own and puts both the ranking and the odd-hours query to it. Answers are judged by the subject
 * ids and by the log lines they leave.
 */
#include "logic/scheduler/v2/services/subject_picker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/scheduler/common/solver_fixture.h"

namespace tavirel::testing {
namespace {

using scheduler::TeacherSelectorV2;
using scheduler::v2::RankedSubject;
using scheduler::v2::SubjectPicker;

class SolverSubjectPickerTest : public SolverFixture {
protected:
    void SetUp() override {
        SolverFixture::SetUp();
        add_school(2, 4);
        cls = add_classroom("الف", 7);
    }
    SubjectPicker picker() {
        return SubjectPicker(schedule_vm, subject_vm, std::make_shared<TeacherSelectorV2>(view_models()));
    }
    // Keeps the order of the list, so comparing the result checks the ranking as well as the
    // membership. Every subject must carry an id, as it is dereferenced here.
    static std::vector<int> ids(const std::vector<RankedSubject>& list) {
        std::vector<int> out;
        for (const auto& e : list) out.push_back(*e.subject.id);
        return out;
    }
    int cls = 0;
};

TEST_F(SolverSubjectPickerTest, SubjectsAreRankedByTeachersHoursLeftAndDifficulty) {
    // 3 teachers, 4 hours left, difficulty 2: 1.5 + 1.2 + 0.4 = 3.1.
    const int math = add_subject("ریاضی", 4, "7", 1, 2);
    for (const char* name : {"یک", "دو", "سه"}) add_subject_teacher(name, math, 4);
    // 1 teacher, 3 hours, difficulty 3: 0.5 + 0.9 + 0.6 = 2.0; odd hours.
    const int art = add_subject("هنر", 3, "7", 1, 3);
    add_subject_teacher("هنری", art, 3);
    // Placed already today: not offered again on day 1.
    const int sport = add_subject("ورزش", 6, "7");
    const int coach = add_subject_teacher("ورزشی", sport, 6);
    // Only the second half is filled, which uses one of the 6 hours and leaves 5.
    set_cell(cls, 1, 3, std::nullopt, sport, std::nullopt, coach);
    // Without a teacher: left out, and said so by the ranking only.
    const int lonely = add_subject("تنها", 2, "7");

    auto p = picker();
    const auto ranked = p.get_ranked_subjects(cls, 1, 1);
    EXPECT_EQ(ids(ranked), (std::vector<int>{math, art}));
    EXPECT_DOUBLE_EQ(ranked[0].score, 3.1);
    EXPECT_EQ(ranked[0].available_teachers.size(), 3u);
    EXPECT_TRUE(log.contains("📊 درس ریاضی: معلمان=3, ساعات=4, سختی=2, امتیاز=3.1"));
    EXPECT_TRUE(log.contains("⛔ درس تنها معلم در دسترس ندارد در روز 1 زنگ 1."));
    EXPECT_TRUE(log.contains("✅ 2 درس کاندید برای کلاس " + std::to_string(cls) + " در روز 1 زنگ 1."));
    // Sport on day 2: one teacher, 5 hours left: 0.5 + 1.5 + 0.4 = 2.4.
    EXPECT_EQ(ids(p.get_ranked_subjects(cls, 2, 1)), (std::vector<int>{math, sport, art}));

    // The ranking has already logged the line about the missing teacher, so its absence can be
    // checked only on a cleared log.
    log.clear();
    // Only art passes: maths has an even 4 hours left, and sport, odd with 5, already has a lesson
    // on day 1.
    EXPECT_EQ(ids(p.get_half_subject_candidates(cls, 1, 1)), (std::vector<int>{art}));
    EXPECT_FALSE(log.contains("⛔ درس تنها معلم در دسترس ندارد در روز 1 زنگ 1."));
    EXPECT_TRUE(log.contains("🔍 1 درس با ساعات فرد برای کلاس " + std::to_string(cls) + " در روز 1 زنگ 1."));
    (void)lonely;
}

TEST_F(SolverSubjectPickerTest, AClassWithNothingLeftGetsNoSubject) {
    auto p = picker();
    const std::string line =
        "📭 هیچ درس تخصیص\u200cنیافته\u200cای برای کلاس " + std::to_string(cls) + " باقی نمانده.";
    EXPECT_TRUE(p.get_ranked_subjects(cls, 1, 1).empty());
    EXPECT_TRUE(p.get_half_subject_candidates(cls, 1, 1).empty());
    // Both queries log the same line, one for each call above.
    EXPECT_EQ(log.count(line), 2);
}

}  // namespace
}  // namespace tavirel::testing
