/*
 * Runs the time service against a fake NTP server and a fixed clock, in a temporary data folder.
 * The service is a single shared instance, so it is reset before and after each test. A reset
 * within a test plays a new run of the program, which finds only what the file cache kept. Tests
 * compare the answers with the clock plus the server's offset, and count requests to tell a start
 * from the cache from a fresh query.
 */
#include "utils/date_time_service.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHostAddress>
#include <QUdpSocket>

#include "config/clock.h"
#include "support/fake_ntp_server.h"
#include "support/scoped_time_zone.h"
#include "support/temp_data_dir.h"

namespace tavirel {
namespace {

using namespace std::chrono_literals;
using testing::FakeNtpServer;

// A date and time of the computer's zone.
QDateTime local(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }
// An instant fixed in UTC, which does not move with the zone that a test sets.
QDateTime utc(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc());
}
double seconds(const QDateTime& t) { return static_cast<double>(t.toMSecsSinceEpoch()) / 1000.0; }

// The server and the clock are members, so they exist before SetUp and until after TearDown.
// TearDown also turns off the static log flag, which would otherwise carry over into the next
// test.
class DateTimeServiceTest : public testing::DataDirTest {
protected:
    void SetUp() override { AccurateDateTimeService::reset_for_tests(); }
    void TearDown() override {
        AccurateDateTimeService::reset_for_tests();
        AccurateDateTimeService::_show_log = false;
    }

    // A first construction at `now`, the server being `ahead` seconds ahead.
    AccurateDateTimeService& first(bool can_use_cached, double ahead = 0) {
        // Has to come before instance, which asks the server while it is being constructed.
        ntp.set_time(clock::now_seconds() + ahead);
        return AccurateDateTimeService::instance(can_use_cached);
    }

    // Opens the cache afresh, so it sees what is on disk. An absent or expired entry gives
    // nothing, and reading an expired one also removes it.
    std::optional<json::Json> stored() {
        AdvancedFileCacheManager cache("datetime_cache", 1);
        auto bytes = cache.get(AccurateDateTimeService::_CACHE_KEY);
        if (!bytes) return std::nullopt;
        return json::parse(bytes->toStdString());
    }

