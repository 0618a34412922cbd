#include "viewmodels/user_profile_view_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "config/clock.h"
#include "database/db.h"
#include "repositories/app_meta/app_meta_repository.h"
#include "repositories/cache_manger/cache_manager_repository.h"
#include "services/api/http_client.h"
#include "support/fake_http_server.h"
#include "support/temp_data_dir.h"
#include "utils/encryption_helper.h"

namespace tavirel {
namespace {

using testing::HttpResponse;

class UserProfileViewModelTest : public testing::DataDirTest {
protected:
    void SetUp() override {
        db::init_db();
        use_client(5000);
        school.name = "شهید بهشتی";
        school.code = "123456";
        school.stage_id = 3;
        school.admin_mobile = "09121234567";
        school.admin_name = "رضا احمدی";
    }
    void use_client(int timeout_ms) {
        replace_http_client(std::make_unique<HttpClient>(
            HttpClient::Options{server.base_url(), timeout_ms, make_app_meta_token_store()}));
    }
    std::optional<std::string> stored_token() {
        return AppMetaRepository(std::make_shared<EncryptionHelper>()).load("token");
    }
    // Waits for one answer of the view-model.
    static QVariantMap answer(QSignalSpy& spy) {
        if (spy.isEmpty()) {
            EXPECT_TRUE(spy.wait(10000));
        }
        return spy.isEmpty() ? QVariantMap() : spy.takeFirst()[0].toMap();
    }

    testing::FakeHttpServer server;
    School school;
    UserProfileViewModel vm{std::make_shared<CacheManagerRepository>()};
};

TEST_F(UserProfileViewModelTest, CodeSentThenResendHeldBackForTwoMinutes) {
    clock::ScopedFixedClock clock(QDateTime(QDate(2024, 10, 6), QTime(9, 0)));
    server.respond_always(HttpResponse::json(200, R"({"message": "کد ارسال شد"})"));
    QSignalSpy loading(&vm, &UserProfileViewModel::loading_started);
    QSignalSpy sent(&vm, &UserProfileViewModel::code_sent);

    vm.send_code(school);
    const QVariantMap ok = answer(sent);
    EXPECT_EQ(ok["success"], true);
    EXPECT_EQ(ok["message"], "کد ارسال شد");
    EXPECT_EQ(ok["status_code"], 200);
    EXPECT_FALSE(ok.contains("error"));
    EXPECT_EQ(loading.count(), 1);
    EXPECT_EQ(server.last_request().path, "/api/register-or-login");
    EXPECT_TRUE(server.last_request().query.contains("mobile=09121234567"));

    clock.advance(std::chrono::seconds(119));
    vm.send_code(school);  // refused at once, inside the call
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.takeFirst()[0].toMap(),
              QVariantMap({{"error", "لطفاً چند لحظه بعد دوباره امتحان کنید."}, {"status_code", 429}}));
    EXPECT_EQ(server.request_count(), 1u);

    School other = school;
    other.admin_mobile = "09350000000";  // another mobile is not held back
    EXPECT_TRUE(vm.can_resend("09350000000"));
    clock.advance(std::chrono::seconds(1));
    EXPECT_TRUE(vm.can_resend("09121234567"));
    vm.send_code(school);
    EXPECT_EQ(answer(sent)["success"], true);
    EXPECT_EQ(server.request_count(), 2u);
}

TEST_F(UserProfileViewModelTest, FailedSendStartsNoDelay) {
    struct Case {
        const char* name;
        HttpResponse reply;
        QString error;
        int status;
    };
    const Case cases[] = {
        {"service error", HttpResponse::json(422, R"({"detail": "شماره نامعتبر است"})"), "شماره نامعتبر است",
         422},
        {"odd reply", HttpResponse::json(200, R"({"ok": 1})"), "پاسخ غیرمنتظره از سرور دریافت شد.", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.respond_always(c.reply);
        QSignalSpy sent(&vm, &UserProfileViewModel::code_sent);
        vm.send_code(school);
        const QVariantMap r = answer(sent);
        EXPECT_EQ(r["error"], c.error);
        EXPECT_EQ(r["status_code"], c.status);
        EXPECT_FALSE(r.contains("success"));
        EXPECT_TRUE(vm.can_resend("09121234567"));
    }
}

TEST_F(UserProfileViewModelTest, VerifiedTokenIsStoredBeforeTheNews) {
    server.respond_always(HttpResponse::json(200, R"({"token": "tok-123"})"));
    QSignalSpy verified(&vm, &UserProfileViewModel::code_verified);
    std::optional<std::string> seen_by_listener;
    QObject::connect(&vm, &UserProfileViewModel::code_verified, [&] { seen_by_listener = stored_token(); });
    vm.verify_code(school, "12345");
    const QVariantMap r = answer(verified);
    EXPECT_EQ(r, QVariantMap({{"success", true}, {"token", "tok-123"}, {"status_code", 200}}));
    EXPECT_EQ(seen_by_listener, "tok-123");
    EXPECT_EQ(vm.token, "tok-123");
    EXPECT_TRUE(server.last_request().query.contains("otp=12345"));
}

TEST_F(UserProfileViewModelTest, VerificationFailures) {
    struct Case {
        const char* name;
        HttpResponse reply;
        QString error;
    };
    const Case cases[] = {
        {"wrong code", HttpResponse::json(400, R"({"detail": "کد اشتباه است"})"), "کد اشتباه است"},
        {"no token", HttpResponse::json(200, R"({"token": ""})"), "توکن دریافتی معتبر نیست."},
        {"not a dictionary", HttpResponse::json(200, R"([1, 2])"), "پاسخ نامعتبر از سرور."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.respond_always(c.reply);
        QSignalSpy verified(&vm, &UserProfileViewModel::code_verified);
        vm.verify_code(school, "000000");
        EXPECT_EQ(answer(verified)["error"], c.error);
        EXPECT_FALSE(stored_token().has_value() && !stored_token()->empty());
    }
}

TEST_F(UserProfileViewModelTest, OneRequestOfAKindAtATime) {
    use_client(400);
    server.respond_always(HttpResponse{.hang = true});
    QSignalSpy sent(&vm, &UserProfileViewModel::code_sent);
    vm.send_code(school);
    vm.send_code(school);
    EXPECT_TRUE(vm.is_running("send_code"));
    EXPECT_TRUE(sent.wait(5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(server.request_count(), 1u);
    EXPECT_FALSE(vm.is_running("send_code"));
}

}  // namespace
}  // namespace tavirel
