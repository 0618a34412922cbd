#include <gtest/gtest.h>

#include <QSignalSpy>
#include <string>
#include <vector>

#include "config/settings.h"
#include "support/scoped_env.h"
#include "viewmodels/sms_view_model.h"
#include "viewmodels/web_view_model_fixture.h"

namespace tavirel {
namespace {

using json::Json;
using testing::HttpResponse;
using namespace std::chrono_literals;

TEST(SmsReplyAnalysis, EveryReplyBecomesOneOfFiveResults) {
    struct Case {
        const char* reply;
        bool success;
        const char* status;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"null", false, "error", "❌ پاسخ نامعتبری از سرور دریافت شد."},
        {"{}", false, "error", "❌ پاسخ نامعتبری از سرور دریافت شد."},
        {R"([{"status": "success"}])", false, "error", "❌ پاسخ نامعتبری از سرور دریافت شد."},
        {R"("success")", false, "error", "❌ پاسخ نامعتبری از سرور دریافت شد."},
        {R"({"status": "success"})", true, "success", "✅ ارسال با موفقیت انجام شد."},
        {R"({"status": "success", "message": "ارسال شد", "error": "x"})", true, "success", "✅ ارسال شد"},
        {R"({"status": "partial_success"})", false, "partial_success",
         "⚠️ برخی پیامک\u200cها ارسال نشدند."},
        {R"({"status": "partial_success", "message": "۳ از ۵"})", false, "partial_success",
         "⚠️ ۳ از ۵"},
        {R"({"status": "error", "http_status": 402, "message": "اعتبار کافی نیست"})", false, "billing_error",
         "💳 اعتبار کافی نیست"},
        {R"({"status": "error", "http_status": 402})", false, "billing_error", "💳 خطا در ارسال."},
        {R"({"status": "error", "http_status": "402", "message": "M"})", false, "error", "⚠️ M"},
        {R"({"status": "fail"})", false, "fail", "❌ ارسال پیامک ناموفق بود."},
        {R"({"status": "fail", "message": "خط مسدود است"})", false, "fail", "❌ خط مسدود است"},
        {R"({"status": "error", "error": "E"})", false, "fail", "❌ ارسال پیامک ناموفق بود."},
        {R"({"status": "error", "error": ""})", false, "error",
         "⚠️ خطای ناشناخته رخ داد."},
        {R"({"status": "error", "error": 0, "message": "M"})", false, "error", "⚠️ M"},
        {R"({"status": "error"})", false, "error", "⚠️ خطای ناشناخته رخ داد."},
        {R"({"status": "error", "error": [], "message": null})", false, "error",
         "⚠️ خطای ناشناخته رخ داد."},
        // The web client's own failures: a time-out, an error status.
        {R"({"error": "درخواست به سرور زمانبر شد."})", false, "fail", "❌ ارسال پیامک ناموفق بود."},
        {R"({"status": "error", "message": "Unauthenticated.", "status_code": 401, "error": "Unauthenticated."})",
         false, "fail", "❌ Unauthenticated."},
        {R"({"status": "queued", "message": "در صف"})", true, "success", "ℹ️ در صف"},
        {R"({"message": 12})", true, "success", "ℹ️ 12"},
        {R"({"status": "queued"})", false, "error", "❌ پاسخ قابل\u200cتحلیل نیست."},
        {R"({"status": "SUCCESS"})", false, "error", "❌ پاسخ قابل\u200cتحلیل نیست."},
    };
    for (const auto& c : cases) {
        const Json got = SmsViewModel::analyze_sms_response(Json::parse(c.reply));
        const Json want = Json{{"success", c.success}, {"status", c.status}, {"message", c.message}};
        EXPECT_EQ(got, want) << c.reply;
        EXPECT_EQ(got.begin().key(), "success") << c.reply;
    }
}

class SmsSendingTest : public testing::WebViewModelFixture {
protected:
    void TearDown() override { vm.reset(); }

    Json last_body() const { return Json::parse(server.last_request().body.toStdString()); }

