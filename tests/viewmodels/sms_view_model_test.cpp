#include "viewmodels/sms_view_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "models/support/reply_values.h"
#include "viewmodels/support/json_text.h"
#include "viewmodels/web_view_model_fixture.h"

namespace tavirel {
namespace {

using json::Json;
using testing::HttpResponse;
using namespace std::chrono_literals;

constexpr const char* archive_reply = R"({"data": [
  {"id": 81, "mobile_numbers": ["0912", "0935"], "operator_line": "3000", "message": "Hello Class",
   "status": "sent", "send_time": "2024-01-01 10:00", "created_at": "c1", "updated_at": "u1", "numbers_count": 2},
  {"id": "82", "message": "جلسه اولیا", "operator_line": null}
]})";

std::vector<Sms> archive_of(const QSignalSpy& spy, int i) { return spy[i][0].value<std::vector<Sms>>(); }

class SmsViewModelTest : public testing::WebViewModelFixture {
protected:
    void TearDown() override { vm.reset(); }

    // Two stored messages, as a fetch would have left them.
    void store_archive() {
        Json list = Json::array();
        list.push_back(Sms(81, Json::array({"0912"}), "3000", "Hello Class", "sent").to_dict());
        list.push_back(
            Sms("82", nullptr, "3000", "جلسه اولیا", "draft", nullptr, nullptr, nullptr, "82").to_dict());
        cache->save("sent_sms_list", list);
    }

    std::unique_ptr<SmsViewModel> vm = std::make_unique<SmsViewModel>(cache);
};

TEST_F(SmsViewModelTest, TheArchiveIsFetchedOnceThenServedFromTheCache) {
    reply_json("/sms/archive", archive_reply);
    std::vector<std::string> order;
    QObject::connect(vm.get(), &SmsViewModel::archive_loading_started, [&] { order.push_back("started"); });
    QSignalSpy loaded(vm.get(), &SmsViewModel::archive_loaded);
    QObject::connect(vm.get(), &SmsViewModel::archive_loaded, [&] { order.push_back("loaded"); });

    vm->get_all_messages();
    EXPECT_EQ(loaded.count(), 0);  // the answer comes later, by signal
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(order, (std::vector<std::string>{"started", "loaded"}));
    const auto got = archive_of(loaded, 0);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], Sms(81, Json::array({"0912", "0935"}), "3000", "Hello Class", "sent",
                          "2024-01-01 10:00", "c1", "u1", 81, 2));
    // No status is a draft, no numbers an empty list; the server id is the id.
    EXPECT_EQ(got[1],
              Sms("82", Json::array(), nullptr, "جلسه اولیا", "draft", nullptr, nullptr, nullptr, "82"));
    EXPECT_TRUE(vm->workers().empty());

    vm->get_all_messages();
    EXPECT_EQ(loaded.count(), 2);  // before the call returned
    EXPECT_EQ(archive_of(loaded, 1), got);
    EXPECT_EQ(requests_to("/sms/archive"), 1u);
    EXPECT_EQ(vm->get_cached_messages(), got);

    order.clear();
    vm->get_all_messages(true);
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(order, (std::vector<std::string>{"started", "loaded"}));
    EXPECT_EQ(requests_to("/sms/archive"), 2u);

    age_cache(5min + 1s);
    EXPECT_TRUE(vm->get_cached_messages().empty());
    vm->get_all_messages();
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(requests_to("/sms/archive"), 3u);
}

TEST_F(SmsViewModelTest, AnEmptyArchiveIsStoredButCountsAsMissing) {
    reply_json("/sms/archive", R"({"data": []})");
    QSignalSpy loaded(vm.get(), &SmsViewModel::archive_loaded);
    for (int round = 1; round <= 2; ++round) {
        vm->get_all_messages();
        ASSERT_TRUE(loaded.wait(5000));
        EXPECT_TRUE(archive_of(loaded, round - 1).empty());
        EXPECT_EQ(requests_to("/sms/archive"), std::size_t(round));
    }
    EXPECT_EQ(cache->load("sent_sms_list", 5), Json::array());
}

