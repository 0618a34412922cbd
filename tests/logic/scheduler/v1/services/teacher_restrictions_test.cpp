/*
 * Checks three small rules on in-memory values: whether a teacher is barred from a classroom,
 * whether he is barred from a grade, and whether a school may use half periods. The two builders
 * fill a handful of fields and leave the rest at their defaults, so a test varies just the
 * restriction it is about. The grade test also captures the scheduler log, because there the
 * message belongs to the expected answer.
 */
#include <gtest/gtest.h>

#include "logic/scheduler/common/check_classroom_forbidden_for_teacher.h"
#include "logic/scheduler/common/check_grade_forbidden_for_teacher.h"
#include "logic/scheduler/common/log_capture.h"
#include "logic/scheduler/v1/strategy/can_use_half_assign_strategy.h"

namespace tavirel::scheduler::v1 {
namespace {

Teacher teacher_limited_to(std::optional<std::string> classes) {
    Teacher t;
    t.last_name = "رضایی";
    t.limited_to_classrooms = std::move(classes);
    return t;
}

Classroom classroom(int id, int grade_id = 7) {
    Classroom c;
    c.id = id;
    c.grade_id = grade_id;
    c.major_id = 1;
    c.name = "کلاس";
    return c;
}

struct ClassCase {
    std::optional<std::string> limited;
    int classroom_id;
    bool forbidden;
};

TEST(ClassroomRestriction, ListPiecesAreComparedAsTheyStand) {
    // Pieces between commas must match the id whole and are not trimmed: "3, 7" holds "3" and "
    // 7", so 3 is allowed and 7 forbidden, and "12" admits neither 1 nor 2. A missing or empty
    // text lifts the restriction, but a lone "," still restricts.
    const ClassCase cases[] = {
        {std::nullopt, 5, false}, {"", 5, false},     {"3,7", 3, false}, {"3,7", 7, false},
        {"3,7", 12, true},        {"3, 7", 3, false}, {"3, 7", 7, true}, {"12", 1, true},
        {"12", 2, true},          {"12", 12, false},  {",", 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            is_classroom_forbidden_for_teacher(classroom(c.classroom_id), teacher_limited_to(c.limited)),
            c.forbidden)
            << c.limited.value_or("<none>") << " / " << c.classroom_id;
    }
    EXPECT_FALSE(is_classroom_forbidden_for_teacher(std::nullopt, teacher_limited_to("3")));
}

TEST(GradeRestriction, ForbiddenGradeIsLoggedOncePerTrueAnswer) {
    testing::SchedulerLogCapture log;
    Teacher t = teacher_limited_to(std::nullopt);
    const std::string hint =
        "این پایه را برای معلم ممنوع کردید، از تنظیمات معلم می\u200cتوانید ممنوعیت را بردارید: ";

    t.forbidden_grade_ids = "";
    EXPECT_FALSE(is_grade_forbidden_for_teacher(classroom(1, 2), t));
    t.forbidden_grade_ids = "1,2";
    EXPECT_FALSE(is_grade_forbidden_for_teacher(classroom(1, 12), t));
    EXPECT_TRUE(log.lines().empty());

    EXPECT_TRUE(is_grade_forbidden_for_teacher(classroom(1, 2), t));
    // Comparing the whole list also proves that one call writes one line.
    EXPECT_EQ(log.lines(), std::vector<std::string>{hint + "2  رضایی"});

    log.clear();
    EXPECT_FALSE(is_grade_forbidden_for_teacher(classroom(1, 2), std::nullopt));
    // t still bans grade 2, so the missing classroom alone gives this answer.
    EXPECT_FALSE(is_grade_forbidden_for_teacher(std::nullopt, t));
    EXPECT_TRUE(log.lines().empty());
}

TEST(HalfPeriodMode, OnForEveryStageButElementary) {
    School s;
    for (auto [stage, on] : {std::pair{1, false}, {2, true}, {3, true}, {9, true}}) {
        s.stage_id = stage;
        EXPECT_EQ(can_use_half_assign_strategy(s), on) << stage;
    }
    EXPECT_FALSE(can_use_half_assign_strategy(std::nullopt));
}

}  // namespace
}  // namespace tavirel::scheduler::v1
