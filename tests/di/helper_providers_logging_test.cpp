#include <gtest/gtest.h>

#include "di/helper_providers.h"
#include "utils/logging/setup_logger.h"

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

}  // namespace
}  // namespace tavirel
