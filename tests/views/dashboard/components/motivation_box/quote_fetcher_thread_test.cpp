/*
 * Runs the thread that draws the quote and picture of the day, with both lists served by a local
 * HTTP server. The thread first looks for a pick stored today, then draws from lists kept for the
 * month, downloads them when the month has changed, and falls back on the last stored pick when no
 * quotes arrive. Each run uses a new thread object, so whatever carries over from one run to the
 * next lies in the file cache. The fixture's clock decides which day and month it is.
 */
#include "views/dashboard/components/motivation_box/quote_fetcher_thread.h"

#include <QSignalSpy>
#include <atomic>

#include "services/api/http_client.h"
#include "support/fake_http_server.h"
#include "views/dashboard/dashboard_fixture.h"

namespace tavirel {
namespace {

using json::Json;
using testing::HttpRequest;
using testing::HttpResponse;
using namespace std::chrono_literals;

// The quote carries an image_link of its own, so the tests can tell whose value survives when
// quote and picture are merged.
const char* const kQuotes =
    R"([{"message": "دانش توانایی است", "author": "فردوسی", "image_link": "from the quote"}])";
const char* const kImages =
    R"([{"image_src": "https://pics.example/a.jpg", "image_link": "https://pics.example/a", "image_description": "کوه"}])";

class QuoteFetcherThreadTest : public testing::DashboardFixture {
protected:
    void SetUp() override {
        DashboardFixture::SetUp();
        replace_http_client(std::make_unique<HttpClient>(
            HttpClient::Options{"http://127.0.0.1:9", 3000, make_app_meta_token_store()}));
        // The replies are members read at each request, which lets a test change them between two
        // runs.
        server.set_handler([this](const HttpRequest& r) {
            if (r.path == "/motivation/public.json") return quotes_reply;
            if (r.path == "/motivation/images.json") return images_reply;
            return HttpResponse::json(404, "{}");
        });
    }
    // One run of a fresh fetcher; what it emitted, if anything.
    std::optional<QVariantMap> run_once(std::optional<std::string> position = "row_1") {
        QuoteFetcherThread t(server.base_url() + "/motivation/public.json",
                             server.base_url() + "/motivation/images.json", "public", position, dt);
        // Attached before the start, so that an early emission is not missed.
        QSignalSpy fetched(&t, &QuoteFetcherThread::quote_fetched);
        t.start();
        EXPECT_TRUE(t.wait(20000));
        QCoreApplication::processEvents();
        // Nothing emitted gives nullopt, which differs from an empty map. Otherwise the first
        // argument of the first emission is returned.
        return fetched.isEmpty() ? std::nullopt : std::optional(fetched[0][0].toMap());
    }
    std::size_t downloads(const char* path) {
        std::size_t n = 0;
        // The comparison counts as 0 or 1, so the sum is the number of requests for exactly this
        // path.
        for (const auto& r : server.requests()) n += r.path == path;
        return n;
    }
    static std::optional<Json> stored(const std::string& key) {
        // A cache object of its own under the thread's cache name reads what the thread left
        // there. A missing entry gives nullopt.
        AdvancedFileCacheManager cache("daily_quotes", 5);
        auto bytes = cache.get(key);
        return bytes ? json::parse(bytes->toStdString()) : std::nullopt;
    }

    testing::FakeHttpServer server;
    HttpResponse quotes_reply = HttpResponse::json(200, kQuotes);
    HttpResponse images_reply = HttpResponse::json(200, kImages);
    AccurateDateTimeService* dt = &service_at(QDateTime(QDate(2024, 10, 7), QTime(9, 0)));  // 1403-07-16
};

TEST_F(QuoteFetcherThreadTest, TheDaysPickIsKeptAndTheListsServeTheMonth) {
    const auto first = run_once();
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["message"], "دانش توانایی است");
    EXPECT_EQ((*first)["image_link"], "https://pics.example/a");  // the picture's value wins
    EXPECT_EQ((*first)["image_description"], "کوه");
    // The date belongs to the stored pick only; it is not passed on to the receiver.
    EXPECT_FALSE(first->contains("date"));
    const auto daily = stored("public_row_1_daily_quote");
    ASSERT_TRUE(daily);
    EXPECT_EQ((*daily)["date"], "1403-07-16");
    // Two calendars are in use: the pick is dated by the Persian day, the lists by the Gregorian
    // month.
    EXPECT_EQ((*stored("public_quotes"))["last_update"], "2024-10");
    EXPECT_TRUE(stored("motivation_images"));
    // Stored with every non-ASCII character escaped.
    AdvancedFileCacheManager cache("daily_quotes", 5);
    // The escape of the letter that begins the stored quote.
    EXPECT_TRUE(cache.get("public_quotes")->contains("\\u062f"));

