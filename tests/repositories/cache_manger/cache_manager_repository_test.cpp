/*
 * Tests a cache that stores JSON values with the time of their last save and serves them only
 * while they are no older than the minutes the caller allows. Age is measured by a clock handed to
 * the cache or, without one, by the program's, so the tests move time by hand. Times are stored as
 * text, and the last test checks how they are written and read without a database.
 */
#include "repositories/cache_manger/cache_manager_repository.h"

#include <gtest/gtest.h>

#include "config/clock.h"
#include "database/db.h"
#include "support/temp_data_dir.h"

namespace tavirel {
namespace {

using namespace std::chrono;
using json::Json;

class CacheManagerTest : public testing::DataDirTest {
protected:
    void SetUp() override { db::init_db(); }

    // Column 0 is the JSON text and column 1 the time. No age limit applies here, so expired rows
    // can be seen too.
    std::optional<db::Row> row(const std::string& key) {
        return db::get_connection()->query_one("SELECT value, updated_at FROM CacheManager WHERE key = ?",
                                               {key});
    }
    // Plants rows that save would not write, such as an unreadable time or broken JSON.
    void put(const std::string& key, const std::string& value, const std::string& at) {
        auto c = db::get_connection();
        c->execute("INSERT OR REPLACE INTO CacheManager VALUES (?, ?, ?)", {key, value, at});
        c->commit();
    }

