/*
 * Tests the driver that walks through the classes, calls the scheduler service and turns its own
 * and the service's progress into whole percentages with Persian texts. The fixture freezes the
 * clock and the choice of tips, so that the texts are predictable, and recorder() collects what
 * the callback hears. The cases cover a full run, a school without classes, an error in mid-run, a
 * throwing callback and the forced retry, which needs the failed classes of an earlier run. The
 * last test checks the tips alone, without a school.
 */
#include "logic/scheduler/v3/core/schedule_generator_v3.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "logic/scheduler/common/system_info.h"
#include "logic/scheduler/v3/pattern_fixture.h"
#include "support/scoped_env.h"

namespace tavirel::testing {
namespace {

using scheduler::GeneratorResult;
using scheduler::Patterns;
using scheduler::v3::ScheduleGeneratorV3;
using scheduler::v3::SchedulerOptions;

// Begins with a space because it is appended directly to the class name.
const char* const kFirstTip = " 🎯 امکان ارسال پیامک سریع به دانش\u200cآموزان در برنامه وجود دارد.";
const char* const kAlmostDone = "✅ تقریباً همه چیز آماده شد... آخرین بررسی\u200cها.";
const char* const kDone = "🎉 تولید برنامه کامل شد. حالا می\u200cتوانید ویرایش کنید.";

class PatternDriverTest : public PatternFixture {
protected:
    // Reads the stored school when called, so the lessons and classes of a test are added before
    // it. value() throws when there is no school.
    std::unique_ptr<ScheduleGeneratorV3> generator() {
        SchedulerOptions options;
        options.max_solver_time = 30;
        auto g = std::make_unique<ScheduleGeneratorV3>(classroom_vm, schedule_vm, teacher_vm, day_vm,
                                                       subject_vm, school_vm->get_single_school().value(),
                                                       options, view_models());
        // No time passes and the first tip of a band is taken.
        g->set_progress_clock([] { return 100.0; });
        g->set_progress_pick([](std::size_t) { return std::size_t{0}; });
        return g;
    }
    // The callback captures the fixture and the generator keeps it beyond the run, as the retry
    // test shows. The generators are locals of the test body, so they are gone before reports is.
    ScheduleGeneratorV3::ProgressCallback recorder() {
        return [this](int p, const std::string& m) { reports.emplace_back(p, m); };
    }
    std::vector<std::pair<int, std::string>> reports;
    // Being a member, it sets the variable before SetUp and the test body run, and so before a
    // generator is made.
    ScopedEnv backend{"TAVIREL_SOLVER_BACKEND", "cbc"};
};

TEST_F(PatternDriverTest, ARunSolvesAndStoresEveryClassAndReportsEachOnItsWeight) {
    add_full_week(4, true);
    for (const char* n : {"الف", "ب", "ج", "د"}) add_classroom(n, 7);
    auto g = generator();
    const GeneratorResult result = g->generate_all(recorder());

    EXPECT_TRUE(result.failed_classes.empty());
    EXPECT_EQ(result.patterns.size(), 4u);
    EXPECT_EQ(problems(all_classes()), std::vector<std::string>{});
    // The class in progress is cleared at the end of a run; the failing run below expects the
    // same.
    EXPECT_FALSE(g->current_classroom);
    // Four classes of five subjects: 30, 50, then 70 and 90 held at 60, then
    // the two closing reports, also at 60.
    std::vector<std::pair<int, std::string>> tail;
    for (const auto& c : classroom_vm->get_all_classrooms())
        tail.emplace_back(0, "📘 تولید برنامه برای " + *c.name + kFirstTip);
    // Each class adds 20 to the percentage, starting from 30, until the ceiling of 60 is reached.
    const int percents[] = {30, 50, 60, 60};
    for (int i = 0; i < 4; ++i) tail[static_cast<std::size_t>(i)].first = percents[i];
    tail.emplace_back(60, kAlmostDone);
    tail.emplace_back(60, kDone);
    // Without this stop, end() - 6 below would point before the start of a short list. Six is four
    // class reports and two closing ones.
    ASSERT_GE(reports.size(), tail.size());
    EXPECT_EQ((std::vector<std::pair<int, std::string>>(reports.end() - 6, reports.end())), tail);
    // What the service reported came through as whole percentages.
    EXPECT_EQ(reports.front(),
              (std::pair<int, std::string>{5, "در حال پردازش: شروع برنامه\u200cریز برای 1 کلاس"}));
    // The service reports shares as fractions, the driver's callback takes an int: class 1 of 4 is
    // 0.25 and is cut to 0. The report is searched for by its text because its place in the list
    // is not fixed.
    bool fraction_seen = false;
    for (const auto& [p, m] : reports)
        fraction_seen = fraction_seen || (m == "در حال پردازش: در حال پردازش کلاس 1/4" && p == 0);
    EXPECT_TRUE(fraction_seen) << "a share of 0.25 arrives as 0";
}

TEST_F(PatternDriverTest, ASchoolWithoutClassesGivesAnEmptyResultAndNoProgress) {
    add_full_week(1);
    auto g = generator();
    const GeneratorResult result = g->generate_all(recorder());
    EXPECT_TRUE(result.patterns.empty());
    EXPECT_TRUE(result.failed_classes.empty());
    // Not even the two closing reports are sent, so the page would not see "done" for a school
    // with nothing to do.
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(
        log.contains("ℹ️ هیچ کلاسی برای برنامه\u200cریزی یافت نشد."));
}

TEST_F(PatternDriverTest, AFailingRunStillClosesAndPassesTheErrorOn) {
    add_full_week(1);
    add_classroom("الف", 7);
    auto g = generator();
    // The hours left cannot be counted again after the class.
    sql("DROP TABLE TeacherSubjects");
    // The exception has to arrive with its own type, after the driver has logged it and cleared
    // the class in progress.
    EXPECT_THROW(g->generate_all(recorder()), db::DatabaseError);
    ASSERT_FALSE(reports.empty());
    // A failed run never reads as done.
    for (const auto& [percent, text] : reports) EXPECT_NE(text, kDone);
    EXPECT_TRUE(log.contains("Error generating schedules"));
    EXPECT_FALSE(g->current_classroom);
}

TEST_F(PatternDriverTest, AFailingCallbackDoesNotStopTheDriversOwnReports) {
    add_full_week(1);
    add_classroom("الف", 7);
    auto g = generator();
    int calls = 0;
    const GeneratorResult result = g->generate_all([&](int, const std::string& m) {
        ++calls;
        // rfind with position 0 can match only at the start, so this tests for a prefix. Texts
        // with the prefix come from the service and return normally; the driver's own reports
        // throw, and the run must carry on all the same.
        if (m.rfind("در حال پردازش", 0) != 0) throw std::runtime_error("the page is gone");
    });
    EXPECT_EQ(result.patterns.size(), 1u);
    EXPECT_GT(calls, 3);
}

TEST_F(PatternDriverTest, TheForcedRetryPlacesWhatTheRunLeftAndNamesWhatStillFails) {
    add_full_week(2);
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 7);
    auto g = generator();
    GeneratorResult result;
    {
        // The machine is short of memory during the run: nothing is solved.
        auto probe = scheduler::default_system_probe();
        // 99 is above the service's threshold of 95 percent, so it refuses to build a model. The
        // probe is replaced only within this block; the retry below uses the normal one again.
        probe.memory_percent = [] { return 99.0; };
        scheduler::ScopedSystemProbe scoped(probe);
        result = g->generate_all(recorder());
    }
    ASSERT_EQ(result.failed_classes.size(), 2u);
    EXPECT_TRUE(log.contains("⚠️ 2 کلاس برنامه\u200cریزی نشدند: ['الف', 'ب']"));
    // Classes left out: the run does not say it is done.
    for (const auto& [percent, text] : reports) EXPECT_NE(text, kDone);