TEST_F(SmsViewModelTest, AFailedFetchKeepsTheCachedArchive) {
    struct Case {
        const char* what;
        HttpResponse reply;
        QString error;
    };
    const QString invalid = QStringLiteral("پاسخ نامعتبر از سرور");
    const std::vector<Case> cases = {
        {"no data", HttpResponse::json(200, R"({"status": "ok"})"), invalid},
        {"empty object", HttpResponse::json(200, "{}"), invalid},
        {"bare list", HttpResponse::json(200, R"([{"id": 1}])"), invalid},
        {"error text", HttpResponse::json(500, R"({"message": "خطای داخلی"})"), invalid},
        {"not json", not_json(), invalid},
        {"time-out", time_out(), invalid},
        {"refused token", refused_token(), invalid},
        {"item not an object", HttpResponse::json(200, R"({"data": [1]})"), reply::malformed_reply},
    };
    for (const auto& c : cases) {
        store_archive();
        const auto before = vm->get_cached_messages();
        client->set_token("tok");
        clear_logins();
        reply("/sms/archive", c.reply);
        QSignalSpy errors(vm.get(), &SmsViewModel::archive_error_occurred);
        QSignalSpy loaded(vm.get(), &SmsViewModel::archive_loaded);
        vm->get_all_messages(true);
        ASSERT_TRUE(errors.wait(5000)) << c.what;
        if (c.error.isEmpty()) {
            EXPECT_FALSE(errors[0][0].toString().isEmpty()) << c.what;
        } else {
            EXPECT_EQ(errors[0][0].toString(), c.error) << c.what;
        }
        EXPECT_EQ(loaded.count(), 0) << c.what;
        EXPECT_EQ(vm->get_cached_messages(), before) << c.what;
        EXPECT_EQ(logins(), std::string(c.what) == "refused token" ? 1 : 0) << c.what;
    }
}

TEST_F(SmsViewModelTest, OverlappingFetchesBothReport) {
    reply_json("/sms/archive", archive_reply);
    QSignalSpy loaded(vm.get(), &SmsViewModel::archive_loaded);
    vm->update_sms_archive_from_server();
    vm->update_sms_archive_from_server();
    EXPECT_EQ(vm->workers().count("archive"), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 2; }, 5000));
    EXPECT_TRUE(vm->workers().empty());
}

TEST_F(SmsViewModelTest, SearchLooksOnlyAtTheCachedMessageTexts) {
    store_archive();
    QSignalSpy loaded(vm.get(), &SmsViewModel::archive_loaded);
    QSignalSpy started(vm.get(), &SmsViewModel::archive_loading_started);
    struct Case {
        QString query;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"", {"81", "82"}}, {"HELLO", {"81"}}, {"class", {"81"}},
        {"اولیا", {"82"}},  {"3000", {}},      {"sent", {}},
    };
    for (const auto& c : cases) {
        vm->search_messages(c.query);
        ASSERT_TRUE(loaded.wait(5000)) << c.query.toStdString();
        std::vector<std::string> ids;
        for (const auto& s : loaded.takeLast()[0].value<std::vector<Sms>>()) ids.push_back(json_text(s.id));
        EXPECT_EQ(ids, c.ids) << c.query.toStdString();
    }
    EXPECT_EQ(started.count(), int(cases.size()));

    age_cache(6min);
    vm->search_messages("hello");
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_TRUE(loaded.takeLast()[0].value<std::vector<Sms>>().empty());
    EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(SmsViewModelTest, LocalEditsMatchIdsByTextButStatusesByValue) {
    store_archive();
    EXPECT_EQ(vm->get_by_id("81")->message, "Hello Class");
    EXPECT_EQ(vm->get_by_id(82)->message, "جلسه اولیا");
    EXPECT_FALSE(vm->get_by_id(83));

    QSignalSpy loaded(vm.get(), &SmsViewModel::archive_loaded);
    vm->update_sms_status_from_server(82, "delivered");  // stored as the text "82"
    EXPECT_EQ(loaded.count(), 0);
    vm->update_sms_status_from_server("82", "delivered");
    ASSERT_EQ(loaded.count(), 1);
    const auto edited = archive_of(loaded, 0);
    ASSERT_EQ(edited.size(), 2u);
    EXPECT_EQ(edited[1].status, "delivered");
    EXPECT_TRUE(CacheManagerRepository::parse_time(edited[1].updated_at.get<std::string>()));
    EXPECT_EQ(edited[1].updated_at.get<std::string>().find('+'), std::string::npos);
    EXPECT_EQ(vm->get_cached_messages(), edited);

    vm->delete_sms("81");  // the stored id is the number 81
    ASSERT_EQ(loaded.count(), 2);
    ASSERT_EQ(archive_of(loaded, 1).size(), 1u);
    EXPECT_EQ(vm->get_cached_messages(), archive_of(loaded, 1));

    // Nothing to remove still restamps the archive; with no archive the
    // empty list is stored and sent.
    age_cache(4min);
    vm->delete_sms(99);
    age_cache(2min);
    EXPECT_EQ(vm->get_cached_messages().size(), 1u);
    age_cache(10min);
    vm->delete_sms(1);
    ASSERT_EQ(loaded.count(), 4);
    EXPECT_TRUE(archive_of(loaded, 3).empty());
    EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(SmsViewModelTest, DeliveryReportsWithAListAreCachedPerMessage) {
    reply_json("/sms/delivery-report", R"({"list": [{"mobile": "0912", "status": "delivered"}]})");
    std::vector<std::string> order;
    QObject::connect(vm.get(), &SmsViewModel::loading_started, [&] { order.push_back("started"); });
    QSignalSpy reports(vm.get(), &SmsViewModel::sms_loaded);
    QSignalSpy tagged_reports(vm.get(), &SmsViewModel::delivery_report_loaded);
    QObject::connect(vm.get(), &SmsViewModel::sms_loaded, [&] { order.push_back("report"); });

    for (int round = 0; round < 2; ++round) {
        vm->get_delivery_report("81");
        EXPECT_EQ(vm->workers().count("delivery_81"), 1u);
        ASSERT_TRUE(reports.wait(5000));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"started", "report", "started", "report"}));
    EXPECT_EQ(tagged_reports.count(), 2);
    EXPECT_EQ(tagged_reports[1][0].toString(), "81");
    EXPECT_EQ(tagged_reports[1][1].value<Json>(), reports[1][0].value<Json>());
    EXPECT_EQ(reports[1][0].value<Json>()["list"][0]["status"], "delivered");
    EXPECT_EQ(requests_to("/sms/delivery-report"), 1u);
    EXPECT_EQ(server.last_request().query, "sms_id=81");

    // Another message, and a reply without "list": shown, never kept.
    reply_json("/sms/delivery-report", R"({"message": "هنوز گزارشی نیست"})");
    for (int round = 0; round < 2; ++round) {
        vm->get_delivery_report(90);
        ASSERT_TRUE(reports.wait(5000));
        EXPECT_EQ(reports.takeLast()[0].value<Json>()["message"], "هنوز گزارشی نیست");
    }
    EXPECT_EQ(requests_to("/sms/delivery-report"), 3u);
    EXPECT_TRUE(vm->workers().empty());
}

