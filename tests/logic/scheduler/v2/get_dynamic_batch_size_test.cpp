/*
 * Checks get_dynamic_batch_size, which turns the processor count, the free memory and the share of
 * memory in use into a number of classes per batch. The figures come from a SystemProbe that a
 * ScopedSystemProbe puts in place for one scope, so the results do not depend on the machine that
 * runs the tests. One test walks through a table of figures and limits; the other lets the probe
 * functions throw and finds the defaults in the log.
 */
#include "logic/scheduler/v2/get_dynamic_batch_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "logic/scheduler/common/log_capture.h"
#include "logic/scheduler/common/system_info.h"

namespace tavirel::scheduler::v2 {
namespace {

// The probe reports free memory in bytes, while the rows below give megabytes.
constexpr double MB = 1048576.0;

SystemProbe machine(std::optional<int> cpus, double memory_mb, double percent) {
    SystemProbe p;
    p.cpu_count = [cpus] { return cpus; };
    p.available_memory_bytes = [memory_mb] { return memory_mb * MB; };
    p.memory_percent = [percent] { return percent; };
    return p;
}

TEST(DynamicBatchSize, FollowsProcessorsFreeMemoryAndTheNumberOfClasses) {
    // The expected value is processors x free MB / 1000 x unused share of memory, rounded up. At
    // 95 percent the share 0.05 is raised to 0.1, and 8 x 4.0 x 0.1 = 3.2 gives 4. The cut to the
    // classes comes before the raise to the minimum, so one class still gives 2. Unusable class
    // counts or limits give 5.
    const struct {
        const char* what;
        SystemProbe probe;
        long long classes, min, max;
        int expected;
    } cases[] = {
        {"8 x 4.0 x 0.5", machine(8, 4000, 50), 30, 2, 20, 16},
        {"cut to the classes", machine(8, 4000, 50), 12, 2, 20, 12},
        {"usage factor floored at 0.1", machine(8, 4000, 95), 30, 2, 20, 4},
        {"0.4 rounds up to 1, raised to the minimum", machine(4, 500, 80), 30, 2, 20, 2},
        {"one class still gets the minimum", machine(8, 4000, 50), 1, 2, 20, 2},
        {"the maximum caps a large product", machine(64, 64000, 0), 40, 2, 20, 20},
        {"no memory free is no fallback", machine(8, 0, 50), 30, 2, 20, 2},
        {"no processor figure counts as 4", machine(std::nullopt, 4000, 50), 30, 2, 20, 8},
        {"zero classes", machine(8, 4000, 50), 0, 2, 20, 5},
        {"negative classes", machine(8, 4000, 50), -1, 2, 20, 5},
        {"minimum 0", machine(8, 4000, 50), 30, 0, 20, 5},
        {"maximum below minimum", machine(8, 4000, 50), 30, 5, 4, 5},
        {"memory share above 100 counts as 50", machine(8, 4000, 150), 30, 2, 20, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedSystemProbe scoped(c.probe);
        EXPECT_EQ(get_dynamic_batch_size(c.classes, c.min, c.max), c.expected);
    }
}

TEST(DynamicBatchSize, UnreadableFiguresFallBackAndAreLogged) {
    testing::SchedulerLogCapture log;
    SystemProbe p;
    // The return type is spelled out because a lambda that just throws would return void and not
    // fit the member.
    p.cpu_count = []() -> std::optional<int> { throw std::runtime_error("no cpus"); };
    p.available_memory_bytes = []() -> double { throw std::runtime_error("no memory"); };
    p.memory_percent = []() -> double { throw std::runtime_error("no share"); };
    ScopedSystemProbe scoped(p);
    // 4 x 1.0 x 0.5 = 2
    EXPECT_EQ(get_dynamic_batch_size(30, 2, 20), 2);
    EXPECT_TRUE(log.contains("خطا در گرفتن cpu_count: no cpus. استفاده از مقدار پیش\u200cفرض 4"));
    EXPECT_TRUE(
        log.contains("خطا در گرفتن available_memory: no memory. استفاده از مقدار پیش\u200cفرض 1000MB"));
    EXPECT_TRUE(log.contains("خطا در گرفتن memory_percent: no share. استفاده از مقدار پیش\u200cفرض 50%"));
    EXPECT_TRUE(
        log.contains("محاسبه batch_size: cpu_count=4, available_memory=1000.00MB, memory_percent=50.0%, "
                     "total_classes=30, min_batch_size=2, max_batch_size=20, نتیجه=2"));

    EXPECT_EQ(get_dynamic_batch_size(0, 2, 20), 5);
    EXPECT_TRUE(log.contains("تعداد کلاس\u200cها صفر است. بازگشت به پیش\u200cفرض 5"));
}

}  // namespace
}  // namespace tavirel::scheduler::v2
