#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "services/api/api_test_support.h"
#include "services/api/app_look_reset_api.h"
#include "services/api/app_version.h"
#include "services/api/login_api.h"
#include "services/api/school_api.h"
#include "services/api/sms/birthday_auto_api.h"
#include "services/api/sms/operator_line_tariff_test_api.h"
#include "services/api/sms/sms_archive_api.h"
#include "services/api/sms/sms_delivery_report_api.h"
#include "services/api/sms/sms_operator_line_list_api.h"
#include "services/api/sms/sms_pattern_list_api.h"
#include "services/api/sms/sms_send_api.h"
#include "services/api/talks_api.h"
#include "services/api/transaction/charge_wallet_api.h"
#include "services/api/transaction/transactions_list_api.h"
#include "services/api/tutorials_api.h"
#include "services/api/user_profile_api.h"
#include "services/api/verify_identity_api.h"

namespace tavirel {
namespace {

using json::Json;
using testing::HttpResponse;

struct Call {
    const char* name;
    std::function<Json()> run;
    bool multipart = false;
};

// Every call function of the web service.
std::vector<Call> every_call(const std::string& picture) {
    School s;
    s.stage_id = 2;
    s.name = "مدرسه";
    s.code = "99";
    s.admin_mobile = "0912";
    return {
        {"login_api", [=] { return login_api(s); }},
        {"verify_otp_api", [=] { return verify_otp_api(s, "1"); }},
        {"user_profile_api", [] { return user_profile_api(); }},
        {"verify_identity_api", [=] { return verify_identity_api(picture, "n", "a", "c"); }, true},
        {"load_tutorials_api", [] { return load_tutorials_api(); }},
        {"check_app_version", [] { return check_app_version(); }},
        {"look_reset_api", [=] { return look_reset_api(s); }},
        {"verify_look_reset_otp_api", [=] { return verify_look_reset_otp_api(s, "1"); }},
        {"talk_list", [] { return talk_list(); }},
        {"talk_send", [] { return talk_send("x"); }},
        {"send_school_info", [=] { return send_school_info(s); }},
        {"send_sms", [] { return send_sms("3000", "x"); }},
        {"load_sms_archive_api", [] { return load_sms_archive_api(); }},
        {"delivery_report_api", [] { return delivery_report_api("7"); }},
        {"load_sms_pattern_list_api", [] { return load_sms_pattern_list_api(); }},
        {"load_operator_line_list", [] { return load_operator_line_list(); }},
        {"tariff_test", [] { return tariff_test(1000); }},
        {"load_birthday_status_api", [] { return load_birthday_status_api("99"); }},
        {"enable_birthday_api", [] { return enable_birthday_api("p", 8, "99", Json::array()); }},
        {"disable_birthday_api", [] { return disable_birthday_api("99"); }},
        {"charge_wallet_api", [] { return charge_wallet_api(1000); }},
        {"transactions_list_api", [] { return transactions_list_api(); }},
    };
}

Json http_error(int status, const Json& message) {
    return Json{{"status", "error"}, {"message", message}, {"status_code", status}, {"error", message}};
}

class ReplyShapesTest : public testing::WebClientTest {
protected:
    void SetUp() override {
        testing::WebClientTest::SetUp();
        QFile f(dir.filePath("letter.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("JPEG");
        picture = f.fileName().toStdString();
    }
    QTemporaryDir dir;
    std::string picture;
};

TEST_F(ReplyShapesTest, EveryCallReturnsWhatTheClientMakesOfEachReply) {
    struct Shape {
        const char* what;
        HttpResponse reply;
        Json expected;
        bool asks_login = false;
    };
    const std::vector<Shape> shapes = {
        {"success object", HttpResponse::json(200, R"({"status":"success","data":[{"id":1}]})"),
         Json::parse(R"({"status":"success","data":[{"id":1}]})")},
        {"success array", HttpResponse::json(200, R"([{"pattern_code":"p"}])"),
         Json::parse(R"([{"pattern_code":"p"}])")},
        {"refused token", HttpResponse::json(401, R"({"message":"Unauthenticated."})"),
         http_error(401, "Unauthenticated."), true},
        {"detail", HttpResponse::json(400, R"({"detail":"کد اشتباه است"})"),
         http_error(400, "کد اشتباه است")},
        {"message", HttpResponse::json(402, R"({"message":"اعتبار کافی نیست"})"),
         http_error(402, "اعتبار کافی نیست")},
        {"error", HttpResponse::json(404, R"({"error":"یافت نشد"})"), http_error(404, "یافت نشد")},
        {"errors", HttpResponse::json(422, R"({"errors":{"mobile":["نامعتبر"]}})"),
         http_error(422, "mobile: نامعتبر")},
        {"html 500", HttpResponse::html(500, "<html><h1>500</h1></html>"),
         http_error(500, "خطای 500 از سمت سرور.")},
    };
    for (const Call& call : every_call(picture)) {
        for (const Shape& shape : shapes) {
            server.respond_always(shape.reply);
            client->set_token("t");
            login_spy->clear();
            EXPECT_EQ(call.run(), shape.expected) << call.name << " / " << shape.what;
            EXPECT_EQ(login_spy->count(), shape.asks_login ? 1 : 0) << call.name << " / " << shape.what;
        }
        // A success that is not JSON, and no reply at all, are failures with
        // a text; the upload describes its own failure.
        server.respond_always(HttpResponse::html(200, "<html>OK</html>"));
        Json not_json = call.run();
        ASSERT_TRUE(not_json.is_object()) << call.name;
        EXPECT_EQ(not_json.size(), 1u) << call.name;
        EXPECT_TRUE(not_json["error"].is_string()) << call.name;
    }
    EXPECT_EQ(internet_spy->count(), 0);
}

TEST_F(ReplyShapesTest, EveryCallReportsATimeOut) {
    make_client(150);
    server.respond_always(HttpResponse{.hang = true});
    const Json timeout = Json{{"error", "درخواست به سرور زمانبر شد. لطفاً دوباره تلاش کنید."}};
    for (const Call& call : every_call(picture)) {
        Json got = call.run();
        if (call.multipart) {
            ASSERT_TRUE(got["error"].is_string()) << call.name;
        } else {
            EXPECT_EQ(got, timeout) << call.name;
        }
    }
    EXPECT_EQ(internet_spy->count(), 0);
}

}  // namespace
}  // namespace tavirel
