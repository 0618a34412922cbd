#include "config/clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "support/scoped_time_zone.h"

namespace tavirel {
namespace {

std::string formatted(const std::tm& tm, const char* pattern) {
    char buf[64];
    const std::size_t n = std::strftime(buf, sizeof buf, pattern, &tm);
    return std::string(buf, n);
}

// 21:05 UTC on Sunday 27 December 2026 is already Monday 00:35 in Tehran
// (UTC+3:30): "now" is the computer's own, whichever zone it is set to,
// while the stamps the database writes stay UTC.
TEST(ClockTest, DatesAndTimesAreTheComputersWhileStampsStayUtc) {
    const struct {
        const char* zone;
        QDateTime at;
        QDate today;
        const char* local;
        int weekday;  // 0 for Sunday, as strftime counts
        const char* stamp;
    } cases[] = {
        {"Asia/Tehran", QDateTime(QDate(2026, 12, 27), QTime(21, 5, 30, 999), QTimeZone::utc()),
         QDate(2026, 12, 28), "2026-12-28 00:35:30", 1, "2026-12-27 21:05:30"},
        {"UTC", QDateTime(QDate(2026, 12, 27), QTime(21, 5, 30, 999), QTimeZone::utc()), QDate(2026, 12, 27),
         "2026-12-27 21:05:30", 0, "2026-12-27 21:05:30"},
        {"Asia/Tehran", QDateTime(QDate(2026, 12, 27), QTime(20, 29, 59), QTimeZone::utc()),
         QDate(2026, 12, 27), "2026-12-27 23:59:59", 0, "2026-12-27 20:29:59"},
        // Before 1970 the seconds shown are those already begun as well.
        {"Asia/Tehran", QDateTime(QDate(1969, 12, 31), QTime(20, 29, 59, 500), QTimeZone::utc()),
         QDate(1969, 12, 31), "1969-12-31 23:59:59", 3, "1969-12-31 20:29:59"},
        {"UTC", QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 500), QTimeZone::utc()), QDate(1969, 12, 31),
         "1969-12-31 23:59:59", 3, "1969-12-31 23:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.stamp);
        testing::ScopedTimeZone zone(c.zone);
        clock::ScopedFixedClock fixed(c.at);
        EXPECT_EQ(clock::today(), c.today);
        EXPECT_EQ(clock::now_local().toMSecsSinceEpoch(), c.at.toMSecsSinceEpoch());
        EXPECT_EQ(clock::now_local().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(), c.local);
        const std::tm tm = clock::local_tm(clock::now());
        EXPECT_EQ(formatted(tm, "%Y-%m-%d %H:%M:%S"), c.local);
        EXPECT_EQ(tm.tm_wday, c.weekday);
        EXPECT_EQ(clock::utc_stamp(), c.stamp);
    }
}

}  // namespace
}  // namespace tavirel
