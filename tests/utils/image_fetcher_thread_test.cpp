/*
 * Drives the shared fetcher against a local fake server and judges it by three things: the results
 * it broadcasts, the number of requests the server saw and what the cache holds afterwards. A test
 * connects a ResultLog, calls fetch() and then waits, which runs the event loop so that results
 * can arrive. An unchanged request count is what shows that an answer came from the cache. Time is
 * fixed and moves only when a test advances it.
 */
#include "utils/image_fetcher_thread.h"

#include <gtest/gtest.h>

#include "config/clock.h"
#include "fetcher_test_support.h"
#include "services/api/http_client.h"
#include "support/fake_http_server.h"
#include "support/temp_data_dir.h"
#include "utils/advanced_file_cache_manager.h"

namespace tavirel {
namespace {

using namespace std::chrono_literals;
using testing::FakeHttpServer;
using testing::HttpResponse;

class ImageFetcherTest : public testing::DataDirTest {
protected:
    void SetUp() override {
        replace_http_client(
            std::make_unique<HttpClient>(HttpClient::Options{server.base_url(), 3000, nullptr}));
        // The default answer for any path; tests that need another one replace it with
        // set_handler() or respond_always().
        server.respond_always(picture(png));
    }
    static HttpResponse picture(const QByteArray& body) {
        HttpResponse r;
        r.body = body;
        r.content_type = "image/png";
        return r;
    }
    std::string url(const std::string& path) { return server.base_url() + path; }

