#include <QFile>
#include <QTemporaryDir>

#include "repositories/app_meta/app_meta_repository.h"
#include "utils/encryption_helper.h"
#include "viewmodels/support/web_service_fixture.h"
#include "viewmodels/user_profile_view_model.h"

namespace tavirel {
namespace {

using json::Json;
using testing::HttpRequest;
using testing::HttpResponse;

class UserProfileAccountTest : public testing::WebServiceTest {
protected:
    static void store_token(const std::string& token) {
        AppMetaRepository(std::make_shared<EncryptionHelper>()).save("token", token);
    }
    // Accepts one profile reply.
    void load_profile(const std::string& body) {
        server.respond_always(HttpResponse::json(200, body));
        QSignalSpy loaded(&vm, &UserProfileViewModel::profile_loaded);
        vm.fetch_user_profile(true);
        ASSERT_TRUE(loaded.wait(10000));
        ASSERT_TRUE(idle(vm));
    }

    School school = account_school();
    UserProfileViewModel vm{cache};
};

TEST_F(UserProfileAccountTest, OnlyTheProfileRequestsOwnEndFreesTheNextOne) {
    use_client(1500);
    server.set_handler([](const HttpRequest& r) {
        if (r.path == "/api/user/profile") return HttpResponse{.hang = true};
        return HttpResponse::json(200, R"({"message": "کد ارسال شد"})");
    });
    QSignalSpy sent(&vm, &UserProfileViewModel::code_sent);
    QSignalSpy errors(&vm, &UserProfileViewModel::error_occurred);
    vm.fetch_user_profile(true);
    vm.send_code(school);
    ASSERT_TRUE(sent.wait(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm.is_running("send_code"); }, 5000));
    EXPECT_TRUE(vm.is_fetching);  // the code request's end leaves it alone
    vm.fetch_user_profile(true);
    ASSERT_TRUE(errors.wait(10000));  // the first one's time-out
    ASSERT_TRUE(idle(vm));
    QTest::qWait(50);
    EXPECT_EQ(errors.count(), 1);
    int profile_requests = 0;
    for (const auto& r : server.requests()) profile_requests += r.path == "/api/user/profile";
    EXPECT_EQ(profile_requests, 1);
}

TEST_F(UserProfileAccountTest, ARequestWhoseThreadStillRunsIsRefused) {
    server.respond_always(HttpResponse::json(200, R"({"error": "بعداً"})"));
    QSignalSpy sent(&vm, &UserProfileViewModel::code_sent);
    bool again = false;
    QObject::connect(&vm, &UserProfileViewModel::code_sent, &vm, [&] {
        if (again) return;
        again = true;
        vm.send_code(school);  // inside the handler: the first thread is still there
    });
    vm.send_code(school);
    ASSERT_TRUE(sent.wait(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm.is_running("send_code"); }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(server.request_count(), 1u);
    vm.send_code(school);  // an error starts no delay
    ASSERT_TRUE(sent.wait(10000));
    EXPECT_EQ(server.request_count(), 2u);
}

TEST_F(UserProfileAccountTest, TheIdentityUploadAnswersWithItsOwnShapes) {
    QTemporaryDir dir;
    const QString picture = dir.filePath("card.jpg");
    QFile f(picture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xff\xd8\xff\xe0 jpeg");
    f.close();
    struct Case {
        const char* body;
        QVariantMap expected;
    };
    const Case cases[] = {
        {R"({"status": "pending"})",
         {{"success", true}, {"status", "pending"}, {"message", ""}, {"status_code", 200}}},
        {R"({"message": "ثبت شد"})",
         {{"success", true}, {"status", "-"}, {"message", "ثبت شد"}, {"status_code", 200}}},
        {R"({"detail": "تصویر خوانا نیست", "status_code": 422})",
         {{"error", "تصویر خوانا نیست"}, {"status_code", 422}}},
        {R"([])", {{"error", "پاسخ نامعتبر از سرور."}, {"status_code", 500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.respond_always(HttpResponse::json(200, c.body));
        QSignalSpy ready(&vm, &UserProfileViewModel::verification_status_ready);
        vm.verify_identity(picture.toStdString(), "رضا احمدی", "تهران", "0012345678");
        ASSERT_TRUE(ready.wait(10000));
        EXPECT_EQ(ready[0][0].toMap(), c.expected);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vm.is_running("verify_identity"); }, 5000));
    }
    const HttpRequest r = server.last_request();
    EXPECT_EQ(r.path, "/api/user/verify-identity");
    EXPECT_TRUE(r.body.contains("name=\"id_card_image\""));
    EXPECT_TRUE(r.body.contains("0012345678"));
}

TEST_F(UserProfileAccountTest, BalanceAndVerificationStatusComeFromTheLastProfile) {
    EXPECT_EQ(vm.get_spendable_balance(), 0);
    EXPECT_EQ(vm.get_verification_status(),
              (QVariantMap{{"status", "-"}, {"message", "پروفایل در دسترس نیست."}}));
    EXPECT_FALSE(vm.is_user_logged_in());
    store_token("tok");
    EXPECT_TRUE(vm.is_user_logged_in());

    load_profile(R"({"user": {}, "account": [], "wallet": {"spendable_balance": 25000}})");
    EXPECT_EQ(vm.get_spendable_balance(), 25000);
    EXPECT_EQ(vm.get_verification_status(),
              (QVariantMap{{"status", "-"}, {"message", "اطلاعات حساب نامعتبر است."}}));

    load_profile(R"({"user": {}, "account": {"message_to_user": "x"}, "wallet": {}})");
    EXPECT_EQ(vm.get_spendable_balance(), 0);
    EXPECT_EQ(vm.get_verification_status(), (QVariantMap{{"status", "-"}, {"message", ""}}));

    load_profile(
        R"({"user": {}, "account": {"verification_status": "pending"}, "wallet": {"spendable_balance": 990}, "message_to_user": "در حال بررسی"})");
    vm.clean_cached_profile();  // the last profile keeps answering
    EXPECT_EQ(vm.get_spendable_balance(), 990);
    EXPECT_EQ(vm.get_verification_status(),
              (QVariantMap{{"status", "pending"}, {"message", "در حال بررسی"}}));
}

}  // namespace
}  // namespace tavirel