    std::unique_ptr<SmsViewModel> vm = std::make_unique<SmsViewModel>(cache);
};

TEST_F(SmsSendingTest, MissingPartsAreRefusedWithoutACall) {
    struct Case {
        const char* what;
        std::vector<std::string> numbers;
        std::string line, text, type;
        Json variables;
        QString error;
    };
    const QString required = QStringLiteral("شماره گیرنده، پیام و خط الزامی هستند.");
    const QString no_pattern = QStringLiteral("کد الگو یا متغیرهای آن ارسال نشده\u200cاند.");
    const std::vector<Case> cases = {
        {"no numbers", {}, "3000", "سلام", "normal", nullptr, required},
        {"no line", {"0912"}, "", "سلام", "normal", nullptr, required},
        {"no text", {"0912"}, "3000", "", "pattern", Json{{"name", "x"}}, required},
        {"pattern without its variables mapping", {"0912"}, "3000", "سلام", "pattern", nullptr, no_pattern},
    };
    for (const auto& c : cases) {
        std::vector<std::string> order;
        QObject::connect(vm.get(), &SmsViewModel::loading_started, [&] { order.push_back("started"); });
        QSignalSpy errors(vm.get(), &SmsViewModel::error_occurred);
        QSignalSpy pattern_errors(vm.get(), &SmsViewModel::pattern_error_occurred);
        QObject::connect(vm.get(), &SmsViewModel::error_occurred, [&] { order.push_back("error"); });
        QObject::connect(vm.get(), &SmsViewModel::pattern_error_occurred, [&] { order.push_back("error"); });
        vm->send_sms_async(c.numbers, c.line, c.text, "normal", c.type, "tavirel_widnows", "p1", c.variables);
        QSignalSpy& spy = c.type == "pattern" ? pattern_errors : errors;
        ASSERT_TRUE(spy.wait(5000)) << c.what;
        EXPECT_EQ(spy[0][0].toString(), c.error) << c.what;
        EXPECT_EQ(order, (std::vector<std::string>{"started", "error"})) << c.what;
        vm->disconnect();
    }
    EXPECT_EQ(server.request_count(), 0u);
    EXPECT_TRUE(vm->workers().empty());
}

TEST_F(SmsSendingTest, AFreeTextSendCarriesNoPatternAndReportsTheReply) {
    reply_json("/sms/send", R"({"status": "success"})");
    QSignalSpy sent(vm.get(), &SmsViewModel::sms_sent);
    vm->send_sms_async({"0912", "0935"}, "3000", "سلام", "normal", "normal", "tavirel_widnows", "p1",
                       Json{{"name", "x"}});
    ASSERT_EQ(vm->workers().size(), 1u);
    EXPECT_EQ(vm->workers().begin()->first.rfind("send_", 0), 0u);
    ASSERT_TRUE(sent.wait(5000));
    EXPECT_EQ(sent[0][0].value<Json>(),
              (Json{{"success", true}, {"status", "success"}, {"message", "✅ ارسال با موفقیت انجام شد."}}));
    EXPECT_EQ(
        last_body().dump(),
        R"({"operatorLine":"3000","message":"سلام","numbers":["0912","0935"],"recipientType":"normal",)"
        R"("startIndex":null,"endIndex":null,"directoryId":null,"smsType":"normal","pattern_code":null,)"
        R"("pattern_variables":null,"sendFromApp":"tavirel_widnows"})");
    EXPECT_TRUE(vm->workers().empty());
}

TEST_F(SmsSendingTest, FailedSendsReachTheErrorSignalOfTheirKind) {
    struct Case {
        const char* what;
        HttpResponse reply;
        QString error;
    };
    const std::vector<Case> cases = {
        {"billing",
         HttpResponse::json(200, R"({"status": "error", "http_status": 402, "message": "اعتبار کم است"})"),
         "💳 اعتبار کم است"},
        {"error text", HttpResponse::json(422, R"({"message": "شماره نامعتبر است"})"), "❌ شماره نامعتبر است"},
        {"not json", not_json(), "❌ ارسال پیامک ناموفق بود."},
        {"time-out", time_out(), "❌ ارسال پیامک ناموفق بود."},
        {"refused token", refused_token(), "❌ Unauthenticated."},
    };
    for (const auto& c : cases) {
        reply("/sms/send", c.reply);
        QSignalSpy errors(vm.get(), &SmsViewModel::error_occurred);
        QSignalSpy pattern_errors(vm.get(), &SmsViewModel::pattern_error_occurred);
        vm->send_sms_async({"0912"}, "3000", "سلام");
        vm->send_pattern_sms_async("p1", "متن", {"0912"}, Json{{"name", "علی"}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return errors.count() == 1 && pattern_errors.count() == 1; }, 5000))
            << c.what;
        EXPECT_EQ(errors[0][0].toString(), c.error) << c.what;
        EXPECT_EQ(pattern_errors[0][0].toString(), c.error) << c.what;
    }
}

TEST_F(SmsSendingTest, APatternSendGoesFromTheDefaultLine) {
    testing::ScopedEnv line("TAVIREL_DEFAULT_SMS_LINE", "98100200");
    reply_json("/sms/send", R"({"status": "success", "message": "ارسال شد"})");
    QSignalSpy sent(vm.get(), &SmsViewModel::pattern_send_success);
    QSignalSpy free_text(vm.get(), &SmsViewModel::sms_sent);
    vm->send_pattern_sms_async("p1", "متن", {"0912"}, Json{{"name", "علی"}});
    ASSERT_TRUE(sent.wait(5000));
    EXPECT_EQ(sent[0][0].value<Json>()["message"], "✅ ارسال شد");
    EXPECT_EQ(free_text.count(), 0);
    EXPECT_EQ(
        last_body().dump(),
        R"({"operatorLine":"98100200","message":"متن","numbers":["0912"],"recipientType":"normal",)"
        R"("startIndex":null,"endIndex":null,"directoryId":null,"smsType":"pattern","pattern_code":"p1",)"
        R"("pattern_variables":{"name":"علی"},"sendFromApp":"tavirel_widnows"})");
}

