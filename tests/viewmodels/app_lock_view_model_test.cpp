#include "viewmodels/app_lock_view_model.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include "config/clock.h"
#include "config/config.h"
#include "database/db.h"
#include "repositories/app_lock/app_lock_repository.h"
#include "support/temp_data_dir.h"
#include "utils/encryption_helper.h"
#include "viewmodels/support/web_service_fixture.h"

namespace tavirel {
namespace {

using testing::HttpResponse;

class AppLockViewModelTest : public testing::DataDirTest {
protected:
    void SetUp() override { db::init_db(); }
    void spoil_school_file() {
        db::close_all_connections();
        QFile f(QString::fromStdString(config::db_path_main()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    std::shared_ptr<AppLockRepository> repo =
        std::make_shared<AppLockRepository>(std::make_shared<EncryptionHelper>());
};

TEST_F(AppLockViewModelTest, ReadsTheFlagAnewOnEveryCall) {
    AppLockViewModel vm(repo);
    EXPECT_EQ(vm.lock_state(), false);
    EXPECT_FALSE(vm.is_lock_enabled());
    repo->set_lock(true, "1234", "؟", "پاسخ");
    EXPECT_EQ(vm.lock_state(), true);
    EXPECT_TRUE(vm.is_lock_enabled());
}

TEST_F(AppLockViewModelTest, UnreadableFlagIsUnknownNotOff) {
    repo->set_lock(true, "1234");
    spoil_school_file();
    AppLockViewModel vm(repo);
    EXPECT_EQ(vm.lock_state(), std::nullopt);
    EXPECT_FALSE(vm.is_lock_enabled());

    QSignalSpy errors(&vm, &AppLockViewModel::error_occurred);
    QSignalSpy status(&vm, &AppLockViewModel::lock_status_changed);
    vm.load_lock_status();
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors[0][0].toString().startsWith("خطا در بارگذاری وضعیت قفل: "));
    EXPECT_EQ(status.count(), 0);
}

TEST_F(AppLockViewModelTest, SwitchingTheLockOffKeepsThePasswordAndTheQuestion) {
    AppLockViewModel vm(repo);
    QSignalSpy status(&vm, &AppLockViewModel::lock_status_changed);
    QSignalSpy password(&vm, &AppLockViewModel::password_verified);
    QSignalSpy question(&vm, &AppLockViewModel::security_question_loaded);
    QSignalSpy answer(&vm, &AppLockViewModel::security_answer_verified);
    vm.set_lock(true, "1234", "  نام اولین معلم؟ ", "Rezaei");
    vm.set_lock(false);
    ASSERT_EQ(status.count(), 2);
    EXPECT_EQ(status[1][0].toBool(), false);
    EXPECT_FALSE(repo->is_lock_enabled());

    vm.verify_password("1234");
    vm.verify_password("1234 ");
    vm.load_security_question();
    vm.verify_security_answer(" rezaei ");
    ASSERT_EQ(password.count(), 2);
    EXPECT_TRUE(password[0][0].toBool());
    EXPECT_FALSE(password[1][0].toBool());
    EXPECT_EQ(question[0][0].toString(), "نام اولین معلم؟");
    EXPECT_TRUE(answer[0][0].toBool());
}

// A store whose every operation fails.
class BrokenLockStore : public AppLockRepositoryInterface {
public:
    void set_lock(bool, const std::optional<std::string>&, const std::optional<std::string>&,
                  const std::optional<std::string>&) override {
        fail();
    }
    bool is_lock_enabled() override { fail(); }
    bool verify_password(const std::string&) override { fail(); }
    std::string get_security_question() override { fail(); }
    bool verify_security_answer(const std::string&) override { fail(); }

private:
    [[noreturn]] static void fail() { throw std::runtime_error("disk I/O error"); }
};

TEST_F(AppLockViewModelTest, EveryStoreFailureIsOneErrorAndNoAnswer) {
    AppLockViewModel vm(std::make_shared<BrokenLockStore>());
    QSignalSpy errors(&vm, &AppLockViewModel::error_occurred);
    QSignalSpy status(&vm, &AppLockViewModel::lock_status_changed);
    QSignalSpy password(&vm, &AppLockViewModel::password_verified);
    QSignalSpy question(&vm, &AppLockViewModel::security_question_loaded);
    QSignalSpy answer(&vm, &AppLockViewModel::security_answer_verified);
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { vm.load_lock_status(); }, "خطا در بارگذاری وضعیت قفل: "},
        {[&] { vm.set_lock(true, "1"); }, "خطا در تنظیم قفل: "},
        {[&] { vm.verify_password("1"); }, "خطا در اعتبارسنجی رمز: "},
        {[&] { vm.load_security_question(); }, "خطا در دریافت پرسش امنیتی: "},
        {[&] { vm.verify_security_answer("1"); }, "خطا در اعتبارسنجی پاسخ امنیتی: "},
    };
    for (const auto& [call, prefix] : cases) {
        SCOPED_TRACE(prefix.toStdString());
        call();
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors.takeFirst()[0].toString(), prefix + "خطای پیش\u200cبینی\u200cنشده\u200cای رخ داد.");
    }
    EXPECT_TRUE(status.isEmpty() && password.isEmpty() && question.isEmpty() && answer.isEmpty());
    EXPECT_FALSE(vm.is_lock_enabled());
    EXPECT_EQ(vm.lock_state(), std::nullopt);
}

class AppLockResetTest : public testing::WebServiceTest {
protected:
    // The one answer of a send: the text sent or the error.
    std::pair<QString, QString> send(const School& s) {
        sent.clear();
        errors.clear();
        vm.send_sms_code(s);
        if (sent.isEmpty() && errors.isEmpty()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !vm.is_sending(); }, 15000));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !vm.is_sending(); }, 15000));
        return {sent.isEmpty() ? QString() : sent[0][0].toString(),
                errors.isEmpty() ? QString() : errors[0][0].toString()};
    }
    QVariantMap verify(const std::string& code) {
        QSignalSpy verified(&vm, &AppLockViewModel::sms_code_verified);
        vm.verify_sms_code(school, code);
        EXPECT_TRUE(verified.wait(15000));
        return verified.isEmpty() ? QVariantMap() : verified[0][0].toMap();
    }

    School school = account_school();
    AppLockViewModel vm{std::make_shared<AppLockRepository>(std::make_shared<EncryptionHelper>())};
    QSignalSpy sent{&vm, &AppLockViewModel::sms_code_sent};
    QSignalSpy errors{&vm, &AppLockViewModel::error_occurred};
};