    system_clock::time_point now = sys_days(2024y / 3 / 9) + 7h + 5min + 3s + 40500us;
    // The lambda reads now at each call, so a test moves the cache's clock by changing that
    // member.
    CacheManagerRepository cache{[this] { return now; }};
};

TEST_F(CacheManagerTest, AnEntryIsServedUpToItsMaximumAgeInclusive) {
    cache.save("k", Json::array({1}));
    EXPECT_EQ(row("k")->text_at(1), "2024-03-09T07:05:03.040500");
    now += 90min;
    // An age of exactly 90 minutes is still served; one microsecond more is not.
    EXPECT_EQ(cache.load("k", 90), Json::array({1}));
    now += 1us;
    EXPECT_EQ(cache.load("k", 90), std::nullopt);
    EXPECT_TRUE(row("k"));  // an expired row is left as it is

    cache.save("k", Json::array({2}));
    // A limit of 0 serves the entry only at the very instant it was saved.
    EXPECT_EQ(cache.load("k", 0), Json::array({2}));
    now += 1us;
    EXPECT_EQ(cache.load("k", 0), std::nullopt);
    // A stored time ahead of the clock is young.
    now -= 10h;
    EXPECT_EQ(cache.load("k", 0), Json::array({2}));
}

// Without a clock of its own the cache reads the program's, the one that
// stamps the archive's records.
TEST_F(CacheManagerTest, WithoutAClockOfItsOwnTheProgramsClockAgesTheEntries) {
    // Must be in place before the save, which takes its time stamp from this clock.
    clock::ScopedFixedClock fixed(now);
    CacheManagerRepository program;
    program.save("k", Json::array({1}));
    EXPECT_EQ(row("k")->text_at(1), "2024-03-09T07:05:03.040500");
    fixed.advance(5min);
    EXPECT_EQ(program.load("k", 5), Json::array({1}));
    fixed.advance(1s);
    EXPECT_EQ(program.load("k", 5), std::nullopt);
}

TEST_F(CacheManagerTest, ValuesComeBackAsTheyWereSaved) {
    Json obj = {{"z", "سلام\u200cها"}, {"a", Json::array({1, 2.5, true, nullptr})}, {"m", Json::object()}};
    const std::pair<std::string, Json> cases[] = {
        {"obj", obj},
        {"text", "متن نامه"},
        {"empty_array", Json::array()},
        {"empty_object", Json::object()},
        {"number", 16.0},
    };
    for (const auto& [key, value] : cases) {
        cache.save(key, value);
        auto back = cache.load(key, 1);
        ASSERT_TRUE(back) << key;
        EXPECT_EQ(*back, value) << key;
        // Equal JSON values can differ as text, as 16 and 16.0 do, so the written form is compared
        // too.
        EXPECT_EQ(json::dump(*back), json::dump(value)) << key;
    }
    // Keys keep the order they were given in, not the alphabetical one, and Persian text is stored
    // as it is, without escapes.
    EXPECT_EQ(row("obj")->text_at(0), R"({"z": "سلام‌ها", "a": [1, 2.5, true, null], "m": {}})");
    EXPECT_EQ(row("number")->text_at(0), "16.0");
    cache.save("null", nullptr);
    // A saved null cannot be told from a missing entry.
    EXPECT_EQ(cache.load("null", 1), std::nullopt);
}

TEST_F(CacheManagerTest, ASecondSaveReplacesValueAndTime) {
    cache.save("k", "one");
    now = sys_days(2024y / 3 / 10) + 1h;
    cache.save("k", "two");
    EXPECT_EQ(*db::get_connection()->query_one("SELECT COUNT(*) FROM CacheManager")->int_at(0), 1);
    EXPECT_EQ(row("k")->text_at(0), "\"two\"");
    EXPECT_EQ(row("k")->text_at(1), "2024-03-10T01:00:00");
    EXPECT_EQ(cache.load("k", 0), Json("two"));
}

TEST_F(CacheManagerTest, BadStoredRowsAndBadValues) {
    put("undated", "[1]", "yesterday");
    // An unreadable time makes the entry absent however large the limit is, and the row is left
    // alone.
    EXPECT_EQ(cache.load("undated", 100000), std::nullopt);
    EXPECT_EQ(row("undated")->text_at(1), "yesterday");

    put("broken", "{not json", CacheManagerRepository::format_time(now));
    // The time is valid and fresh here, so the text does get parsed. Broken JSON throws, where a
    // bad time only reads as absent.
    EXPECT_THROW(cache.load("broken", 1), Json::parse_error);

    // These bytes are not valid UTF-8, so the value cannot be written as JSON text, and no row may
    // be left behind.
    EXPECT_THROW(cache.save("bad", Json("\xff\xfe")), Json::exception);
    EXPECT_FALSE(row("bad"));

    cache.clear("never saved");
    cache.clear("broken");
    EXPECT_FALSE(row("broken"));
    cache.clear_all();
    EXPECT_FALSE(row("undated"));
}

TEST_F(CacheManagerTest, EachSchoolFileHasItsOwnCache) {
    cache.save("talks", Json::array({"main"}));
    db::switch_db(true);
    db::init_db();
    EXPECT_EQ(cache.load("talks", 1), std::nullopt);
    cache.save("talks", Json::array({"aux"}));
    db::switch_db(false);
    EXPECT_EQ(cache.load("talks", 1), Json::array({"main"}));
}

TEST(CacheTimeTest, TimesAreWrittenAndReadToTheMicrosecond) {
    struct Case {
        const char* text;
        system_clock::time_point t;
    };
    const auto base = sys_days(2024y / 3 / 9) + 7h + 5min + 3s;
    const Case cases[] = {
        {"2024-03-09T07:05:03.040500", base + 40500us},
        {"2024-03-09T07:05:03", base},
        {"2024-03-09T07:05:03.000001", base + 1us},
        {"1999-12-31T23:59:59.999999", sys_days(2000y / 1 / 1) - 1us},
    };
    for (const auto& c : cases) {
        // Whole seconds are written without a fraction, others with six digits: 40500 microseconds
        // become ".040500".
        EXPECT_EQ(CacheManagerRepository::format_time(c.t), c.text);
        EXPECT_EQ(CacheManagerRepository::parse_time(c.text), c.t) << c.text;
    }
    // Forms that are read but not written. Missing parts count as zero, ".04" is 40 milliseconds,
    // and an offset is taken off: 10:35:03 at +03:30 is 07:05:03.
    const std::pair<const char*, system_clock::time_point> other_forms[] = {
        {"2024-03-09 07:05:03", base},           {"2024-03-09T07:05", base - 3s},
        {"2024-03-09T07:05:03.04", base + 40ms}, {"2024-03-09", sys_days(2024y / 3 / 9)},
        {"2024-03-09T10:35:03+03:30", base},     {"2024-03-09T07:05:03Z", base},
    };
    for (const auto& [text, t] : other_forms) EXPECT_EQ(CacheManagerRepository::parse_time(text), t) << text;
    // The whole text must fit: an impossible date or hour, a point without digits, unpadded
    // numbers and trailing text are all refused.
    for (const char* bad :
         {"", "yesterday", "2024-02-30T00:00:00", "2024-03-09T25:00:00", "2024-03-09T07:05:03.",
          "2024-03-09X07:05", "2024-3-9", "2024-03-09T07:05:03 junk"})
        EXPECT_EQ(CacheManagerRepository::parse_time(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace tavirel
