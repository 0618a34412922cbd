#include <gtest/gtest.h>

#include "di/helper_providers.h"
#include "utils/logging/setup_logger.h"
#include "utils/name_splitter_heuristic.h"
#include "utils/sms_cost_calculator.h"

namespace tavirel {
namespace {

TEST(HelperProviders, OneSchedulerLoggerWhoseQtHandlerIsTheSetUpOne) {
    DIContainer::clear();
    auto a = get_scheduler_logger();
    auto b = get_scheduler_logger();
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->logger().name(), "scheduler");
    EXPECT_TRUE(DIContainer::contains("scheduler_logger"));
    EXPECT_EQ(get_qt_log_handler(), logging::get_scheduler_logger().qt_handler());
    EXPECT_NE(get_qt_log_handler(), nullptr);
    DIContainer::clear();
}

TEST(HelperProviders, OneSmsCounterAndOneNameSplitter) {
    DIContainer::clear();
    EXPECT_EQ(get_sms_cost_calculator(), get_sms_cost_calculator());
    EXPECT_EQ(get_name_splitter_heuristic(), get_name_splitter_heuristic());
    EXPECT_TRUE(DIContainer::contains("sms_cost_calculator"));
    EXPECT_TRUE(DIContainer::contains("NameSplitterHeuristic"));
    DIContainer::clear();
}

}  // namespace
}  // namespace tavirel
