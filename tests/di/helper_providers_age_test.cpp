#include <gtest/gtest.h>

#include "config/clock.h"
#include "di/helper_providers.h"
#include "support/fake_ntp_server.h"
#include "support/temp_data_dir.h"
#include "utils/age_calculator.h"
#include "utils/date_time_service.h"

namespace tavirel {
namespace {

TEST(HelperProviders, EachAgeCalculatorIsNewAndCountsFromTodaysDate) {
    testing::TempDataDir data;
    testing::FakeNtpServer ntp;
    clock::ScopedFixedClock fixed(QDateTime(QDate(2024, 12, 15), QTime(9, 0)));  // 1403/09/25
    ntp.set_time(clock::now_seconds());
    AccurateDateTimeService::reset_for_tests();
    auto a = get_age_calculator();
    auto b = get_age_calculator();
    EXPECT_NE(a, b);
    ASSERT_TRUE(a->today);
    EXPECT_EQ(a->today->isoformat(), "1403-09-25");
    EXPECT_EQ(b->calculate("1390/10/01"), 12);
    AccurateDateTimeService::reset_for_tests();
}

}  // namespace
}  // namespace tavirel
