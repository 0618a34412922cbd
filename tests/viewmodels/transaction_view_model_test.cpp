#include "viewmodels/transaction_view_model.h"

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

constexpr const char* page_reply = R"({"data": [
  {"id": 7, "type": "deposit", "status": "completed", "amount": 150000, "explanation": "Top-up", "created_at": "2024-05-01T10:00:00", "extra": 1},
  {"id": 8, "type": "sms", "status": "pending", "amount": 0, "explanation": "ارسال پیامک تولد", "created_at": "2024-05-02T11:30:00"}
], "meta": {"page": 1}})";

std::vector<std::string> ids(const QSignalSpy& spy, qsizetype i) {
    std::vector<std::string> out;
    for (const auto& t : spy[i][0].value<std::vector<Transaction>>()) out.push_back(json_text(t.id));
    return out;
}

class TransactionViewModelTest : public testing::WebViewModelFixture {
protected:
    void TearDown() override { vm.reset(); }
    void idle() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->is_fetching; }, 5000));
    }
    std::unique_ptr<TransactionViewModel> vm = std::make_unique<TransactionViewModel>(cache);
};

TEST_F(TransactionViewModelTest, APageIsFetchedThenServedForTwoMinutes) {
    reply_json("/wallet/transactions", page_reply);
    std::vector<std::string> order;
    QObject::connect(vm.get(), &TransactionViewModel::on_loading_started,
                     [&] { order.push_back("started"); });
    QObject::connect(vm.get(), &TransactionViewModel::on_list_loaded, [&] { order.push_back("list"); });
    QSignalSpy lists(vm.get(), &TransactionViewModel::on_list_loaded);

    vm->get_transactions_page(3, 20);
    EXPECT_TRUE(vm->is_fetching);
    ASSERT_TRUE(lists.wait(5000));
    idle();
    EXPECT_EQ(order, (std::vector<std::string>{"started", "list"}));
    EXPECT_EQ(server.last_request().body, "page=3&per_page=20");
    const auto got = lists[0][0].value<std::vector<Transaction>>();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (Transaction{7, "deposit", "completed", 150000, "Top-up", "2024-05-01T10:00:00"}));
    EXPECT_EQ(cache->load("transactions_page_3", 2)->at(0)["extra"], 1);  // stored as received

    // Another page size changes nothing; exactly two minutes is still fresh.
    age_cache(2min);
    vm->get_transactions_page(3, 50);
    EXPECT_EQ(lists.count(), 2);
    EXPECT_EQ(order.size(), 3u);
    age_cache(1s);
    vm->get_transactions_page(3, 50);
    ASSERT_TRUE(lists.wait(5000));
    EXPECT_EQ(requests_to("/wallet/transactions"), 2u);
    // A page fetch leaves the default list alone.
    EXPECT_FALSE(cache->load("transactions", 2));
}

TEST_F(TransactionViewModelTest, AStoredEmptyListIsNoAnswer) {
    reply_json("/wallet/transactions", R"({"data": []})");
    QSignalSpy lists(vm.get(), &TransactionViewModel::on_list_loaded);
    for (int round = 1; round <= 2; ++round) {
        vm->get_all_transactions();
        ASSERT_TRUE(lists.wait(5000));
        idle();
        EXPECT_TRUE(ids(lists, round - 1).empty());
    }
    EXPECT_EQ(requests_to("/wallet/transactions"), 2u);
    EXPECT_EQ(server.last_request().body, "page=1&per_page=15");
}

TEST_F(TransactionViewModelTest, WhileAFetchRunsOnlyTheCacheAnswers) {
    cache->save("transactions_page_2", Json::parse(R"([{"id": 5}])"));
    reply_json("/wallet/transactions", page_reply);
    QSignalSpy lists(vm.get(), &TransactionViewModel::on_list_loaded);
    QSignalSpy started(vm.get(), &TransactionViewModel::on_loading_started);
    QSignalSpy errors(vm.get(), &TransactionViewModel::on_error);
    vm->get_transactions_page(1);
    vm->get_all_transactions();    // dropped
    vm->search_transactions("x");  // dropped
    vm->get_transactions_page(4);  // dropped
    vm->get_transactions_page(2);  // from the cache, at once
    ASSERT_EQ(lists.count(), 1);
    EXPECT_EQ(ids(lists, 0), (std::vector<std::string>{"5"}));
    ASSERT_TRUE(lists.wait(5000));
    idle();
    QTest::qWait(50);
    EXPECT_EQ(lists.count(), 2);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(requests_to("/wallet/transactions"), 1u);
}