TEST_F(AppLockResetTest, ASuccessfulSendHoldsThatMobileBackForTwoMinutes) {
    clock::ScopedFixedClock clock(QDateTime(QDate(2024, 10, 6), QTime(9, 0)));
    server.respond_always(HttpResponse::json(200, R"({"error": "", "message": "خطا"})"));
    EXPECT_EQ(send(school).second, "خطایی رخ داده است.");  // an error reply starts no delay
    server.respond_always(HttpResponse::json(200, R"({"message": "کد ارسال شد"})"));
    EXPECT_EQ(send(school).first, "کد ارسال شد");
    EXPECT_EQ(server.last_request().path, "/api/app-lock/reset");
    EXPECT_TRUE(server.last_request().query.contains("mobile=09121234567"));

    clock.advance(std::chrono::seconds(119));
    EXPECT_EQ(send(school).second, "لطفاً چند لحظه صبر کنید سپس دوباره امتحان کنید.");
    EXPECT_EQ(server.request_count(), 2u);
    School other = school;
    other.admin_mobile = "09350000000";
    EXPECT_EQ(send(other).first, "کد ارسال شد");
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(send(school).first, "کد ارسال شد");
    EXPECT_EQ(server.request_count(), 4u);
}

TEST_F(AppLockResetTest, SendRepliesThatAreNoSuccessAreErrors) {
    use_client(500);
    const std::pair<HttpResponse, QString> cases[] = {
        {HttpResponse::json(200, R"({"detail": "شماره نامعتبر"})"), "شماره نامعتبر"},
        {HttpResponse::json(200, R"({"error": "محدودیت", "message": "x"})"), "محدودیت"},
        {HttpResponse::json(200, R"(["message"])"),
         "پاسخ نامعتبر یا غیرمنتظره‌ای از سرور دریافت شد."},
        {HttpResponse::json(200, R"({"status": "ok"})"),
         "پاسخ نامعتبر یا غیرمنتظره‌ای از سرور دریافت شد."},
        {HttpResponse{.hang = true}, "درخواست به سرور زمانبر شد. لطفاً دوباره تلاش کنید."},
    };
    for (const auto& [reply, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        server.respond_always(reply);
        EXPECT_EQ(send(school), (std::pair<QString, QString>{QString(), text}));
    }
    EXPECT_EQ(server.request_count(), std::size(cases));  // nothing was timed
}

TEST_F(AppLockResetTest, EveryVerificationOutcomeIsOneAnswer) {
    const std::tuple<const char*, bool, QString> cases[] = {
        {R"({"status": "success"})", true, "کد با موفقیت تأیید شد."},
        {R"({"status": "success", "message": "تأیید شد"})", true, "تأیید شد"},
        {R"({"status": "failed", "message": "کد اشتباه است"})", false, "کد اشتباه است"},
        {R"({"status": "failed", "error": "منقضی"})", false, "منقضی"},
        {R"({"status": "failed"})", false, "کد نامعتبر است یا منقضی شده."},
        {R"([1])", false, "پاسخ نامعتبر از سرور دریافت شد."},
    };
    for (const auto& [body, success, message] : cases) {
        SCOPED_TRACE(body);
        server.respond_always(HttpResponse::json(200, body));
        const QVariantMap got = verify("12345");
        EXPECT_EQ(got["success"].toBool(), success);
        EXPECT_EQ(got["message"].toString(), message);
    }
    EXPECT_EQ(server.last_request().path, "/api/app-lock/verify");
    EXPECT_TRUE(server.last_request().query.contains("otp=12345"));
    EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
}  // namespace tavirel
