/*
 * Drives the message list against a fake web service and watches it through signal spies. The
 * first page is cached for a minute, later pages are fetched on request, and a sent message brings
 * back a fresh list. Replies arrive through the event loop, so each step waits for its signal and
 * then for the view-model to be idle, since a call made too early would be dropped. A failed call
 * must leave page numbers and cache as they were.
 */
#include "viewmodels/talks_view_model.h"

#include <string>

#include "viewmodels/support/web_service_fixture.h"

namespace tavirel {
namespace {

using json::Json;
using testing::HttpRequest;
using testing::HttpResponse;

// Builds only the array, in the order of the ids given; the tests wrap it into a reply or put it
// straight into the cache.
std::string talks_json(std::initializer_list<int> ids) {
    Json list = Json::array();
    for (int id : ids)
        list.push_back(Json{{"id", id},
                            {"sender_id", 1},
                            {"receiver_id", 7},
                            {"content", "پیام " + std::to_string(id)},
                            {"status", "read"},
                            {"created_at", "2024-10-06"}});
    return list.dump();
}

// Takes the arguments of one recorded signal, whose first one carries the list of messages.
std::vector<Json> ids_of(const QList<QVariant>& args) {
    std::vector<Json> out;
    for (const Talk& t : args[0].value<std::vector<Talk>>()) out.push_back(t.id);
    return out;
}

class TalksViewModelTest : public testing::WebServiceTest {
protected:
    TalksViewModel vm{cache};
    // The spies are declared after the view-model they watch, so they connect to a finished object
    // and are destroyed before it.
    QSignalSpy loading{&vm, &TalksViewModel::on_loading_started};
    QSignalSpy listed{&vm, &TalksViewModel::on_list_loaded};
    QSignalSpy more{&vm, &TalksViewModel::on_more_pages_loaded};
    QSignalSpy sent{&vm, &TalksViewModel::on_send_success};
    QSignalSpy errors{&vm, &TalksViewModel::on_error};
};

TEST_F(TalksViewModelTest, TheFirstPageIsFetchedThenServedFromTheCacheForAMinute) {
    server.respond_always(HttpResponse::json(
        200, R"({"data": )" + talks_json({3, 2}) + R"(, "current_page": 1, "last_page": 4})"));
    vm.load_first_page();
    ASSERT_TRUE(listed.wait(10000));
    ASSERT_TRUE(idle(vm));
    // Taking the signal out empties the spy, so the next count starts at zero.
    EXPECT_EQ(ids_of(listed.takeFirst()), (std::vector<Json>{3, 2}));
    EXPECT_EQ(server.last_request().path, "/api/talks/list");
    EXPECT_EQ(server.last_request().query, "page=1");
    EXPECT_EQ(vm.last_page, 4);
    EXPECT_EQ(loading.count(), 1);

    age_cache(std::chrono::seconds(60));  // exactly a minute: still young
    vm.load_first_page();
    // A cached page is delivered before the call returns, without a loading signal or a request.
    ASSERT_EQ(listed.count(), 1);  // within the call
    EXPECT_EQ(ids_of(listed.takeFirst()), (std::vector<Json>{3, 2}));
    EXPECT_EQ(loading.count(), 1);
    EXPECT_EQ(server.request_count(), 1u);

    // Now 61 seconds old, one past the limit, so the page is fetched again.
    age_cache(std::chrono::seconds(1));
    vm.load_first_page();
    EXPECT_TRUE(listed.isEmpty());
    ASSERT_TRUE(listed.wait(10000));
    EXPECT_EQ(server.request_count(), 2u);
}

TEST_F(TalksViewModelTest, AnEmptyOrUnreadableCachedPageIsAMiss) {
    server.respond_always(HttpResponse::json(200, R"({"data": []})"));
    // Both entries are fresh, so it is their content that causes the request: an empty list, and
    // an element that can't be read as a message.
    for (Json stored : {Json::array(), Json::array({"not a talk"})}) {
        cache->save("talks", stored);
        vm.load_first_page();
        EXPECT_TRUE(listed.isEmpty());
        ASSERT_TRUE(listed.wait(10000));
        ASSERT_TRUE(idle(vm));
        listed.clear();
    }
    EXPECT_EQ(server.request_count(), 2u);
}

TEST_F(TalksViewModelTest, EarlierPagesAreAskedOnlyWhileThereAreAny) {
    // A new view-model stands at page 1 of 1, so there is nothing further to ask for.
    vm.load_next_page();  // 1 of 1
    QTest::qWait(50);
    EXPECT_EQ(server.request_count(), 0u);

    server.set_handler([](const HttpRequest& r) {
        if (r.query == "page=1")
            return HttpResponse::json(200, R"({"data": [], "current_page": 1, "last_page": 3})");
        // Without page numbers in the reply, the current page becomes the one asked for, 2, and
        // the last page keeps its earlier value, 3.
        return HttpResponse::json(200, R"({"data": )" + talks_json({1}) + "}");  // no page numbers
    });
    vm.load_first_page();
    ASSERT_TRUE(listed.wait(10000));
    ASSERT_TRUE(idle(vm));
    vm.load_next_page();
    ASSERT_TRUE(more.wait(10000));
    ASSERT_TRUE(idle(vm));
    EXPECT_EQ(server.last_request().query, "page=2");
    EXPECT_EQ(vm.current_page, 2);
    EXPECT_EQ(vm.last_page, 3);
    EXPECT_EQ(ids_of(more.takeFirst()), (std::vector<Json>{1}));
    // The cache still holds the empty list of page 1; storing page 2 there would make it pass for
    // the first page.
    EXPECT_EQ(cache->load("talks", 1), Json::array());  // further pages are not cached
}

TEST_F(TalksViewModelTest, ASentMessageReplacesTheListAndDropsTheCachedPage) {
    cache->save("talks", Json::parse(talks_json({1})));
    server.respond_always(HttpResponse::json(200, R"({"data": )" + talks_json({2, 1}) + "}"));
    // The ampersand must be sent as %26, or it would end the parameter and cut the message short;
    // spaces become "+".
    vm.send_talk("سلام & خداحافظ");
    ASSERT_TRUE(listed.wait(10000));
    ASSERT_EQ(sent.count(), 1);
    // One reply feeds both signals with the same list.
    EXPECT_EQ(ids_of(sent[0]), (std::vector<Json>{2, 1}));
    EXPECT_EQ(ids_of(listed[0]), (std::vector<Json>{2, 1}));
    EXPECT_EQ(server.last_request().path, "/api/talks/send");
    EXPECT_EQ(server.last_request().query,
              "content=%D8%B3%D9%84%D8%A7%D9%85+%26+%D8%AE%D8%AF%D8%A7%D8%AD%D8%A7%D9%81%D8%B8");
    // The cached page predates the new message, so it is dropped and the next load has to ask the
    // service.
    EXPECT_FALSE(cache->load("talks", 1));
}

TEST_F(TalksViewModelTest, UnusableRepliesAreReportedAndChangeNothing) {
    // A short limit, so the case whose reply hangs ends in half a second.
    use_client(500);
    cache->save("talks", Json::parse(talks_json({9})));
    // With 1 of 5 pages read, loading the next page really sends a request in each round; at 1 of
    // 1 it would do nothing and no error would come.
    vm.last_page = 5;
    struct Case {
        const char* name;
        HttpResponse reply;
        bool send;
        const char* error;
    };
    // A reply that isn't an object gets a text that depends on the operation, loading or sending.
    // An object without a usable "data" array shows the service's own message if it has one,
    // otherwise the general text for invalid data, which also covers the time-out. One unreadable
    // element rejects the whole list.
    const Case cases[] = {
        {"list reply", HttpResponse::json(200, "[1, 2]"), false, "دریافت پیام\u200cها ناموفق بود."},
        {"list reply to a send", HttpResponse::json(200, "[1, 2]"), true, "ارسال پیام با خطا مواجه شد."},
        {"data is one object", HttpResponse::json(200, R"({"data": {"id": 1}, "message": "نه"})"), true,
         "نه"},
        {"no data, no message", HttpResponse::json(200, R"({"status": "ok"})"), false,
         "داده\u200cهای دریافتی نامعتبر است."},
        {"error status", HttpResponse::json(500, R"({"message": "سرور در دسترس نیست"})"), false,
         "سرور در دسترس نیست"},
        {"time-out", HttpResponse{.hang = true}, true, "داده\u200cهای دریافتی نامعتبر است."},
        {"element not a talk", HttpResponse::json(200, R"({"data": [1]})"), true,
         "داده\u200cهای دریافتی نامعتبر است."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.respond_always(c.reply);
        if (c.send)
            vm.send_talk("x");
        else
            vm.load_next_page();
        ASSERT_TRUE(errors.wait(10000));
        ASSERT_TRUE(idle(vm));
        EXPECT_EQ(errors.takeFirst()[0].toString(), c.error);
        // Checked after every round, as the page moves on only with a usable reply; the cached
        // message 9 survives failed sends too.
        EXPECT_EQ(vm.current_page, 1);
        EXPECT_EQ(vm.last_page, 5);
        EXPECT_EQ(cache->load("talks", 1), Json::parse(talks_json({9})));
    }
    EXPECT_TRUE(listed.isEmpty() && more.isEmpty() && sent.isEmpty());
}

}  // namespace
}  // namespace tavirel
