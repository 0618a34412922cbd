/*
 * Runs the hybrid generator on a stored school, without the worker around it. The first test pins
 * the settings that the constructor passes on and the silent result when no class was added. The
 * second makes a run whose first round leaves a class unplaced and checks the merged patterns, the
 * progress reports, the log and the stored timetable.
 */
#include "logic/scheduler/run/hybrid_schedule_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "logic/scheduler/common/smart_school.h"

namespace tavirel::testing {
namespace {

using scheduler::GeneratorResult;
using scheduler::v2::HybridScheduleGenerator;

class HybridScheduleGeneratorTest : public SmartSchoolFixture {
protected:
    // The school record must already be stored, as it is dereferenced here. Settings after the 1
    // are left to their defaults, and the solver time is capped to keep the tests short.
    std::unique_ptr<HybridScheduleGenerator> hybrid() {
        auto h = std::make_unique<HybridScheduleGenerator>(classroom_vm, schedule_vm, teacher_vm, day_vm,
                                                           subject_vm, *school_vm->get_single_school(), 1);
        h->new_generator->teacherScheduler->options.max_solver_time = 20;
        return h;
    }
};

TEST_F(HybridScheduleGeneratorTest, BuildsBothGeneratorsWithTheDefaultSolverSettings) {
    auto h = hybrid();
    ASSERT_TRUE(h->new_generator);
    ASSERT_TRUE(h->old_generator);
    EXPECT_FALSE(h->auto_fill_fail_items);
    const auto& service = *h->new_generator->teacherScheduler;
    EXPECT_EQ(service.batch_size, 1);
    EXPECT_EQ(service.max_subject_slots_per_day, 3);
    EXPECT_TRUE(service.avoid_subject_repeat_per_day);
    EXPECT_TRUE(service.enforce_same_teacher_for_subject);
    EXPECT_EQ(service.num_slots, 2);
    EXPECT_EQ(service.day_ids, (std::vector<int>{1, 2, 3, 4, 5}));

    std::vector<std::pair<int, std::string>> reports;
    const GeneratorResult empty =
        h->generate_all_hybrid(1, [&](int p, const std::string& m) { reports.emplace_back(p, m); });
    // With no class to place there is nothing to merge or retry, and not even a closing progress
    // report is sent.
    EXPECT_TRUE(empty.patterns.empty());
    EXPECT_TRUE(empty.failed_classes.empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(HybridScheduleGeneratorTest, AWholeRunRetriesTheFailedClassesAndMergesTheirPatterns) {
    add_subjects(2);
    add_physics(1);
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 8);
    std::vector<std::pair<int, std::string>> reports;
    const GeneratorResult result =
        hybrid()->generate_all_hybrid(1, [&](int p, const std::string& m) { reports.emplace_back(p, m); });
    EXPECT_TRUE(result.failed_classes.empty());
    EXPECT_TRUE(result.patterns.contains(a));
    EXPECT_TRUE(result.patterns.contains(b));
    EXPECT_EQ(reports.back(), (std::pair<int, std::string>{100, "تکمیل هیبریدی"}));
    // Proves that the retry took place: a run in which no class failed at first would pass the
    // checks above as well.
    EXPECT_TRUE(log.contains("🔄 تلاش دوباره با force برای کلاس\u200cهای ناموفق..."));
    EXPECT_EQ(problems({a, b}), std::vector<std::string>{});
}

}  // namespace
}  // namespace tavirel::testing