    FakeNtpServer ntp;
    clock::ScopedFixedClock clock_{local(2024, 3, 25, 10, 0)};
};

TEST_F(DateTimeServiceTest, AsksTheServerOnceAndAnswersWithTheClockPlusItsOffset) {
    auto& s = first(false, 90.0);
    EXPECT_EQ(ntp.requests(), 1);
    ASSERT_TRUE(s.get_gregorian_datetime());
    EXPECT_NEAR(seconds(*s.get_gregorian_datetime()), clock::now_seconds() + 90.0, 0.01);
    clock_.advance(10min);  // the answer follows the clock
    EXPECT_NEAR(seconds(*s.get_gregorian_datetime()), clock::now_seconds() + 90.0, 0.01);

    auto entry = stored();
    ASSERT_TRUE(entry);
    // The entry holds the server's time at the moment of the query. The clock has since moved 600
    // s, hence now - 600 + 90, while the offset stays 90.
    EXPECT_NEAR((*entry)["timestamp"].get<double>(), clock::now_seconds() - 600 + 90.0, 0.01);
    EXPECT_NEAR((*entry)["offset"].get<double>(), 90.0, 0.01);
    AdvancedFileCacheManager cache("datetime_cache", 1);
    EXPECT_EQ(cache.meta["ntp_datetime"]["ttl"].get<int>(), 7200);

    // Once the instance exists, a further call returns the same object and asks nothing.
    auto& again = AccurateDateTimeService::instance(true);
    EXPECT_EQ(&again, &s);
    EXPECT_EQ(ntp.requests(), 1);
}

TEST_F(DateTimeServiceTest, ALiveStoredOffsetSparesTheRequestAndIsNotRewritten) {
    first(false, -30.0);
    // Kept to show that a start from the cache does not store the entry again. Doing so would
    // renew its two hours, and frequent restarts could keep one old offset alive without end.
    double created =
        AdvancedFileCacheManager("datetime_cache", 1).meta["ntp_datetime"]["created_at"].get<double>();
    AccurateDateTimeService::reset_for_tests();
    clock_.advance(1h);
    auto& s = AccurateDateTimeService::instance(true);
    EXPECT_EQ(ntp.requests(), 1);
    EXPECT_NEAR(seconds(*s.get_gregorian_datetime()), clock::now_seconds() - 30.0, 0.01);
    EXPECT_EQ(AdvancedFileCacheManager("datetime_cache", 1).meta["ntp_datetime"]["created_at"].get<double>(),
              created);
}

TEST_F(DateTimeServiceTest, AnExpiredEntryOrOneNotAllowedGoesToTheServer) {
    first(false);
    AccurateDateTimeService::reset_for_tests();
    // An entry exactly 7200 s old is still live, so the extra millisecond is what makes it expire.
    clock_.advance(7200s + 1ms);
    first(true, 5.0);
    EXPECT_EQ(ntp.requests(), 2);
    EXPECT_NEAR((*stored())["offset"].get<double>(), 5.0, 0.01);

    AccurateDateTimeService::reset_for_tests();
    first(false, 7.0);  // live entry, but the caller does not allow it
    EXPECT_EQ(ntp.requests(), 3);
    EXPECT_NEAR((*stored())["offset"].get<double>(), 7.0, 0.01);
}

TEST_F(DateTimeServiceTest, TheDateFollowsMidnightWhetherStoredOrRunning) {
    clock_.set(local(2024, 3, 24, 23, 30));
    auto& s = first(false);
    EXPECT_EQ(s.get_persian_date_str(), "1403/01/05");
    clock_.advance(1h);  // 00:30 of the next day, same run
    EXPECT_EQ(s.get_persian_date_str(), "1403/01/06");
    AccurateDateTimeService::reset_for_tests();
    // The entry is one hour old and still live. Its timestamp belongs to the day before, so a date
    // taken from it would be 1403/01/05; the clock plus the offset gives 1403/01/06.
    auto& next_run = AccurateDateTimeService::instance(true);  // from the entry stored at 23:30
    EXPECT_EQ(ntp.requests(), 1);
    EXPECT_EQ(next_run.get_persian_date_str(), "1403/01/06");
    // The entry's two hours are long over, yet the running instance still answers: two days after
    // 1403/01/06 is 1403/01/08.
    clock_.advance(48h);
    EXPECT_EQ(next_run.get_persian_date_str(), "1403/01/08");
}

TEST_F(DateTimeServiceTest, DateWeekdayAndYearOfTheMoment) {
    struct Case {
        QDateTime at;
        const char* date;
        int year;
        int weekday;
        const char* name;
    };
    // Weekdays count from Saturday as 1 to Friday as 7, so Monday 25 March 2024 is 3. The row for
    // 19 March is the last but one day before the Persian new year's first rows and must still
    // give 1402.
    const Case cases[] = {
        {local(2024, 3, 25, 10, 0), "1403/01/06", 1403, 3, "دوشنبه"},
        {local(2024, 3, 22, 10, 0), "1403/01/03", 1403, 7, "جمعه"},
        {local(2024, 3, 23, 10, 0), "1403/01/04", 1403, 1, "شنبه"},
        {local(2024, 3, 24, 10, 0), "1403/01/05", 1403, 2, "یکشنبه"},
        {local(2024, 3, 19, 10, 0), "1402/12/29", 1402, 4, "سه\u200cشنبه"},
        {local(2024, 3, 21, 10, 0), "1403/01/02", 1403, 6, "پنج\u200cشنبه"},
    };
    auto& s = first(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        // Only the clock moves while one instance serves all rows, so the date has to be worked
        // out at each call and not kept from construction.
        clock_.set(c.at);
        EXPECT_EQ(s.get_persian_date_str(), c.date);
        EXPECT_EQ(s.get_persian_year(), c.year);
        EXPECT_EQ(s.get_weekday_number(), c.weekday);
        EXPECT_EQ(s.get_weekday_name_fa(), c.name);
        auto d = s.get_persian_date();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->strftime("%Y/%m/%d"), c.date);
    }
}

// The day turns at the computer's midnight: in Tehran at 20:30 UTC in
// winter, in UTC at 00:00 UTC.
TEST_F(DateTimeServiceTest, TheDayTurnsAtTheComputersMidnight) {
    // Tehran is 3 h 30 min ahead of UTC: 20:29 UTC is 23:59 there, still the 27th, while 21:05 UTC
    // is 00:35 on the 28th. In the UTC zone the same 21:05 stays on the 27th.
    const struct {
        const char* zone;
        QDateTime at;
        const char* date;
        int weekday;
    } cases[] = {
        {"Asia/Tehran", utc(2026, 12, 27, 20, 29), "1405/10/06", 2},
        {"Asia/Tehran", utc(2026, 12, 27, 21, 5), "1405/10/07", 3},
        {"UTC", utc(2026, 12, 27, 21, 5), "1405/10/06", 2},
        {"UTC", utc(2026, 12, 28, 0, 1), "1405/10/07", 3},
    };
    // Built before the loop sets a zone, so the instance has to take up each new zone at the next
    // call.
    auto& s = first(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.date);
        testing::ScopedTimeZone zone(c.zone);
        clock_.set(c.at);
        EXPECT_EQ(s.get_persian_date_str(), c.date);
        EXPECT_EQ(s.get_weekday_number(), c.weekday);
        ASSERT_TRUE(s.get_gregorian_datetime());
        // The zone decides the date and the weekday, but the instant itself must stay the same.
        EXPECT_NEAR(seconds(*s.get_gregorian_datetime()), seconds(c.at), 0.01);
    }
}