    FakeHttpServer server;
    QByteArray png = testing::picture_bytes("PNG");
    // Expiry is tested by advancing this clock, so no test has to wait for real time to pass.
    clock::ScopedFixedClock clock_{QDateTime(QDate(2024, 5, 1), QTime(8, 0))};
};

TEST_F(ImageFetcherTest, OneInstanceAndEachResultCarriesItsOwnId) {
    auto* f = ImageFetcherThread::instance();
    EXPECT_EQ(f, ImageFetcherThread::instance());
    // Connected before the first fetch, because a signal sent earlier would be lost to the log.
    testing::ResultLog log(f);
    f->fetch(url("/a.png"), "first");
    f->fetch(url("/a.png"), "second");
    ASSERT_TRUE(log.wait_for(2));
    EXPECT_EQ(log.results[0].id, "first");
    EXPECT_EQ(log.results[1].id, "second");
    EXPECT_EQ(log.results[1].bytes, png);
    EXPECT_EQ(server.request_count(), 1u);  // the second came from the cache
    EXPECT_FALSE(server.last_request().has_header("Authorization"));
}

TEST_F(ImageFetcherTest, CachedForThirtyDaysThenDownloadedAgain) {
    auto* f = ImageFetcherThread::instance();
    testing::ResultLog log(f);
    f->fetch(url("/q.png"), "q");
    ASSERT_TRUE(log.wait_for(1));
    // An entry whose age is exactly TTL_SECONDS is still served, so the count stays at 1. One
    // second more makes it stale and the count becomes 2.
    clock_.advance(std::chrono::seconds(ImageFetcherThread::TTL_SECONDS));
    f->fetch(url("/q.png"), "q");
    ASSERT_TRUE(log.wait_for(2));
    EXPECT_EQ(server.request_count(), 1u);
    clock_.advance(1s);
    f->fetch(url("/q.png"), "q");
    ASSERT_TRUE(log.wait_for(3));
    EXPECT_EQ(server.request_count(), 2u);
    // Opened after the results have come, to read what the fetcher stored for this URL.
    AdvancedFileCacheManager cache("images", 50);
    EXPECT_EQ(cache.meta[url("/q.png")]["ttl"].get<long long>(), ImageFetcherThread::TTL_SECONDS);
}

TEST_F(ImageFetcherTest, PermanentEntriesNeverExpireButTheCapStillCounts) {
    auto* f = ImageFetcherThread::instance();
    testing::ResultLog log(f);
    f->fetch(url("/p.png"), "p", "images", true);
    ASSERT_TRUE(log.wait_for(1));
    AdvancedFileCacheManager cache("images", 50);
    // A permanent entry is marked by a null ttl rather than by a very large number.
    EXPECT_TRUE(cache.meta[url("/p.png")]["ttl"].is_null());
    clock_.advance(24h * 3650);
    f->fetch(url("/p.png"), "p", "images", true);
    ASSERT_TRUE(log.wait_for(2));
    EXPECT_EQ(server.request_count(), 1u);

    // Past the cap in one file: the download limit is raised to let it through.
    HttpLimits roomy;
    roomy.max_download_bytes = 64LL * 1024 * 1024;
    replace_http_client(
        std::make_unique<HttpClient>(HttpClient::Options{server.base_url(), 3000, nullptr, roomy}));
    // The body is 51 MiB, below the raised limit of 64 MiB. It is plain 'x' bytes, yet the fetch
    // is expected to succeed, so success does not mean that the bytes form a picture.
    server.respond_always(picture(QByteArray(51 * 1024 * 1024, 'x')));
    clock_.advance(1s);
    f->fetch(url("/huge.bin"), "huge");
    ASSERT_TRUE(log.wait_for(3));
    EXPECT_TRUE(log.results[2].ok);  // still reported, though the cap evicts it
    AdvancedFileCacheManager after("images", 50);
    // Dropping the permanent entry alone is not enough, as the huge file exceeds the cap by
    // itself, so both must go.
    EXPECT_FALSE(after.exists(url("/p.png")));
    EXPECT_FALSE(after.exists(url("/huge.bin")));
}

TEST_F(ImageFetcherTest, AnEmptyCachedEntryIsDownloadedAgainAndFailuresLeaveTheCache) {
    // The clock stands still, so this entry has not expired; only its emptiness can cause the new
    // download.
    AdvancedFileCacheManager("images", 50).set(url("/e.png"), QByteArray(), 100);
    server.set_handler([&](const testing::HttpRequest& r) {
        if (r.path == "/broken.png") return HttpResponse::html(500, "oops");
        return picture(png);
    });
    auto* f = ImageFetcherThread::instance();
    testing::ResultLog log(f);
    f->fetch(url("/e.png"), "e");
    f->fetch(url("/broken.png"), "b");
    ASSERT_TRUE(log.wait_for(2));
    EXPECT_TRUE(log.results[0].ok);
    EXPECT_EQ(log.results[0].bytes, png);
    EXPECT_FALSE(log.results[1].ok);
    EXPECT_EQ(log.results[1].error, "HTTP 500");
    AdvancedFileCacheManager cache("images", 50);
    EXPECT_EQ(cache.get(url("/e.png")), png);
    EXPECT_FALSE(cache.meta.contains(url("/broken.png")));
}

TEST_F(ImageFetcherTest, OversizedOrUninflatableDownloadsFailAndCacheNothing) {
    HttpLimits limits;
    // /big.png sends 8192 bytes and breaks this limit. /garbled.png is small enough but claims
    // gzip over plain PNG bytes, so it cannot be inflated. /fine.png comes last to show that
    // failures do not block later fetches.
    limits.max_download_bytes = 4096;
    replace_http_client(
        std::make_unique<HttpClient>(HttpClient::Options{server.base_url(), 3000, nullptr, limits}));
    server.set_handler([&](const testing::HttpRequest& r) {
        HttpResponse out = picture(png);
        if (r.path == "/big.png") out.body = QByteArray(8192, 'x');
        if (r.path == "/garbled.png")
            out.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
        return out;
    });
    auto* f = ImageFetcherThread::instance();
    testing::ResultLog log(f);
    f->fetch(url("/big.png"), "big");
    f->fetch(url("/garbled.png"), "garbled");
    f->fetch(url("/fine.png"), "fine");
    ASSERT_TRUE(log.wait_for(3));
    EXPECT_FALSE(log.results[0].ok);
    EXPECT_FALSE(log.results[1].ok);
    EXPECT_TRUE(log.results[2].ok);
    AdvancedFileCacheManager cache("images", 50);
    EXPECT_FALSE(cache.meta.contains(url("/big.png")));
    EXPECT_FALSE(cache.meta.contains(url("/garbled.png")));
    EXPECT_EQ(cache.get(url("/fine.png")), png);
}

TEST_F(ImageFetcherTest, AFolderOutsideTheCacheIsRefused) {
    auto* f = ImageFetcherThread::instance();
    testing::ResultLog log(f);
    // The folder climbs out of the cache. The refusal must come before any request is sent, and
    // must still be reported as a failure so that a waiting caller gets an answer.
    f->fetch(url("/a.png"), "x", "../outside");
    ASSERT_TRUE(log.wait_for(1));
    EXPECT_FALSE(log.results[0].ok);
    EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(ImageFetcherTest, StopEndsTheThreadEvenDuringADownload) {
    auto* f = ImageFetcherThread::instance();
    // The helper installs its own client and a hanging answer, so this test's usual picture is
    // never sent.
    testing::expect_stop_ends_a_hanging_download(server, f, [&] { f->fetch(url("/slow.png"), "slow"); });
}

}  // namespace
}  // namespace tavirel