    EXPECT_EQ(run_once(), first);  // the same day: nothing downloaded
    clock_.advance(24h);           // a new day of the same month: drawn from the stored lists
    EXPECT_TRUE(run_once());
    EXPECT_EQ(downloads("/motivation/public.json"), 1u);
    EXPECT_EQ((*stored("public_row_1_daily_quote"))["date"], "1403-07-17");

    // The lists are marked 2024-10, which no longer matches 2024-11, so both are downloaded a
    // second time.
    clock_.set(QDateTime(QDate(2024, 11, 1), QTime(9, 0)));  // a new Gregorian month
    EXPECT_TRUE(run_once());
    EXPECT_EQ(downloads("/motivation/public.json"), 2u);
    EXPECT_EQ(downloads("/motivation/images.json"), 2u);
}

TEST_F(QuoteFetcherThreadTest, WithoutPicturesThePickHoldsTheQuoteAlone) {
    // An empty list and a server error must end the same way.
    for (HttpResponse reply :
         {HttpResponse::json(200, "[]"), HttpResponse::json(500, R"({"message": "x"})")}) {
        images_reply = reply;
        // Moves to a new day, because a pick already stored for today would be returned without
        // asking for pictures.
        clock_.advance(24h);
        const auto pick = run_once(std::nullopt);  // no position: "default"
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->value("image_link"), "from the quote");
        EXPECT_FALSE(pick->contains("image_src"));
        // The stored pick keeps an empty object in the picture's place.
        EXPECT_EQ((*stored("public_default_daily_quote"))["image"], Json::object());
        EXPECT_FALSE(stored("motivation_images"));  // nothing to store
    }
}

TEST_F(QuoteFetcherThreadTest, WithoutQuotesTheLastPickStandsInForThreeDays) {
    // The last day of a month, so that a single day's step changes both the day and the month
    // while the pick is still fresh.
    clock_.set(QDateTime(QDate(2024, 10, 31), QTime(9, 0)));
    const auto first = run_once();
    ASSERT_TRUE(first);
    quotes_reply = HttpResponse::json(200, R"({"quotes": []})");  // an object is no list
    clock_.set(QDateTime(QDate(2024, 11, 1), QTime(9, 0)));       // a new day and month
    ::testing::internal::CaptureStdout();
    // Neither today's pick nor this month's list can be used, so the pick of 31 October is
    // delivered again unchanged.
    EXPECT_EQ(run_once(), first);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[QuoteFetcherThread] ❌ لیست نقل\u200cقول خالی است."), std::string::npos);
    EXPECT_NE(out.find("[QuoteFetcherThread] ✅ استفاده از آخرین مقدار ذخیره\u200cشده در کش."),
              std::string::npos);
    EXPECT_EQ((*stored("public_quotes"))["last_update"], "2024-10");  // the old list stays

    // It is now 5 November and the pick is five days old, past the three days it may stand in.
    clock_.advance(4 * 24h);  // the stored pick has expired
    EXPECT_FALSE(run_once());
}

TEST_F(QuoteFetcherThreadTest, AnElementThatIsNoObjectGivesNothing) {
    // The list itself is valid, but its element is a text and cannot become a map. The fallback
    // then finds the pick that was just stored, the same text, and fails as well, hence two
    // messages.
    quotes_reply = HttpResponse::json(200, R"(["just text"])");
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(run_once());
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("خطای کلی در دریافت داده جدید: "), std::string::npos);
    EXPECT_NE(out.find("خطا در بازیابی کش پشتیبان: "), std::string::npos);
    EXPECT_TRUE(stored("public_row_1_daily_quote"));  // stored all the same
}

TEST_F(QuoteFetcherThreadTest, ListRequestsCarryNoLogin) {
    // The shared client now holds a login that it could attach to a request.
    get_http_client().set_token("secret-token");
    // The cache starts without lists, so a result means that requests were made and the loop below
    // has something to check.
    ASSERT_TRUE(run_once());
    for (const auto& r : server.requests())
        EXPECT_FALSE(r.has_header("Authorization")) << r.path.toStdString();
}

}  // namespace
}  // namespace tavirel
