#include <gtest/gtest.h>

#include <QIntValidator>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "viewmodels/charge_wallet_view_model.h"
#include "viewmodels/operator_line_view_model.h"
#include "viewmodels/web_view_model_fixture.h"

namespace tavirel {
namespace {

using json::Json;
using testing::HttpResponse;
using namespace std::chrono_literals;

constexpr const char* lines_reply = R"([
  {"name": "3000", "type": "Advertising", "line_id_by_provider": 11, "tariffs": {"toman": 120}},
  {"name": "9000", "type": "service", "line_id_by_provider": "12", "tariffs": {"toman": 95.5}}
])";

std::vector<std::string> names(const std::vector<OperatorLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.line.get<std::string>());
    return out;
}

class OperatorLineViewModelTest : public testing::WebViewModelFixture {
protected:
    OperatorLineViewModel vm{cache};
};

TEST_F(OperatorLineViewModelTest, LinesAreAskedForOnceADay) {
    reply_json("/operator/line/list", lines_reply);
    const auto lines = vm.get_all_lines();
    ASSERT_EQ(names(lines), (std::vector<std::string>{"3000", "9000"}));
    EXPECT_EQ(lines[0].description, " تعرفه 120 تومان ");
    EXPECT_EQ(names(vm.get_all_lines()), names(lines));
    age_cache(1440min);
    EXPECT_EQ(names(vm.get_all_lines()), names(lines));
    EXPECT_EQ(requests_to("/operator/line/list"), 1u);

    // An empty list is an answer too, kept for the day.
    age_cache(1min + 1s);
    reply_json("/operator/line/list", "[]");
    EXPECT_TRUE(vm.get_all_lines().empty());
    EXPECT_TRUE(vm.get_all_lines().empty());
    EXPECT_EQ(requests_to("/operator/line/list"), 2u);
}

TEST_F(OperatorLineViewModelTest, FailedCallsCacheNothing) {
    const std::vector<std::pair<const char*, HttpResponse>> failures = {
        {"error text", HttpResponse::json(500, R"({"message": "خطا"})")},
        {"object", HttpResponse::json(200, R"({"data": []})")},
        {"not json", not_json()},
        {"time-out", time_out()},
        {"refused token", refused_token()},
    };
    for (const auto& [what, response] : failures) {
        reply("/operator/line/list", response);
        const auto asked = requests_to("/operator/line/list");
        EXPECT_TRUE(vm.get_all_lines().empty()) << what;
        EXPECT_TRUE(vm.search_lines().empty()) << what;
        EXPECT_EQ(requests_to("/operator/line/list"), asked + 2) << what;
        EXPECT_FALSE(cache->load("operator_lines", 1440)) << what;
    }
    // A failed refresh leaves the stored lines serving.
    reply_json("/operator/line/list", lines_reply);
    EXPECT_TRUE(vm.update_lines_from_server());
    reply("/operator/line/list", HttpResponse::json(503, "{}"));
    EXPECT_FALSE(vm.update_lines_from_server());
    EXPECT_EQ(names(vm.get_all_lines()), (std::vector<std::string>{"3000", "9000"}));
}

