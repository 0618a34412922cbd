#include "viewmodels/about_app_view_model.h"

#include "viewmodels/support/web_service_fixture.h"

namespace tavirel {
namespace {

using json::Json;
using testing::HttpResponse;

class AboutAppViewModelTest : public testing::WebServiceTest {
protected:
    AboutAppVersionViewModel vm{cache};
    QSignalSpy loading{&vm, &AboutAppVersionViewModel::on_loading_started};
    QSignalSpy loaded{&vm, &AboutAppVersionViewModel::on_version_loaded};
    QSignalSpy update{&vm, &AboutAppVersionViewModel::on_update_required};
    QSignalSpy errors{&vm, &AboutAppVersionViewModel::on_error};
};

TEST_F(AboutAppViewModelTest, ACachedVersionAnswersWithinTheCallAndANewerOneAsksForAnUpdate) {
    for (auto [code, updates] : {std::pair{17, 1}, std::pair{16, 0}}) {
        SCOPED_TRACE(code);
        cache->save("latest_app_version", Json{{"version_name", "1.7"}, {"version_code", code}});
        age_cache(std::chrono::minutes(60));  // still young at exactly an hour
        vm.check_latest_version();
        ASSERT_EQ(loaded.count(), 1);
        EXPECT_EQ(loaded.takeFirst()[0].value<AppVersion>().version_code, code);
        EXPECT_EQ(update.count(), updates);
        update.clear();
    }
    EXPECT_EQ(loading.count(), 0);
    EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(AboutAppViewModelTest, AFetchedVersionIsStoredAsReceivedBeforeItIsRead) {
    const Json data = {
        {"id", 5}, {"version_name", "  ۱.۷  "}, {"version_code", "17"}, {"download_link", "https://x"}};
    server.respond_always(HttpResponse::json(200, Json{{"status", "success"}, {"data", data}}.dump()));
    vm.check_latest_version();
    vm.check_latest_version();
    ASSERT_TRUE(loaded.wait(10000));
    ASSERT_TRUE(idle(vm));
    EXPECT_EQ(loading.count(), 1);
    EXPECT_EQ(server.request_count(), 1u);
    EXPECT_EQ(server.last_request().path, "/api/app/versions/latest");
    EXPECT_EQ(cache->load("latest_app_version", 60), data);
    const AppVersion v = loaded[0][0].value<AppVersion>();
    EXPECT_EQ(v.version_name, "۱.۷");
    EXPECT_EQ(v.version_code, 17);
    ASSERT_EQ(update.count(), 1);

    // An empty object is shown but does not count as cached.
    server.respond_always(HttpResponse::json(200, R"({"status": "success", "data": {}})"));
    age_cache(std::chrono::minutes(61));
    vm.check_latest_version();
    ASSERT_TRUE(loaded.wait(10000));
    ASSERT_TRUE(idle(vm));
    EXPECT_EQ(loaded[1][0].value<AppVersion>(), AppVersion{});
    EXPECT_EQ(update.count(), 1);
    vm.check_latest_version();
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(server.request_count(), 3u);
}

TEST_F(AboutAppViewModelTest, FailedRepliesGiveOneErrorAndTheRetryFetchesAgain) {
    use_client(500);
    struct Case {
        const char* name;
        HttpResponse reply;
        const char* error;
    };
    const Case cases[] = {
        {"bare array", HttpResponse::json(200, "[]"), "دریافت نسخه برنامه ناموفق بود."},
        {"status in other case", HttpResponse::json(200, R"({"status": "SUCCESS", "message": "نه"})"), "نه"},
        {"http error", HttpResponse::json(503, R"({"message": "تعمیرات"})"), "تعمیرات"},
        {"time-out", HttpResponse{.hang = true}, "خطایی رخ داده است."},
        {"no data", HttpResponse::json(200, R"({"status": "success"})"),
         "داده\u200cهای نسخه برنامه معتبر نیست."},
        {"data a list", HttpResponse::json(200, R"({"status": "success", "data": [1]})"),
         "داده\u200cهای نسخه برنامه معتبر نیست."},
        {"code not a number",
         HttpResponse::json(200, R"({"status": "success", "data": {"version_code": "x"}})"),
         "داده\u200cهای نسخه برنامه معتبر نیست."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.respond_always(c.reply);
        vm.check_latest_version();
        ASSERT_TRUE(errors.wait(10000));
        ASSERT_TRUE(idle(vm));
        EXPECT_EQ(errors.takeFirst()[0].toString(), c.error);
        EXPECT_FALSE(cache->load("latest_app_version", 60));
    }
    EXPECT_EQ(server.request_count(), std::size(cases));
    EXPECT_TRUE(loaded.isEmpty());
}

}  // namespace
}  // namespace tavirel