    std::vector<scheduler::FailedClass> retry = result.failed_classes;
    // No stored class has the id 0. The retry therefore counts 3 classes, places 2 and has to name
    // the third as still failing instead of stopping at it.
    retry.push_back({0, "بی شناسه"});
    reports.clear();
    const Patterns placed = g->retry_with_force(retry);
    EXPECT_EQ(placed.size(), 2u);
    EXPECT_TRUE(placed.contains(a));
    EXPECT_TRUE(placed.contains(b));
    EXPECT_EQ(problems({a, b}), std::vector<std::string>{});
    EXPECT_TRUE(log.contains("🔄 اجرای حالت force برای 3 کلاس: ['الف', 'ب', 'بی شناسه']"));
    EXPECT_TRUE(log.contains(
        "⚠️ حتی با force، 1 کلاس برنامه\u200cریزی نشدند: ['بی شناسه']"));
    EXPECT_FALSE(reports.empty()) << "the run's callback still hears the service";

    // An empty list is a valid request: it gives an empty result and a log line.
    EXPECT_TRUE(g->retry_with_force({}).empty());
    EXPECT_TRUE(
        log.contains("ℹ️ هیچ کلاس ناموفقی برای retry با force وجود ندارد."));
}

TEST(PatternDriverTips, TheTipFollowsTheTimeLeft) {
    struct Case {
        double remaining;
        std::size_t count;  // tips in the band
        std::string last;   // the band's last tip
    };
    // The values sit on the edges of the bands: 60, 180 and 600 seconds still belong to the lower
    // band, 61 and 181 to the next. Minutes in a text are cut, not rounded: 659.9 / 60 is 10.998
    // and reads as 10.
    const std::vector<Case> cases = {
        {0, 3, " 🏁 صدور سریع گواهی اشتغال به تحصیل....."},
        {60, 3, " 🏁 صدور سریع گواهی اشتغال به تحصیل....."},
        {61, 3, " 📌 تا 1 دقیقه دیگر تمام است، با اطلاع\u200cرسانی پیامکی زمان و انرژی خود را حفظ کنید....."},
        {180, 3, " 📌 تا 3 دقیقه دیگر تمام است، با اطلاع\u200cرسانی پیامکی زمان و انرژی خود را حفظ کنید....."},
        {181, 8,
         " 🕰 تقریباً 3 دقیقه مانده، آیا می\u200cدانستی تولید دفتر نمره با نام و... در تاویرل در کمتر از "
         "5 "
         "دقیقه "
         "است!"},
        {600, 8,
         " 🕰 تقریباً 10 دقیقه مانده، آیا می\u200cدانستی تولید دفتر نمره با نام و... در تاویرل در کمتر "
         "از "
         "5 "
         "دقیقه است!"},
        {659.9, 3, " 🌄 کمی صبر کنید برنامه در چند فرمت آماده می\u200cشود — 10 دقیقه."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining);
        std::size_t seen = 0;
        // The picker gets the number of tips in the band and returns an index below it. Taking n -
        // 1 checks the size and the last entry in one call.
        const std::string tip = scheduler::v3::progress_tip(c.remaining, [&](std::size_t n) {
            seen = n;
            return n - 1;
        });
        EXPECT_EQ(seen, c.count);
        EXPECT_EQ(tip, c.last);
    }
}

}  // namespace
}  // namespace tavirel::testing