TEST_F(SmsSendingTest, NumbersLeaveInLatinDigits) {
    reply_json("/sms/send", R"({"status": "success"})");
    QSignalSpy sent(vm.get(), &SmsViewModel::sms_sent);
    vm->send_sms_async({"۰۹۱۲۱۲۳۴۵۶۷", "٠٩٣٥١٢٣٤٥٦٧", "09131234567"}, "3000", "سلام");
    ASSERT_TRUE(sent.wait(5000));
    EXPECT_EQ(last_body()["numbers"], (Json{"09121234567", "09351234567", "09131234567"}));
}

TEST_F(SmsSendingTest, APatternWithoutVariablesIsSentWithAnEmptyMapping) {
    reply_json("/sms/send", R"({"status": "success", "message": "ارسال شد"})");
    QSignalSpy sent(vm.get(), &SmsViewModel::pattern_send_success);
    vm->send_pattern_sms_async("p2", "جلسه اولیا فردا است", {"09121234567"}, Json::object());
    ASSERT_TRUE(sent.wait(5000));
    EXPECT_EQ(last_body()["pattern_code"], "p2");
    EXPECT_EQ(last_body()["pattern_variables"], Json::object());
}

constexpr const char* patterns_reply = R"([
  {"pattern_code": "bd", "pattern_text": "تولدت مبارک %name%", "description": "تولد", "tag": "تولد",
   "variables": [{"key": "name", "label": "نام", "max_len": 15}]},
  {"pattern_code": "ab", "pattern_text": "غیبت", "description": "غیبت", "tag": "غیاب", "variables": []}
])";

TEST_F(SmsSendingTest, PatternsAreKeptForThirtyDays) {
    reply_json("/sms/patterns", patterns_reply);
    QSignalSpy loaded(vm.get(), &SmsViewModel::patterns_loaded);
    QSignalSpy started(vm.get(), &SmsViewModel::patterns_loading_started);
    vm->get_pattern_list();
    ASSERT_TRUE(loaded.wait(5000));
    const auto first = loaded[0][0].value<std::vector<SmsPattern>>();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].variables.at(0).max_len, 15);
    EXPECT_EQ(vm->patterns(), first);
    EXPECT_EQ(cache->load("pattern_list_cache_key", 1)->at(0)["variables"][0]["label"], "نام");

    age_cache(43200min);
    vm->get_pattern_list();
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(loaded[1][0].value<std::vector<SmsPattern>>(), first);
    EXPECT_EQ(requests_to("/sms/patterns"), 1u);

    vm->get_pattern_list(true);
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(requests_to("/sms/patterns"), 2u);
    age_cache(43200min + 1min);
    vm->get_pattern_list();
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(requests_to("/sms/patterns"), 3u);
    EXPECT_EQ(started.count(), 4);
}

TEST_F(SmsSendingTest, NoPatternsIsAnErrorAndFailuresSayWhy) {
    struct Case {
        const char* what;
        HttpResponse reply;
        QString error;
    };
    const std::vector<Case> cases = {
        {"empty list", HttpResponse::json(200, "[]"), "خطا در دریافت الگوها"},
        {"object", HttpResponse::json(200, R"({"data": []})"), ""},
        {"item not an object", HttpResponse::json(200, "[1]"), ""},
        {"error text", HttpResponse::json(500, R"({"message": "خطای داخلی"})"), "❌ خطای داخلی"},
        {"not json", not_json(), ""},
        {"time-out", time_out(), "❌ درخواست به سرور زمانبر شد. لطفاً دوباره تلاش کنید."},
    };
    reply_json("/sms/patterns", patterns_reply);
    QSignalSpy loaded(vm.get(), &SmsViewModel::patterns_loaded);
    vm->get_pattern_list();
    ASSERT_TRUE(loaded.wait(5000));
    for (const auto& c : cases) {
        reply("/sms/patterns", c.reply);
        QSignalSpy errors(vm.get(), &SmsViewModel::patterns_error);
        vm->get_pattern_list(true);
        ASSERT_TRUE(errors.wait(5000)) << c.what;
        if (c.error.isEmpty()) {
            EXPECT_TRUE(errors[0][0].toString().startsWith("❌ ")) << c.what;
        } else {
            EXPECT_EQ(errors[0][0].toString(), c.error) << c.what;
        }
        EXPECT_EQ(vm->patterns().size(), 2u) << c.what;  // the last list stays
    }
    // The empty list was stored and counts as missing: the next call asks.
    reply("/sms/patterns", HttpResponse::json(200, "[]"));
    QSignalSpy errors(vm.get(), &SmsViewModel::patterns_error);
    const auto asked = requests_to("/sms/patterns");
    vm->get_pattern_list();
    ASSERT_TRUE(errors.wait(5000));
    EXPECT_EQ(requests_to("/sms/patterns"), asked + 1);
    EXPECT_EQ(cache->load("pattern_list_cache_key", 1), Json::array());
}

}  // namespace
}  // namespace tavirel