TEST_F(OperatorLineViewModelTest, FiltersCompareWholeValuesTextsWithoutCase) {
    reply_json("/operator/line/list", lines_reply);
    struct Case {
        const char* what;
        OperatorLineViewModel::Filters filters;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"none", {}, {"3000", "9000"}},
        {"type in another case", {{"type", "advertising"}}, {"3000"}},
        {"part of a type", {{"type", "advert"}}, {}},
        {"text on a number field", {{"server_id", "11"}}, {}},
        {"number", {{"server_id", 11}}, {"3000"}},
        {"real price", {{"price", 95.5}}, {"9000"}},
        {"two filters", {{"type", "SERVICE"}, {"line", "9000"}}, {"9000"}},
        {"two filters, one fails", {{"type", "SERVICE"}, {"line", "3000"}}, {}},
        {"unknown field, null", {{"colour", nullptr}}, {"3000", "9000"}},
        {"unknown field, a value", {{"colour", "red"}}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(names(vm.search_lines(c.filters)), c.kept) << c.what;
    EXPECT_EQ(vm.get_line_by_id("12")->line, "9000");
    EXPECT_FALSE(vm.get_line_by_id(12));
    EXPECT_EQ(requests_to("/operator/line/list"), 1u);
}

TEST_F(OperatorLineViewModelTest, AWindowGetsTheLinesInTheBackground) {
    reply_json("/operator/line/list", lines_reply);
    QSignalSpy loaded(&vm, &OperatorLineViewModel::lines_loaded);
    QSignalSpy started(&vm, &OperatorLineViewModel::loading_started);
    vm.get_all_lines_async();
    EXPECT_EQ(loaded.count(), 0);
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(names(loaded[0][0].value<std::vector<OperatorLine>>()),
              (std::vector<std::string>{"3000", "9000"}));

    // Failed calls, and a stored list that cannot be read, give no lines.
    age_cache(1441min);
    for (HttpResponse failure : {time_out(), refused_token(), not_json(), HttpResponse::json(200, "[1]")}) {
        reply("/operator/line/list", failure);
        vm.get_all_lines_async();
        ASSERT_TRUE(loaded.wait(5000));
        EXPECT_TRUE(loaded.takeLast()[0].value<std::vector<OperatorLine>>().empty());
        cache->clear("operator_lines");
    }
}

TEST(ChargeWalletViewModel, AmountsFromTheMinimumUpAreValid) {
    ChargeWalletViewModel vm;
    struct Case {
        const char* text;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"199999", false},  {"200000", true},    {"10000001", true},  {"99999999999999999999999", true},
        {"", false},        {"  ", false},       {"abc", false},      {"200,000", false},
        {"200٬000", false}, {"200000.0", false}, {"-300000", false},  {"+", false},
        {" 250000 ", true}, {"+250000", true},   {"۲۰۰۰۰۰", true},    {"٢٥٠٠٠٠", true},
        {"۱۹۹۹۹۹", false},  {"2e5", false},      {"--200000", false}, {"0000200000", true},
    };
    for (const auto& c : cases) EXPECT_EQ(vm.is_valid_amount(QString::fromUtf8(c.text)), c.valid) << c.text;

    auto validator = vm.only_int_validator();
    EXPECT_EQ(validator->parent(), nullptr);
    // As final values: the two ends are taken, one toman past either is not.
    for (auto [text, taken] : std::vector<std::pair<QString, bool>>{
             {"200000", true}, {"10000000", true}, {"199999", false}, {"10000001", false}}) {
        int pos = 0;
        EXPECT_EQ(validator->validate(text, pos) == QValidator::Acceptable, taken) << text.toStdString();
    }
}

class ChargeWalletCallsTest : public testing::WebViewModelFixture {};

TEST_F(ChargeWalletCallsTest, RepliesComeBackUnchanged) {
    ChargeWalletViewModel vm;
    reply_json("/operator/line/test-tariff", R"([{"name": "3000", "tariffs": {"toman": 110}}])");
    reply_json("/wallet/deposit", R"({"action": "https://pay.example/abc"})");
    EXPECT_EQ(vm.fetch_tariffs(300000), Json::parse(R"([{"name": "3000", "tariffs": {"toman": 110}}])"));
    EXPECT_EQ(server.last_request().query, "test_amount=300000");
    EXPECT_EQ(vm.charge_request(300000, std::nullopt, "12/3"),
              Json::parse(R"({"action": "https://pay.example/abc"})"));
    EXPECT_EQ(server.last_request().query, "amount=300000&next_action=&school_code=12%2F3");

    reply("/wallet/deposit", time_out());
    EXPECT_EQ(vm.charge_request(300000),
              (Json{{"error", "درخواست به سرور زمانبر شد. لطفاً دوباره تلاش کنید."}}));
    reply("/operator/line/test-tariff", refused_token());
    EXPECT_EQ(vm.fetch_tariffs(300000)["status_code"], 401);
    EXPECT_EQ(logins(), 1);
}

TEST_F(ChargeWalletCallsTest, TheFormCanAskInTheBackground) {
    ChargeWalletViewModel vm;
    reply_json("/operator/line/test-tariff", R"([{"name": "3000", "tariffs": {"toman": 110}}])");
    reply_json("/wallet/deposit", R"({"message": "حساب تأیید نشده است"})");
    QSignalSpy tariffs(&vm, &ChargeWalletViewModel::tariffs_loaded);
    QSignalSpy charged(&vm, &ChargeWalletViewModel::charge_answered);
    vm.fetch_tariffs_async(250000);
    vm.charge_request_async(250000, "sms", "99");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tariffs.count() == 1 && charged.count() == 1; }, 5000));
    EXPECT_EQ(tariffs[0][0].value<Json>()[0]["tariffs"]["toman"], 110);
    EXPECT_EQ(charged[0][0].value<Json>()["message"], "حساب تأیید نشده است");

    reply("/wallet/deposit", not_json());
    vm.charge_request_async(250000);
    ASSERT_TRUE(charged.wait(5000));
    EXPECT_TRUE(charged[1][0].value<Json>()["error"].is_string());
}

}  // namespace
}  // namespace tavirel
