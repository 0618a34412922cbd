/*
 * Solves small weekly timetables with the SchedulerServiceV2 of services_backup and checks what it
 * plans, stores, logs and reports. Tests that schedule classes write their rows first and then
 * make a service. build_for works batch by batch, saving and reporting as it goes, while
 * _solve_all_classes takes one batch and leaves its answer in valid_patterns until
 * _save_patterns_to_db stores it. One suite repeats its tests on two solver backends; the others
 * use CBC.
 */
#include "logic/scheduler/v2/services_backup/scheduler_service_v2.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "logic/scheduler/common/batch_log_check.h"
#include "logic/scheduler/common/solver_fixture.h"
#include "logic/scheduler/common/timetable_check.h"
#include "support/scoped_env.h"

namespace tavirel::testing {
namespace {

using scheduler::GeneratorResult;
using scheduler::PeriodEntry;
using scheduler::v2::services_backup::ProgressCallback;
using scheduler::v2::services_backup::SchedulerOptions;
using scheduler::v2::services_backup::SchedulerServiceV2;

using Reports = std::vector<std::pair<double, std::string>>;

// Five days of two periods (20 halves a week); classes of grade 7.
class EarlierSchedulerServiceTest : public SolverFixture {
public:
    void SetUp() override {
        SolverFixture::SetUp();
        add_school(2, 2);
    }

    // Without a callback of its own a test gets one that appends to reports; a test that passes
    // one leaves reports empty. The default callback holds this, so the service must not outlive
    // the fixture.
    std::unique_ptr<SchedulerServiceV2> service(int batch_size = 5, ProgressCallback progress = {}) {
        SchedulerOptions options;
        options.max_solver_time = 30;
        if (!progress)
            progress =
                ProgressCallback::Two([this](double p, const std::string& m) { reports.emplace_back(p, m); });
        return std::make_unique<SchedulerServiceV2>(teacher_vm, schedule_vm, subject_vm,
                                                    school_vm->get_total_slots_per_day(), options, progress,
                                                    batch_size, view_models());
    }
    // Every stored lesson gone, so that the next run starts on an empty
    // timetable (stored lessons keep their teachers busy).
    static void clear_lessons() {
        sql("UPDATE Schedules SET subject_id_1 = NULL, subject_id_2 = NULL, teacher_id_1 = NULL, "
            "teacher_id_2 = NULL, is_forbidden_slot_1 = 0, is_forbidden_slot_2 = 0");
    }
    // The reports whose message begins with `prefix`.
    Reports reports_of(const std::string& prefix) const {
        Reports out;
        for (const auto& r : reports)
            if (r.second.rfind(prefix, 0) == 0) out.push_back(r);
        return out;
    }

    Reports reports;
};

class EarlierSchedulerServiceBackendTest : public EarlierSchedulerServiceTest,
                                           public ::testing::WithParamInterface<std::string> {
protected:
    // Set while the fixture is constructed, which GoogleTest does before SetUp, so the choice is
    // in place before any service exists.
    ScopedEnv backend{"TAVIREL_SOLVER_BACKEND", GetParam()};
};

TEST_P(EarlierSchedulerServiceBackendTest, BatchesAreSolvedSavedAndPassTheIndependentCheck) {
    // Two classes share every teacher, one batch each: the second must keep
    // clear of the first one's lessons and budgets.
    add_standard_subjects(2);
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 7);
    // One class per batch, so the first batch ends at 1/2 = 0.5 and the second at 2/2 = 1.0.
    auto svc = service(1);
    log.clear();
    const GeneratorResult result = svc->build_for({classroom(a), classroom(b)});