TEST_F(DateTimeServiceTest, AnUnusableAnswerFallsBackToTheClockAndIsStoredLikeOne) {
    for (auto mode : {FakeNtpServer::Mode::short_reply, FakeNtpServer::Mode::silent}) {
        SCOPED_TRACE(static_cast<int>(mode));
        AccurateDateTimeService::reset_for_tests();
        // The first pass stores the fallback as a live entry; without this clear the second pass
        // would read it and never ask the server.
        AdvancedFileCacheManager("datetime_cache", 1).clear();
        ntp.set_mode(mode);
        // Far enough ahead that a time wrongly taken from the server would show in the checks
        // below, which expect an offset of 0.
        ntp.set_time(clock::now_seconds() + 1000);
        AccurateDateTimeService::_show_log = true;
        ::testing::internal::CaptureStdout();
        auto& s = AccurateDateTimeService::instance(true);
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("⚠️ خطا در دریافت زمان از تایمسرور: "),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("[TimeService] زمان جدید ذخیره شد.\n"), std::string::npos) << out;
        EXPECT_NEAR(seconds(*s.get_gregorian_datetime()), clock::now_seconds(), 0.01);
        EXPECT_EQ((*stored())["offset"].get<double>(), 0.0);
    }
    int asked = ntp.requests();
    AccurateDateTimeService::reset_for_tests();
    clock_.advance(1h);
    AccurateDateTimeService::instance(true);
    EXPECT_EQ(ntp.requests(), asked);  // the clock's value served a later run
}

TEST_F(DateTimeServiceTest, NothingListeningThereFallsBackAtOnce) {
    // Binding to port 0 lets the system choose a free port. The inner scope closes the socket
    // again and leaves a number on which nothing listens.
    quint16 closed = 0;
    {
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        closed = probe.localPort();
    }
    testing::ScopedEnv port("TAVIREL_NTP_PORT", std::to_string(closed));
    AccurateDateTimeService::_show_log = true;
    ::testing::internal::CaptureStdout();
    auto& s = AccurateDateTimeService::instance(false);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Told by the refusal, not by the wait for an answer running out.
    EXPECT_NE(out.find("⚠️ خطا در دریافت زمان از تایمسرور: "), std::string::npos)
        << out;
    EXPECT_EQ(out.find("No response received"), std::string::npos) << out;
    EXPECT_NEAR(seconds(*s.get_gregorian_datetime()), clock::now_seconds(), 0.01);
}

TEST_F(DateTimeServiceTest, AReplyToAnotherQueryIsNotTaken) {
    ntp.set_mode(FakeNtpServer::Mode::wrong_echo);
    // The server is 500 s ahead, so a reply taken by mistake would move the answer by that much;
    // the expected value is the plain clock.
    auto& s = first(false, 500.0);
    EXPECT_NEAR(seconds(*s.get_gregorian_datetime()), clock::now_seconds(), 0.01);
}

TEST_F(DateTimeServiceTest, ADamagedEntryIsReplacedFromTheServer) {
    // No JSON at all, a missing timestamp, and a timestamp that is text. The last two hold a
    // numeric offset, which must not be used on its own.
    for (const char* content : {"not json", "{\"offset\": 1.0}", "{\"timestamp\": \"x\", \"offset\": 1}"}) {
        SCOPED_TRACE(content);
        AccurateDateTimeService::reset_for_tests();
        AdvancedFileCacheManager("datetime_cache", 1).set("ntp_datetime", content, 7200);
        // The server counts on through all passes, so only the difference within one pass tells
        // anything.
        int before = ntp.requests();
        auto& s = first(true, 20.0);
        EXPECT_EQ(ntp.requests(), before + 1);
        EXPECT_NEAR(seconds(*s.get_gregorian_datetime()), clock::now_seconds() + 20.0, 0.01);
        EXPECT_NEAR((*stored())["offset"].get<double>(), 20.0, 0.01);
    }
}

TEST_F(DateTimeServiceTest, ACacheThatCannotBeSetUpLeavesAnInstanceWithoutTime) {
    // Opening a file does not create its parent folders, so file_cache has to exist by now or the
    // assertion below fails.
    QFile blocker(QString::fromStdString(AdvancedFileCacheManager::file_cache_dir() + "/datetime_cache"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    // The first call throws but leaves an instance behind. The next call returns it without a
    // throw or a request, and its getters report that there is no time.
    EXPECT_ANY_THROW(AccurateDateTimeService::instance(true));
    auto& s = AccurateDateTimeService::instance(false);
    EXPECT_EQ(ntp.requests(), 0);
    EXPECT_FALSE(s.get_gregorian_datetime());
    EXPECT_FALSE(s.get_persian_date());
    EXPECT_FALSE(s.get_persian_year());
    EXPECT_FALSE(s.get_weekday_number());
    // The text getters have no absent value, so they give the Persian word for unknown.
    EXPECT_EQ(s.get_persian_date_str(), "نامشخص");
    EXPECT_EQ(s.get_weekday_name_fa(), "نامشخص");
}

}  // namespace
}  // namespace tavirel
