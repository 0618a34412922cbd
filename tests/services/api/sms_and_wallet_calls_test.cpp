/*
 * Pins the HTTP request that each SMS, birthday and wallet call sends: its method, target, body
 * and headers. A table pairs a callable with the request expected of it; the loop runs the
 * callable against the fixture's server, which gives one fixed answer to all, and then reads back
 * the request the server recorded. The record is cleared before each call, so a case is judged by
 * its own request alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "services/api/api_test_support.h"
#include "services/api/sms/birthday_auto_api.h"
#include "services/api/sms/operator_line_tariff_test_api.h"
#include "services/api/sms/sms_archive_api.h"
#include "services/api/sms/sms_delivery_report_api.h"
#include "services/api/sms/sms_operator_line_list_api.h"
#include "services/api/sms/sms_pattern_list_api.h"
#include "services/api/sms/sms_send_api.h"
#include "services/api/transaction/charge_wallet_api.h"
#include "services/api/transaction/transactions_list_api.h"

namespace tavirel {
namespace {

using json::Json;

// Adds nothing to its base, which supplies `server`; it gives these tests a suite name of their
// own.
class SmsAndWalletCallsTest : public testing::WebClientTest {};

TEST_F(SmsAndWalletCallsTest, EachCallSendsItsRequest) {
    // `call` is run only in the loop, so building the table sends nothing; `what` names the case
    // in a failure.
    struct Case {
        const char* what;
        std::function<Json()> call;
        std::string method;
        std::string target;
        std::string body;
        std::string content_type;
    };
    // Bodies are compared as text, so the order of these keys matters: the body of "birthday on"
    // repeats it.
    Json students = Json::array(
        {Json{{"name", "سارا"}, {"last_name", "احمدی"}, {"birthday", "1390/01/02"}, {"mobile", "0912"}}});
    const std::string json_type = "application/json";
    // Arguments of some POST calls travel in the query with an empty body, and an argument left
    // out keeps its key there: charge_wallet_api(200000) sends next_action and school_code with no
    // value. The code in the birthday status path is percent-encoded, so a slash, "?" or "#"
    // inside it stays part of the one path segment.
    const std::vector<Case> cases = {
        {"send_sms free text",
         [] {
             // Values given as nullopt or nullptr are sent as null, not dropped, and so are the
             // pattern fields this call leaves out.
             return send_sms("3000", "سلام", std::vector<std::string>{"0912", "0935"}, "normal", std::nullopt,
                             std::nullopt, nullptr, "normal");
         },
         "POST", "/api/sms/send",
         R"({"operatorLine":"3000","message":"سلام","numbers":["0912","0935"],"recipientType":"normal","startIndex":null,"endIndex":null,"directoryId":null,"smsType":"normal","pattern_code":null,"pattern_variables":null,"sendFromApp":"Tavirel_windows"})",
         json_type},
        {"send_sms pattern, no numbers",
         [] {
             // An empty list goes out as [], just as in the next case, which passes no numbers;
             // the last argument replaces the default sendFromApp.
             return send_sms("3000", "متن", std::vector<std::string>{}, "normal", std::nullopt, std::nullopt,
                             nullptr, "pattern", "p1", Json{{"name", "علی"}}, "other_app");
         },
         "POST", "/api/sms/send",
         R"({"operatorLine":"3000","message":"متن","numbers":[],"recipientType":"normal","startIndex":null,"endIndex":null,"directoryId":null,"smsType":"pattern","pattern_code":"p1","pattern_variables":{"name":"علی"},"sendFromApp":"other_app"})",
         json_type},
        {"send_sms least", [] { return send_sms("3000", "x"); }, "POST", "/api/sms/send",
         R"({"operatorLine":"3000","message":"x","numbers":[],"recipientType":null,"startIndex":null,"endIndex":null,"directoryId":null,"smsType":null,"pattern_code":null,"pattern_variables":null,"sendFromApp":"Tavirel_windows"})",
         json_type},
        {"archive", [] { return load_sms_archive_api(); }, "POST", "/api/sms/archive", "", json_type},
        {"delivery report", [] { return delivery_report_api(81); }, "POST",
         "/api/sms/delivery-report?sms_id=81", "", json_type},
        {"patterns", [] { return load_sms_pattern_list_api(); }, "POST", "/api/sms/patterns", "", json_type},
        {"lines", [] { return load_operator_line_list(); }, "POST", "/api/operator/line/list", "", json_type},
        {"tariff", [] { return tariff_test(50000); }, "POST",
         "/api/operator/line/test-tariff?test_amount=50000", "", json_type},
        {"birthday status", [] { return load_birthday_status_api("12345"); }, "GET",
         "/api/sms/birthday/status/12345", "", json_type},
        {"birthday status, empty code", [] { return load_birthday_status_api(""); }, "GET",
         "/api/sms/birthday/status/", "", json_type},
        {"birthday status, hostile code", [] { return load_birthday_status_api("a/../b?c=1#d e"); }, "GET",
         "/api/sms/birthday/status/a%2F..%2Fb%3Fc%3D1%23d%20e", "", json_type},
        {"birthday on", [=] { return enable_birthday_api("bd1", 9, "12345", students); }, "POST",
         "/api/sms/birthday/enable",
         R"({"pattern_code":"bd1","hour":9,"school_code":"12345","students":[{"name":"سارا","last_name":"احمدی","birthday":"1390/01/02","mobile":"0912"}]})",
         json_type},
        {"birthday off", [] { return disable_birthday_api("12345"); }, "POST",
         "/api/sms/birthday/disable/12345", "", json_type},
        {"charge, amount only", [] { return charge_wallet_api(200000); }, "POST",
         "/api/wallet/deposit?amount=200000&next_action=&school_code=", "", json_type},
        {"charge", [] { return charge_wallet_api(200000, std::nullopt, "12345"); }, "POST",
         "/api/wallet/deposit?amount=200000&next_action=&school_code=12345", "", json_type},
        {"transactions", [] { return transactions_list_api(); }, "POST", "/api/wallet/transactions",
         "page=1&per_page=15", "application/x-www-form-urlencoded"},
        {"transactions page 2", [] { return transactions_list_api(2, 30); }, "POST",
         "/api/wallet/transactions", "page=2&per_page=30", "application/x-www-form-urlencoded"},
    };
    server.respond_always(testing::HttpResponse::json(200, R"([{"name":"3000","tariffs":{"toman":120}}])"));
    for (const auto& c : cases) {
        server.clear_requests();
        EXPECT_EQ(c.call(), Json::parse(R"([{"name":"3000","tariffs":{"toman":120}}])")) << c.what;
        // Fatal, since last_request() below needs a request to read; it also catches a call that
        // sends twice.
        ASSERT_EQ(server.request_count(), 1u) << c.what;
        auto r = server.last_request();
        EXPECT_EQ(r.method.toStdString(), c.method) << c.what;
        EXPECT_EQ(r.target.toStdString(), c.target) << c.what;
        EXPECT_EQ(r.body.toStdString(), c.body) << c.what;
        // size() counts bytes, not letters: the four letters of "سلام" count as 8 in UTF-8. A POST
        // with an empty body must still state a length of 0.
        if (c.method == "POST") {
            EXPECT_EQ(r.header("Content-Length").toStdString(), std::to_string(c.body.size())) << c.what;
        }
        EXPECT_EQ(r.header("Content-Type").toStdString(), c.content_type) << c.what;
    }
}

}  // namespace
}  // namespace tavirel
