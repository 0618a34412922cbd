/*
 * Drives the login dialog against a local fake HTTP server: a code is requested, typed in and
 * checked, the token is stored, and the request refused for lack of a login is sent again. The
 * dialog works through its UserProfileViewModel, whose code_sent and code_verified signals bring
 * the answers back, so tests wait for those before looking at widgets. The container, HTTP client
 * and navigation manager are global, so the fixture sets up or resets them around each test.
 */
#include "views/components/dialog/login_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTest>
#include <QTimer>

#include "database/db.h"
#include "di/di_container.h"
#include "di/repository_providers.h"
#include "repositories/app_meta/app_meta_repository.h"
#include "seeders/setup.h"
#include "services/api/http_client.h"
#include "support/fake_http_server.h"
#include "support/temp_data_dir.h"
#include "viewmodels/user_profile_view_model.h"
#include "views/components/navigation_manager.h"

namespace tavirel {
namespace {

using testing::HttpRequest;
using testing::HttpResponse;

// Records where navigation went.
class RecordingHost : public NavigationHost {
public:
    // Hands out the same dummy page for every id and keeps the ids in order, so a test can compare
    // the whole list.
    QWidget* get_page(const QString& id, bool) override {
        pages << id;
        return &page;
    }
    QStackedLayout* stack() override { return nullptr; }
    QWidget* sidebar_button(const QString&) override { return nullptr; }
    void activate_button(QWidget*, std::function<void()>, const QString&) override {}
    QStringList pages;
    QWidget page;
};

// Gives each test a new set-up of the database and a client pointed at the fake server, whose
// replies come from answer().
class LoginDialogTest : public testing::DataDirTest {
protected:
    void SetUp() override {
        // Clearing comes first, so nothing held from an earlier test is used with the database set
        // up next.
        DIContainer::clear();
        setUpDatabase();
        // The client gets its token from the app meta store, so a token saved at login is used by
        // the next request without building a new client.
        replace_http_client(std::make_unique<HttpClient>(
            HttpClient::Options{server.base_url(), 5000, make_app_meta_token_store()}));
        server.set_handler([this](const HttpRequest& r) { return answer(r); });
    }
    void TearDown() override {
        DIContainer::clear();
        // A host set by a test lives in the test body and is already gone here, so the manager
        // must not keep its pointer.
        NavigationManager::set_main_window(nullptr);
    }
    // The name contains bold tags for the escaping test. An empty mobile stands for a manager
    // without a number.
    void add_school(std::optional<std::string> mobile = "09121234567") {
        School s;
        s.name = "شهید <b>بهشتی</b>";
        s.code = "123456";
        s.stage_id = 3;
        s.admin_mobile = mobile;
        s.admin_name = "رضا احمدی";
        s.total_slots_per_day = 6;
        get_school_repository()->add_school_or_update_admin_data(s);
    }
    // Plays the server. A path it does not know gets a 404, so an unexpected request ends in an
    // error instead of a hang.
    HttpResponse answer(const HttpRequest& r) {
        if (r.path == "/api/register-or-login") return HttpResponse::json(200, R"({"message": "sent"})");
        if (r.path == "/api/verify-otp") return verify_reply;
        if (r.path == "/api/user/profile") {
            // Refused until the request carries the new token.
            if (r.header("Authorization") == "Bearer tok-777")
                return HttpResponse::json(200, R"({"user": {}, "account": {}, "wallet": {}})");
            return HttpResponse::json(401, R"({"detail": "Invalid token"})");
        }
        return HttpResponse::json(404, R"({"detail": "not found"})");
    }
    // The card may be null, which reads as empty text, so a missing message fails the comparison
    // instead of crashing.
    static QString card_text(LoginDialog& d) {
        return d.message_card ? d.message_card->label->text() : QString();
    }
    // Create the spy before the click. If the signal has already arrived, waiting for another
    // would time out, so the wait is skipped. Pending events are then handled before is_processing
    // is checked.
    static void wait_idle(LoginDialog& d, QSignalSpy& spy) {
        if (spy.isEmpty()) {
            EXPECT_TRUE(spy.wait(10000));
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(d.is_processing);
    }
    int count(const char* path) {
        int n = 0;
        for (const auto& r : server.requests()) n += r.path == path;
        return n;
    }

    testing::FakeHttpServer server;
    // Read when the request arrives, so a test can replace it after SetUp.
    HttpResponse verify_reply = HttpResponse::json(200, R"({"token": "tok-777"})");
};

TEST_F(LoginDialogTest, WithoutASchoolOnlyTheEditButtonWorks) {
    LoginDialog d;
    EXPECT_EQ(d.windowTitle(), "ورود به حساب نیاز است");
    EXPECT_EQ(d.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(d.school_info_label->text(), "❌ اطلاعات مدرسه یافت نشد.");
    EXPECT_FALSE(d.send_code_button->isEnabled());
    EXPECT_TRUE(d.edit_profile_button->isEnabled());
    // isHidden() tells whether the widget itself is hidden; isVisible() would be false in any
    // case, as the dialog is never shown.
    EXPECT_TRUE(d.code_input->isHidden());
    EXPECT_EQ(d.code_input->maxLength(), 6);
}

TEST_F(LoginDialogTest, SchoolCardEscapesTheStoredValues) {
    add_school();
    LoginDialog d;
    const QString text = d.school_info_label->text();
    // The label carries the dialog's own bold tags, so tags inside the stored name must arrive as
    // entities and show as plain characters.
    EXPECT_TRUE(text.contains("🏠 نام مدرسه: <b>شهید &lt;b&gt;بهشتی&lt;/b&gt;</b>")) << text.toStdString();
    EXPECT_TRUE(text.contains("📘 مدیر: <b>رضا احمدی</b>"));
    EXPECT_TRUE(text.contains("📱 شماره مدیر: <b dir='ltr'>09121234567</b>"));
    EXPECT_TRUE(d.send_code_button->isEnabled());
}

TEST_F(LoginDialogTest, SendShowsTheCodeEntryAndCountsDownTwoMinutes) {
    add_school();
    LoginDialog d;
    QSignalSpy sent(d.profile_vm.get(), &UserProfileViewModel::code_sent);
    d.send_code_button->click();
    wait_idle(d, sent);
    EXPECT_EQ(card_text(d), "کد برای 09121234567 ارسال شد.");
    EXPECT_EQ(d.message_card->styleSheet(), MessageCard::_get_stylesheet("success"));
    EXPECT_TRUE(d.send_code_button->isHidden());
    EXPECT_FALSE(d.code_input->isHidden());
    EXPECT_FALSE(d.verify_button->isHidden());
    EXPECT_EQ(d.timer_label->text(), "⏳ تا ارسال مجدد: 02:00");
    EXPECT_TRUE(d.timer->isActive());
    EXPECT_EQ(d.send_code_button->cursor().shape(), Qt::PointingHandCursor);

    d.code_input->setText("12");
    // Ticks are called directly instead of waiting two minutes: 120 of them go from 02:00 to 00:00
    // with the send button still hidden, and only the 121st ends the countdown.
    for (int i = 0; i < 120; ++i) d._update_timer();
    EXPECT_EQ(d.timer_label->text(), "⏳ تا ارسال مجدد: 00:00");
    EXPECT_TRUE(d.send_code_button->isHidden());
    d._update_timer();
    EXPECT_EQ(d.timer_label->text(), "🔄 می\u200cتوانید دوباره کد ارسال کنید.");
    EXPECT_FALSE(d.send_code_button->isHidden());
    EXPECT_FALSE(d.timer->isActive());
    // The end of the countdown offers a new code but keeps the entry field and what was typed in
    // it.
    EXPECT_EQ(d.code_input->text(), "12");
    EXPECT_FALSE(d.code_input->isHidden());

    // Another dialog within the two minutes is refused at once.
    LoginDialog again;
    again.send_code_button->click();
    EXPECT_EQ(card_text(again), "لطفاً چند لحظه بعد دوباره امتحان کنید.");
    EXPECT_FALSE(again.is_processing);
    EXPECT_EQ(again.send_code_button->cursor().shape(), Qt::PointingHandCursor);
    // Still one request: the second dialog was refused without asking the server, so the waiting
    // time holds across dialogs.
    EXPECT_EQ(count("/api/register-or-login"), 1);
}

TEST_F(LoginDialogTest, MissingMobileAndEmptyCodeAreRefusedHere) {
    // The mobile is stored as an empty string, not as nullopt, and must still count as missing.
    add_school("");
    LoginDialog d;
    d.send_code_button->click();
    EXPECT_EQ(card_text(d), "شماره موبایل مدیر ثبت نشده است.");
    // Blanks alone count as no code.
    d.code_input->setText("   ");
    d._on_verify_code();
    EXPECT_EQ(card_text(d), "کد را وارد کنید.");
    EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(LoginDialogTest, FailedCheckKeepsTheCodeAndTheCountdown) {
    add_school();
    verify_reply = HttpResponse::json(400, R"({"detail": "کد وارد شده صحیح نیست"})");
    LoginDialog d;
    QSignalSpy sent(d.profile_vm.get(), &UserProfileViewModel::code_sent);
    d.send_code_button->click();
    wait_idle(d, sent);
    QSignalSpy failed(&d, &LoginDialog::login_failed);
    QSignalSpy verified(d.profile_vm.get(), &UserProfileViewModel::code_verified);
    // The leading blank takes one of the six places, so " 1234567 " is cut to " 12345". The field
    // keeps the blank, but it is trimmed before sending.
    QTest::keyClicks(d.code_input, " 1234567 ");  // at most six characters
    EXPECT_EQ(d.code_input->text(), " 12345");
    d.verify_button->click();
    wait_idle(d, verified);
    // The & marks the end of the value, so extra characters after 12345 would not match.
    EXPECT_TRUE(server.last_request().query.contains("otp=12345&"))
        << server.last_request().query.toStdString();
    EXPECT_EQ(card_text(d), "کد وارد شده صحیح نیست");
    ASSERT_EQ(failed.count(), 1);
    // The signal carries the manager's number, not the error text.
    EXPECT_EQ(failed[0][0].toString(), "09121234567");
    EXPECT_EQ(d.code_input->text(), " 12345");
    EXPECT_TRUE(d.timer->isActive());
    EXPECT_TRUE(d.verify_button->isEnabled());
}

TEST_F(LoginDialogTest, SuccessRepeatsTheRefusedRequestNotTheCodeCheck) {
    add_school();
    // The request whose refusal asked for a login.
    const json::Json refused = get_http_client().post("/user/profile");
    ASSERT_TRUE(refused.contains("status_code"));
    EXPECT_EQ(refused["status_code"], 401);

    LoginDialog d;
    QSignalSpy sent(d.profile_vm.get(), &UserProfileViewModel::code_sent);
    d.send_code_button->click();
    wait_idle(d, sent);
    QSignalSpy ok(&d, &LoginDialog::login_successful);
    QSignalSpy verified(d.profile_vm.get(), &UserProfileViewModel::code_verified);
    QSignalSpy accepted(&d, &QDialog::accepted);
    d.code_input->setText("246810");
    d.verify_button->click();
    wait_idle(d, verified);

    EXPECT_EQ(card_text(d), "ورود موفقیت\u200cآمیز بود.");
    ASSERT_EQ(ok.count(), 1);
    EXPECT_EQ(ok[0][0].toString(), "09121234567");
    EXPECT_EQ(get_http_client().token(), "tok-777");
    // One code check and two profile requests: the refused one and its repeat with the new token.
    // Repeating the last request sent, the code check, would give 2 and 1.
    EXPECT_EQ(count("/api/verify-otp"), 1);
    EXPECT_EQ(count("/api/user/profile"), 2);
    EXPECT_EQ(server.last_request().path, "/api/user/profile");
    EXPECT_EQ(server.last_request().header("Authorization"), "Bearer tok-777");

    EXPECT_EQ(accepted.count(), 0);  // closes 800 ms later
    EXPECT_TRUE(accepted.wait(60000));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(LoginDialogTest, VerifiedCodeWithoutAStoredTokenStaysOpen) {
    add_school();
    LoginDialog d;
    QSignalSpy ok(&d, &LoginDialog::login_successful);
    QSignalSpy failed(&d, &LoginDialog::login_failed);
    QSignalSpy accepted(&d, &QDialog::accepted);
    get_app_meta_repository()->forget_token();
    // Emitted directly, with a reply that claims success while no token is stored. The dialog has
    // to look in the store and not rely on the reply.
    emit d.profile_vm->code_verified({{"success", true}, {"token", "tok-x"}, {"status_code", 200}});
    EXPECT_EQ(card_text(d), "❌ اطلاعات ورود ذخیره نشد. لطفاً دوباره تلاش کنید.");
    EXPECT_EQ(d.message_card->styleSheet(), MessageCard::_get_stylesheet("error"));
    EXPECT_EQ(ok.count(), 0);
    EXPECT_EQ(failed.count(), 1);
    // The wait is longer than the 800 ms after which a successful login closes the dialog, so a
    // close scheduled by mistake would be seen.
    EXPECT_FALSE(accepted.wait(1200));
    EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(LoginDialogTest, EditButtonClosesAndOpensTheOrganizationPageLater) {
    RecordingHost host;
    NavigationManager::set_main_window(&host);
    LoginDialog d;
    QSignalSpy ok(&d, &LoginDialog::login_successful);
    d.edit_profile_button->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Nothing has been opened when click() returns; the page is requested later from the event
    // loop, after the dialog has been accepted.
    EXPECT_TRUE(host.pages.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(host.pages, QStringList{"org"}, 60000);
    // Accepted does not mean logged in here, so callers have to go by login_successful and not by
    // the result alone.
    EXPECT_EQ(ok.count(), 0);
}

TEST_F(LoginDialogTest, ViewModelErrorsShowAndFreeTheButtons) {
    add_school();
    LoginDialog d;
    d._on_loading_started();
    EXPECT_FALSE(d.send_code_button->isEnabled());
    EXPECT_EQ(d.edit_profile_button->cursor().shape(), Qt::WaitCursor);
    // An error has to undo the busy state set above, or the buttons would stay disabled and the
    // user could not try again.
    emit d.profile_vm->error_occurred("لطفاً ابتدا وارد شوید.");
    EXPECT_EQ(card_text(d), "لطفاً ابتدا وارد شوید.");
    for (QPushButton* b : {d.send_code_button, d.verify_button, d.edit_profile_button})
        EXPECT_TRUE(b->isEnabled());
}

}  // namespace
}  // namespace tavirel