TEST_F(SmsViewModelTest, FailedDeliveryReportsNameTheirCause) {
    struct Case {
        const char* what;
        HttpResponse reply;
        QString error;
    };
    const std::vector<Case> cases = {
        {"empty", HttpResponse::json(200, "{}"), "خطا در دریافت گزارش تحویل برای 81"},
        {"empty list", HttpResponse::json(200, "[]"), "خطا در دریافت گزارش تحویل برای 81"},
        {"error text", HttpResponse::json(404, R"({"message": "پیامک یافت نشد"})"), "❌ پیامک یافت نشد"},
        {"not json", not_json(), ""},
        {"time-out", time_out(), "❌ درخواست به سرور زمانبر شد. لطفاً دوباره تلاش کنید."},
        {"refused token", refused_token(), "❌ Unauthenticated."},
    };
    for (const auto& c : cases) {
        reply("/sms/delivery-report", c.reply);
        QSignalSpy errors(vm.get(), &SmsViewModel::error_occurred);
        QSignalSpy tagged(vm.get(), &SmsViewModel::delivery_report_failed);
        vm->get_delivery_report(81);
        ASSERT_TRUE(errors.wait(5000)) << c.what;
        const QString got = errors[0][0].toString();
        ASSERT_EQ(tagged.count(), 1) << c.what;
        EXPECT_EQ(tagged[0][0].toString(), "81") << c.what;
        EXPECT_EQ(tagged[0][1].toString(), got) << c.what;
        if (c.error.isEmpty()) {
            EXPECT_TRUE(got.startsWith("❌ ")) << c.what;
        } else {
            EXPECT_EQ(got, c.error) << c.what;
        }
    }
    EXPECT_FALSE(cache->load("delivery_cache_key_81", 5));
    // Without its key the handler cannot tell which message it was.
    QSignalSpy errors(vm.get(), &SmsViewModel::error_occurred);
    vm->_handle_delivery_result(nullptr);
    EXPECT_EQ(errors[0][0].toString(), "خطا در دریافت گزارش تحویل برای نامشخص");
}

TEST_F(SmsViewModelTest, AfterANewLoginTheRefusedCallIsNotAnsweredAgain) {
    reply("/sms/archive", refused_token());
    QSignalSpy errors(vm.get(), &SmsViewModel::archive_error_occurred);
    QSignalSpy loaded(vm.get(), &SmsViewModel::archive_loaded);
    vm->get_all_messages(true);
    ASSERT_TRUE(errors.wait(5000));
    EXPECT_EQ(logins(), 1);

    // The login that follows sends nothing on behalf of the call's thread.
    reply_json("/sms/archive", archive_reply);
    client->set_token("new");
    EXPECT_TRUE(client->retry_last_request().contains("error"));
    QTest::qWait(100);
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_EQ(requests_to("/sms/archive"), 1u);

    vm->get_all_messages(true);  // asked again, it is answered
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(server.last_request().header("Authorization"), "Bearer new");
}

TEST_F(SmsViewModelTest, ADiscardedViewModelWaitsForItsCalls) {
    reply("/sms/archive", time_out());
    bool heard = false;
    vm->get_all_messages(true);
    vm->search_messages("x");
    QObject::connect(vm.get(), &SmsViewModel::archive_error_occurred, [&] { heard = true; });
    vm.reset();  // blocks until the time-out has ended the call
    QTest::qWait(50);
    EXPECT_FALSE(heard);
    EXPECT_EQ(requests_to("/sms/archive"), 1u);
}

}  // namespace
}  // namespace tavirel