    EXPECT_TRUE(result.failed_classes.empty());
    EXPECT_EQ(result.patterns.size(), 2u);
    // B, solved early from A's answer, logs under its own heading.
    EXPECT_EQ(out_of_turn(log.lines(), {{a}, {b}}), std::vector<std::string>{});
    EXPECT_EQ(problems({a, b}), std::vector<std::string>{});
    EXPECT_EQ(independent_problems(*schedule_vm, *teacher_vm, *classroom_vm), std::vector<std::string>{});
    EXPECT_EQ(reports_of("Processing batch "),
              (Reports{{0.5, "Processing batch 1/2"}, {1.0, "Processing batch 2/2"}}));
    // Every save writes every class solved so far.
    EXPECT_EQ(reports_of("کلاس "),
              (Reports{{1.0, "کلاس الف ذخیره شد"}, {1.0, "کلاس الف ذخیره شد"}, {1.0, "کلاس ب ذخیره شد"}}));
    EXPECT_TRUE(log.contains("زمانبندی تکمیل شد؛ نرخ موفقیت: 100.0%"));
    // add_standard_subjects(2) gives the teachers just enough hours for two classes, so every
    // group must end at 0. Hours charged twice or missed would show up as another number.
    for (const auto& [t, groups] : svc->teacher_selector->teacher_hours_cache)
        for (const auto& [g, left] : groups) EXPECT_EQ(left, 0) << "teacher " << t << " group " << g;
}

TEST_P(EarlierSchedulerServiceBackendTest, TwoHalfLessonsInOnePeriodAreBothKeptAndCharged) {
    add_standard_subjects();
    const int a = add_classroom("الف", 7);
    auto svc = service();
    // Steers the model, before it is solved, to an Arabic half and a Persian half in one period, a
    // case the solver need not choose by itself.
    svc->before_solve = two_half_lessons_in_first_period(a, arabic, persian);
    ASSERT_TRUE(svc->_solve_all_classes({classroom(a)}, false));

    // Days are keyed from 1 while periods are indexed from 0: this is day 1, first period.
    const auto& entry = svc->valid_patterns->find(a)->at(1)[0];
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry, (PeriodEntry{arabic.subject, arabic.teacher, persian.subject, persian.teacher}));
    const auto& hours = svc->teacher_selector->teacher_hours_cache;
    // Persian has 3 hours, so missing the charge for the half in second place would leave 1.
    EXPECT_EQ(hours.at(persian.teacher).at(std::to_string(persian.subject)), 0) << "3 hours, all charged";
    EXPECT_EQ(hours.at(arabic.teacher).at(std::to_string(arabic.subject)), 0);
    svc->_save_patterns_to_db();
    EXPECT_EQ(problems({a}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Backends, EarlierSchedulerServiceBackendTest, ::testing::Values("gecode", "cbc"));

// The remaining cases solve on CBC, which proves these tiny models at once.
class EarlierSchedulerServiceCbcTest : public EarlierSchedulerServiceTest {
protected:
    ScopedEnv backend{"TAVIREL_SOLVER_BACKEND", "cbc"};
};

TEST_F(EarlierSchedulerServiceCbcTest, ABatchSizeBelowOneIsRefusedAtConstruction) {
    for (int size : {0, -3}) {
        SCOPED_TRACE(size);
        EXPECT_THROW(service(size), std::invalid_argument);
    }
}

TEST_F(EarlierSchedulerServiceCbcTest, APeriodWithoutAFirstHalfTeacherStillCountsAsTaught) {
    // Nobody can take the first period of day 1. The earlier model leaves
    // that period free, and it must be taken (it is not last in its day), so
    // it counts as taught without a lesson: the week is "solved" with a hole
    // where the current service refuses the batch.
    add_standard_subjects();
    // Halves 0 and 1 of the day make up its first period; blocking them for all four teachers
    // leaves no one to teach it.
    for (int t : {math.teacher, science.teacher, persian.teacher, arabic.teacher})
        add_availability(t, 1, "0,1");
    const int a = add_classroom("الف", 7);
    auto svc = service();
    ASSERT_TRUE(svc->_solve_all_classes({classroom(a)}, false));
    EXPECT_FALSE(svc->valid_patterns->find(a)->at(1)[0]);
    EXPECT_EQ(log.starting_with("ناسازگاری در تک زنگ\u200cهای خالی برای کلاس " + std::to_string(a)).size(),
              1u);

    // The first answer was not saved, so the current service plans from the same stored rows, and
    // its refusal comes from its own rules.
    scheduler::v2::SchedulerServiceV2 current(teacher_vm, schedule_vm, subject_vm, 2, std::nullopt, {}, 5, 3,
                                              true, true, view_models());
    EXPECT_FALSE(current._solve_all_classes({classroom(a)}, false));
}

TEST_F(EarlierSchedulerServiceCbcTest, AWeekOfAnOddNumberOfHalvesHasNoSolution) {
    add_standard_subjects();
    // The standard subjects make 14 halves, seven full periods. This one adds a half that has
    // nothing to share a period with.
    add_lesson("هنر", 1, 1);  // 15 halves
    const int a = add_classroom("الف", 7);
    auto svc = service();
    EXPECT_FALSE(svc->_solve_all_classes({classroom(a)}, false));
    EXPECT_TRUE(log.contains("حل ناموفق بود. وضعیت: INFEASIBLE"));
    EXPECT_TRUE(svc->valid_patterns->empty());
}

TEST_F(EarlierSchedulerServiceCbcTest, ForcingLiftsTheDayCapForThatBatchOnly) {
    // Physics is specialised; its only teacher studied its priority major
    // without having it among his main subjects, so only a forced batch
    // offers him. Unforced, physics has no teacher, so no hours are asked
    // for it and the class is solved without it.
    add_standard_subjects();
    const int physics = add_subject_full("فیزیک", 2, "7", true, "2");
    const int t = add_teacher("معلم", "فیزیک دان", "", "1,2,3,4,5", 40, "2");
    add_group(t, std::to_string(physics), 2);
    const int a = add_classroom("الف", 7);
    auto svc = service();
    // Counts halves, so a full period of physics gives 2 and a shared one 1. The class is looked
    // up anew on each call, so the count follows the latest solve; free periods are skipped.
    auto physics_halves = [&] {
        int n = 0;
        for (const auto& [day, list] : *svc->valid_patterns->find(a))
            for (const auto& e : list)
                if (e) n += (e->sub_id_1 == physics) + (e->sub_id_2 == physics);
        return n;
    };

    ASSERT_TRUE(svc->_solve_all_classes({classroom(a)}, true));
    // A day has 2 periods of 2 halves, so a cap of 4 can never bind.
    EXPECT_EQ(svc->max_subject_slots_per_day, 4);
    EXPECT_TRUE(log.starting_with("محدودیت اجتناب از تکرار درس در روز فعال شد").empty());
    EXPECT_EQ(physics_halves(), 2);
    svc->_save_patterns_to_db();
    EXPECT_EQ(problems({a}), std::vector<std::string>{});

    clear_lessons();
    // Clearing the rows does not touch the hours already charged in this service, so the cache is
    // refreshed before the second solve. Without both steps the teachers would still be busy or
    // out of hours.
    svc->teacher_selector->update_teacher_hours_cache(false);
    ASSERT_TRUE(svc->_solve_all_classes({classroom(a)}, false));
    EXPECT_EQ(svc->max_subject_slots_per_day, 3);
    EXPECT_TRUE(log.contains("محدودیت اجتناب از تکرار درس در روز فعال شد با حداکثر 3 تک زنگ در روز"));
    EXPECT_EQ(physics_halves(), 0);
    svc->_save_patterns_to_db();
    EXPECT_EQ(problems({a}),
              std::vector<std::string>{"class " + std::to_string(a) + " has 0 of 2 hours of فیزیک"});
}

TEST_F(EarlierSchedulerServiceCbcTest, AFailedBatchIsCountedWhileTheOthersAreSolvedAndStored) {
    // The grade 8 class needs more halves than its week holds.
    add_standard_subjects(3);
    // Has to run before art is added: the update touches every subject, and art must stay with
    // grade 8 alone.
    sql("UPDATE Subjects SET applicable_grades = '7,8'");
    // Grade 8 now needs 14 + 7 = 21 halves against the 20 its week holds, while grade 7 keeps its
    // 14.
    add_lesson("هنر", 7, 7, "8");
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 8);
    const int c = add_classroom("ج", 7);
    auto svc = service(1);
    const GeneratorResult result = svc->build_for({classroom(a), classroom(b), classroom(c)});
    EXPECT_EQ(result.failed_classes, (std::vector<scheduler::FailedClass>{{b, "ب"}}));
    EXPECT_TRUE(result.patterns.contains(a));
    EXPECT_TRUE(result.patterns.contains(c));
    EXPECT_EQ(problems({a, c}), std::vector<std::string>{});
    EXPECT_TRUE(log.contains("دسته 2 ناموفق بود"));
    EXPECT_TRUE(log.contains("زمانبندی تکمیل شد؛ نرخ موفقیت: 66.7%"));
    // The failed batch reports its end too, so progress reaches 1.0 in steps of one third.
    const auto ends = reports_of("Processing batch ");
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_DOUBLE_EQ(ends[0].first, 1.0 / 3);
    EXPECT_DOUBLE_EQ(ends[1].first, 2.0 / 3);
    EXPECT_DOUBLE_EQ(ends[2].first, 1.0);

    // A class removed since it was solved is passed over when saving.
    sql("DELETE FROM Classrooms WHERE id = ?", {a});
    reports.clear();
    // valid_patterns still holds the deleted class; the save must notice that it is gone, log it
    // and go on to the next.
    svc->_save_patterns_to_db();
    EXPECT_TRUE(log.contains("کلاس " + std::to_string(a) + " دیگر در پایگاه داده نیست و ذخیره نشد"));
    EXPECT_EQ(reports_of("کلاس "), (Reports{{1.0, "کلاس ج ذخیره شد"}}));
}

TEST_F(EarlierSchedulerServiceCbcTest, ProgressCallbacksOfTwoOrThreeParameters) {
    add_standard_subjects();
    const int a = add_classroom("الف", 7);
    // One kind of callback and what its failure does: one with three parameters that throws is
    // logged and the run goes on, one with two lets the exception out of build_for.
    struct Case {
        const char* what;
        // A factory, because each callback must write to the list made for its own pass of the
        // loop.
        std::function<ProgressCallback(Reports&)> make;
        bool run_ends;
        int error_lines;
    };
    const std::vector<Case> cases = {
        {"three parameters, the third absent",
         [](Reports& got) {
             return ProgressCallback::Three(
                 [&got](double p, const std::string& m, const std::optional<std::string>& third) {
                     // Recorded only when the third argument is absent, so finding the last report
                     // in the list below also shows that it came without one.
                     if (!third) got.emplace_back(p, m);
                 });
         },
         false, 0},
        {"three parameters failing on the last report",
         [](Reports& got) {
             return ProgressCallback::Three(
                 [&got](double p, const std::string& m, const std::optional<std::string>&) {
                     // Recorded before throwing, so the last report is still in the list when the
                     // run ends.
                     got.emplace_back(p, m);
                     if (m == "Processing batch 1/1") throw std::runtime_error("پر");
                 });
         },
         false, 1},
        {"two parameters failing on the first report",
         [](Reports& got) {
             return ProgressCallback::Two([&got](double p, const std::string& m) {
                 got.emplace_back(p, m);
                 throw std::runtime_error("پر");
             });
         },
         true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear_lessons();
        log.clear();
        // Declared before the service, whose callback refers to it, so it is destroyed after it.
        Reports got;
        auto svc = service(5, c.make(got));
        if (c.run_ends) {
            EXPECT_THROW(svc->build_for({classroom(a)}), std::runtime_error);
            EXPECT_EQ(got.size(), 1u);
            continue;
        }
        EXPECT_TRUE(svc->build_for({classroom(a)}).failed_classes.empty());
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back(), (std::pair<double, std::string>{1.0, "Processing batch 1/1"}));
        EXPECT_EQ(log.count("خطا در  progress_callback: پر"), c.error_lines);
        EXPECT_EQ(problems({a}), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace tavirel::testing