TEST_F(TransactionViewModelTest, FailuresReportOnceAndStoreNothing) {
    struct Case {
        const char* what;
        HttpResponse reply;
        QString page, all, search;  // empty: the reply's own error text
    };
    const QString page_msg = QStringLiteral("دریافت داده\u200cی صفحه ناموفق بود.");
    const QString all_msg = QStringLiteral("دریافت تمام داده\u200cها ناموفق بود.");
    const QString search_msg = QStringLiteral("جستجو ناموفق بود.");
    const std::vector<Case> cases = {
        {"data is an object", HttpResponse::json(200, R"({"data": {"id": 1}})"), page_msg, all_msg,
         search_msg},
        {"bare list", HttpResponse::json(200, R"([{"id": 1}])"), page_msg, all_msg, search_msg},
        {"error reply", HttpResponse::json(200, R"({"error": "کیف پول یافت نشد"})"), "کیف پول یافت نشد",
         "کیف پول یافت نشد", "کیف پول یافت نشد"},
        {"error text", HttpResponse::json(500, R"({"message": "خطای داخلی"})"), "خطای داخلی", "خطای داخلی",
         "خطای داخلی"},
        {"time-out", time_out(), "درخواست به سرور زمانبر شد. لطفاً دوباره تلاش کنید.",
         "درخواست به سرور زمانبر شد. لطفاً دوباره تلاش کنید.",
         "درخواست به سرور زمانبر شد. لطفاً دوباره تلاش کنید."},
        {"refused token", refused_token(), "Unauthenticated.", "Unauthenticated.", "Unauthenticated."},
        {"not json", not_json(), "", "", ""},
        // Said in Persian, not in the words of the code that found it.
        {"item not an object", HttpResponse::json(200, R"({"data": [1]})"), reply::malformed_reply,
         reply::malformed_reply, reply::malformed_reply},
    };
    for (const auto& c : cases) {
        reply("/wallet/transactions", c.reply);
        const std::vector<std::pair<std::function<void()>, QString>> calls = {
            {[&] { vm->get_transactions_page(2); }, c.page},
            {[&] { vm->get_all_transactions(); }, c.all},
            {[&] { vm->search_transactions("x"); }, c.search},
        };
        for (const auto& [call, message] : calls) {
            QSignalSpy errors(vm.get(), &TransactionViewModel::on_error);
            QSignalSpy lists(vm.get(), &TransactionViewModel::on_list_loaded);
            call();
            ASSERT_TRUE(errors.wait(5000)) << c.what;
            idle();
            EXPECT_EQ(errors.count(), 1) << c.what;
            EXPECT_EQ(lists.count(), 0) << c.what;
            if (message.isEmpty())
                EXPECT_FALSE(errors[0][0].toString().isEmpty()) << c.what;
            else
                EXPECT_EQ(errors[0][0].toString(), message) << c.what;
        }
    }
    EXPECT_FALSE(cache->load("transactions", 2));
    EXPECT_FALSE(cache->load("transactions_page_2", 2));
}

TEST_F(TransactionViewModelTest, SearchFiltersTheDefaultList) {
    reply_json("/wallet/transactions", page_reply);
    QSignalSpy lists(vm.get(), &TransactionViewModel::on_list_loaded);
    vm->search_transactions("  TOP  ");  // fetches and stores the default list
    ASSERT_TRUE(lists.wait(5000));
    idle();
    EXPECT_EQ(ids(lists, 0), (std::vector<std::string>{"7"}));
    vm->get_all_transactions();
    EXPECT_EQ(ids(lists, 1), (std::vector<std::string>{"7", "8"}));  // from what the search stored

    struct Case {
        QString query;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"", {"7", "8"}},      {"   ", {"7", "8"}}, {"DEPOSIT", {"7"}}, {"150000", {"7"}},
        {"0", {"7", "8"}},     {"8", {"8"}},        {"تولد", {"8"}},    {"۱۵۰۰۰۰", {}},
        {"2024-05-02", {"8"}}, {"واریز", {}},       {"150,000", {}},    {"pending", {"8"}},
    };
    for (const auto& c : cases) {
        vm->search_transactions(c.query);
        EXPECT_EQ(ids(lists, lists.count() - 1), c.ids) << c.query.toStdString();
    }
    EXPECT_EQ(requests_to("/wallet/transactions"), 1u);

    // The zero amount is no match for "0"; only the dates and ids are.
    const std::vector<Transaction> zero = {{1, "sms", "done", 0, "x", "y"}, {2, "sms", "done", 5, "x", "y"}};
    EXPECT_TRUE(TransactionViewModel::matches(zero, "0").empty());
    EXPECT_EQ(TransactionViewModel::matches(zero, "").size(), 2u);
}

TEST_F(TransactionViewModelTest, ADiscardedViewModelEndsItsCallFirst) {
    reply("/wallet/transactions", time_out());
    vm->get_all_transactions();
    EXPECT_TRUE(vm->is_fetching);
    // Ends the call and its thread before it goes; a thread destroyed while
    // running would end the process.
    vm.reset();
}

}  // namespace
}  // namespace tavirel
