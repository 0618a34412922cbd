#include "viewmodels/tutorials_view_model.h"

#include "viewmodels/support/web_service_fixture.h"

namespace tavirel {
namespace {

using json::Json;
using testing::HttpResponse;

const Json two_tutorials = Json::parse(R"([
    {"title": " ورود دانش‌آموزان ", "content": "از فایل اکسل", "image_url": null, "link": "https://example.org/a"},
    {"title": "چاپ برنامه", "content": "", "image_url": "https://example.org/b.png", "link": ""}])");

class TutorialsViewModelTest : public testing::WebServiceTest {
protected:
    TutorialsViewModel vm{cache};
    QSignalSpy loading{&vm, &TutorialsViewModel::on_loading_started};
    QSignalSpy listed{&vm, &TutorialsViewModel::on_list_loaded};
    QSignalSpy errors{&vm, &TutorialsViewModel::on_error};

    std::vector<Tutorial> list_at(int i) { return listed[i][0].value<std::vector<Tutorial>>(); }
};

TEST_F(TutorialsViewModelTest, AFetchedListIsStoredAsReceivedAndServedForTwelveHours) {
    server.respond_always(
        HttpResponse::json(200, Json{{"status", "success"}, {"data", two_tutorials}}.dump()));
    vm.get_tutorials();
    vm.get_tutorials();  // one fetch at a time
    ASSERT_TRUE(listed.wait(10000));
    ASSERT_TRUE(idle(vm));
    EXPECT_EQ(loading.count(), 1);
    EXPECT_EQ(server.request_count(), 1u);
    EXPECT_EQ(server.last_request().path, "/api/tutorial/list");
    EXPECT_EQ(server.last_request().query, "app=tavirel_windows");
    EXPECT_EQ(cache->load("tutorials", 720), two_tutorials);
    ASSERT_EQ(list_at(0).size(), 2u);
    EXPECT_EQ(list_at(0)[0].title, "ورود دانش‌آموزان");

    age_cache(std::chrono::minutes(720));
    vm.get_tutorials();
    ASSERT_EQ(listed.count(), 2);  // within the call, from the cache
    EXPECT_EQ(list_at(1), list_at(0));
    age_cache(std::chrono::seconds(1));
    vm.get_tutorials();
    EXPECT_EQ(listed.count(), 2);
    ASSERT_TRUE(listed.wait(10000));
    EXPECT_EQ(server.request_count(), 2u);
}

TEST_F(TutorialsViewModelTest, AnEmptyListIsShownButAskedForAgainNextTime) {
    for (const char* body : {R"({"status": "success", "data": []})", R"({"status": "success"})"}) {
        SCOPED_TRACE(body);
        server.respond_always(HttpResponse::json(200, body));
        vm.get_tutorials();
        ASSERT_TRUE(listed.wait(10000));
        ASSERT_TRUE(idle(vm));
        EXPECT_TRUE(listed.takeFirst()[0].value<std::vector<Tutorial>>().empty());
    }
    EXPECT_EQ(server.request_count(), 2u);
}

TEST_F(TutorialsViewModelTest, FailedRepliesGiveOneErrorAndLeaveTheCache) {
    use_client(500);
    struct Case {
        const char* name;
        HttpResponse reply;
        const char* error;
        bool stored;
    };
    const Case cases[] = {
        {"bare array", HttpResponse::json(200, "[]"), "دریافت آموزش\u200cها ناموفق بود.", false},
        {"status in other case", HttpResponse::json(200, R"({"status": "Success", "message": "بعداً"})"),
         "بعداً", false},
        {"no status, no message", HttpResponse::json(200, R"({"data": []})"), "خطایی رخ داده است.", false},
        {"data an object", HttpResponse::json(200, R"({"status": "success", "data": {}})"),
         "داده\u200cهای آموزش\u200cها معتبر نیست.", false},
        {"time-out", HttpResponse{.hang = true}, "خطایی رخ داده است.", false},
        {"element not an object", HttpResponse::json(200, R"({"status": "success", "data": [3]})"),
         "داده\u200cهای آموزش\u200cها معتبر نیست.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.respond_always(c.reply);
        vm.get_tutorials();
        ASSERT_TRUE(errors.wait(10000));
        ASSERT_TRUE(idle(vm));
        EXPECT_EQ(errors.takeFirst()[0].toString(), c.error);
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_FALSE(cache->load("tutorials", 720));
    }
    EXPECT_TRUE(listed.isEmpty());
}

}  // namespace
}  // namespace tavirel
