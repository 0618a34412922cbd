/*
 * Tests the way through a locked program: the password screen, recovery by security answer or SMS
 * code, and the shell that opens either the welcome window or the main window. Tests store a lock
 * through the repository or the settings page, then act on whichever screen is the current central
 * widget. The password screen reports success through a callback, the recovery page through its
 * reset_successful signal, and the tests count these calls. Dialog answers are queued before the
 * step that asks for them, so no test waits for a person. The last fixture lets the recovery page
 * talk to a test HTTP server.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "database/db.h"
#include "di/di_container.h"
#include "di/repository_providers.h"
#include "support/temp_data_dir.h"
#include "viewmodels/support/web_service_fixture.h"
#include "views/app_shell.h"
#include "views/backup_password/lock/lock_activation_window.h"
#include "views/backup_password/login/login_window.h"
#include "views/backup_password/login/reset_password_page.h"
#include "views/backup_password/login/welcome_window.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/no_school_error_dialog.h"
#include "views/components/header/header_bar_manager.h"
#include "views/components/message_card.h"
#include "views/components/navigation_manager.h"
#include "views/main_window.h"

namespace tavirel {
namespace {

// The dialog answers, the navigation manager and the header manager are static and outlive a test,
// so the fixture resets them to keep one test's windows and answers out of the next.
class UnlockScreensTest : public testing::DataDirTest {
protected:
    void SetUp() override {
        DIContainer::clear();
        db::init_db();
        NoSchoolErrorDialog::answers().clear();
        // A NoSchoolErrorDialog is accepted without a queued answer, since most of these tests
        // have no School record.
        NoSchoolErrorDialog::answers().set_default(true);
        AlertDialog::answers().clear();
    }
    void TearDown() override {
        NoSchoolErrorDialog::answers().clear();
        AlertDialog::answers().clear();
        NavigationManager::set_main_window(nullptr);
        HeaderBarManager::set_header(nullptr);
        DIContainer::clear();
    }
    // Carries out pending deleteLater() calls. The tests run without an event loop, so replaced
    // widgets would otherwise stay alive.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static QString card_text(const ResetPasswordPage& p) {
        // The card pointer can be null, which is read here as an empty text.
        return p.message_card ? p.message_card->label->text() : "";
    }
    static void answer(ResetPasswordPage& p, const QString& text) {
        p.answer_input->setText(text);
        p.reset_button->click();
    }
    // The stored answer is "Blue"; tests that give " blue " rely on the comparison ignoring case
    // and outer blanks.
    void lock_with(const std::string& password) {
        get_app_lock_repository()->set_lock(true, password, "رنگ مورد علاقه؟", "Blue");
    }
};

TEST_F(UnlockScreensTest, PasswordScreenTrimsAndComparesExactly) {
    lock_with("Secret1");
    int successes = 0;
    LoginWindow screen([&] { ++successes; });
    struct Case {
        const char* typed;
        const char* status;
    };
    // "secret1" differs from the password only in case and "Secret" is only its beginning; both
    // must fail. Blanks alone get the same message as an empty field.
    for (const Case& c : {Case{"", "لطفاً رمز عبور را وارد کنید."}, Case{"   ", "لطفاً رمز عبور را وارد کنید."},
                          Case{"secret1", "رمز عبور اشتباه است."}, Case{"Secret", "رمز عبور اشتباه است."}}) {
        SCOPED_TRACE(c.typed);
        screen.password_input->setText(c.typed);
        screen.login_button->click();
        EXPECT_EQ(screen.status_label->text(), c.status);
        EXPECT_EQ(screen.password_input->text(), c.typed);
    }
    EXPECT_EQ(successes, 0);
    // Trimming leaves "Secret1", so this is the first attempt that calls the callback.
    screen.password_input->setText("  Secret1 ");
    screen.login_button->click();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(screen.status_label->text(), "");
}

TEST_F(UnlockScreensTest, ForgottenPasswordAndBackGiveFreshScreens) {
    lock_with("1234");
    WelcomeWindow window;
    // QPointer turns null when the widget is destroyed, which is how the check after flush()
    // proves that the replaced screen is really deleted and not just hidden.
    QPointer<LoginWindow> first = qobject_cast<LoginWindow*>(window.centralWidget());
    ASSERT_TRUE(first);
    first->password_input->setText("typed");
    first->forget_button->click();
    auto* page = qobject_cast<ResetPasswordPage*>(window.centralWidget());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->question_label->text(), "پرسش امنیتی: <b>رنگ مورد علاقه؟</b>");
    flush();
    EXPECT_TRUE(first.isNull());
    // Three wrong answers raise the counter on this page only; the page opened later must start
    // from 0, so the count is not carried over by the window.
    for (int i = 0; i < 3; ++i) answer(*page, "wrong");
    page->back_button->click();
    auto* again = qobject_cast<LoginWindow*>(window.centralWidget());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->password_input->text(), "");
    again->forget_button->click();
    auto* fresh = qobject_cast<ResetPasswordPage*>(window.centralWidget());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->failed_attempts, 0);
    EXPECT_TRUE(fresh->sms_toggle_button->isHidden());
}

TEST_F(UnlockScreensTest, TheTenthWrongAnswerOffersTheSmsPathAndBlanksDoNotCount) {
    lock_with("1234");
    ResetPasswordPage page;
    answer(page, "   ");
    EXPECT_EQ(card_text(page), "لطفاً پاسخ را وارد کنید.");
    EXPECT_EQ(page.failed_attempts, 0);
    // Nine wrong answers must leave the SMS button hidden; the next one, the tenth, reveals it.
    // The blank answer above does not count, or the button would appear one answer too early.
    for (int i = 1; i <= 9; ++i) answer(page, "Red");
    EXPECT_TRUE(page.sms_toggle_button->isHidden());
    answer(page, "Red");
    EXPECT_EQ(card_text(page), "پاسخ نادرست است.");
    EXPECT_FALSE(page.sms_toggle_button->isHidden());

    page.sms_toggle_button->click();
    EXPECT_TRUE(page.question_label->isHidden());
    EXPECT_TRUE(page.answer_input->isHidden());
    EXPECT_FALSE(page.sms_recovery_widget->isHidden());
    EXPECT_TRUE(page.verify_code_input->isHidden());

    // No school record: no number matches, and nothing is sent.
    struct Case {
        const char* phone;
        const char* card;
    };
    for (const Case& c : {Case{"  ", "شماره موبایل را وارد کنید."},
                          Case{"09120000000", "برای این مدرسه از این شماره موبایل استفاده نشده."}}) {
        page.phone_input->setText(c.phone);
        page.send_code_button->click();
        EXPECT_EQ(card_text(page), c.card);
        // The button is still enabled, so no request has been started; a number that is accepted
        // disables it on the click.
        EXPECT_TRUE(page.send_code_button->isEnabled());
    }
}

TEST_F(UnlockScreensTest, APhoneOtherThanTheAdminMobileIsRefusedAsTyped) {
    {
        // The School row names stage_id 1, so its Stages row is inserted first.
        auto c = db::get_connection();
        c->execute("INSERT INTO Stages (name) VALUES ('ابتدایی')");
        c->execute(
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day) "
            "VALUES (1, 'دبستان', '123', '09121234567', 6)");
        c->commit();
    }
    ResetPasswordPage page;
    // click() works on a hidden button as long as it is enabled, so the SMS path opens here
    // without ten wrong answers.
    page.sms_toggle_button->click();
    // The same number as the stored 09121234567 in Persian digits, with the country prefix and
    // with spaces. The comparison is on the text, so each is refused.
    for (const char* phone : {"۰۹۱۲۱۲۳۴۵۶۷", "+989121234567", "0912 123 4567"}) {
        SCOPED_TRACE(phone);
        page.phone_input->setText(phone);
        page.send_code_button->click();
        EXPECT_EQ(card_text(page), "برای این مدرسه از این شماره موبایل استفاده نشده.");
        EXPECT_TRUE(page.verify_code_input->isHidden());
    }
}

TEST_F(UnlockScreensTest, AFailedSwitchOffLetsTheUserInWithoutClaimingTheLockIsOff) {
    lock_with("1234");
    ResetPasswordPage page;
    int through = 0;
    QObject::connect(&page, &ResetPasswordPage::reset_successful, [&] { ++through; });
    {
        auto c = db::get_connection();
        // Makes updates of AppMeta fail from here on, so the right answer is recognised but the
        // lock cannot be switched off.
        c->execute(
            "CREATE TRIGGER refuse BEFORE UPDATE ON AppMeta BEGIN SELECT RAISE(ABORT, 'read only'); END");
        c->commit();
    }
    answer(page, " blue ");
    // The right answer lets the user through even though the write failed. The lock stays enabled,
    // and the card reports the error.
    EXPECT_EQ(through, 1);
    EXPECT_TRUE(card_text(page).startsWith("خطا: خطا در تنظیم قفل: ")) << card_text(page).toStdString();
    EXPECT_TRUE(get_app_lock_repository()->is_lock_enabled());

    // The code path says the same in its dialog.
    AlertDialog::answers().queue(true);
    // Calls the handler directly with a result map, so no server is needed. The answer is queued
    // first because the dialog is asked inside this call.
    page._on_sms_code_verified({{"success", true}, {"message", "کد صحیح بود."}});
    EXPECT_EQ(through, 2);
    ASSERT_EQ(AlertDialog::answers().shown.size(), 1);
    // The dialog must not contain the words for "was switched off", as the lock is still on.
    EXPECT_FALSE(AlertDialog::answers().shown[0].contains("غیرفعال شد"));
}

TEST_F(UnlockScreensTest, AVerifiedCodeUnlocksOnlyWhenTheDialogIsAccepted) {
    lock_with("1234");
    ResetPasswordPage page;
    int through = 0;
    QObject::connect(&page, &ResetPasswordPage::reset_successful, [&] { ++through; });
    // With no message in the map, the page falls back to its own text for a wrong code.
    page._on_sms_code_verified({{"success", false}});
    EXPECT_EQ(card_text(page), "کد اشتباه است یا منقضی شده.");
    AlertDialog::answers().queue(false);
    page._on_sms_code_verified({{"success", true}});
    // Declining the dialog holds back the signal but does not undo the switch-off: the lock is
    // already off.
    EXPECT_EQ(through, 0);
    EXPECT_FALSE(get_app_lock_repository()->is_lock_enabled());
    EXPECT_EQ(AlertDialog::answers().shown.value(0), "کد صحیح بود. قفل برنامه غیرفعال شد.");
}

// Switching the lock on in the settings, then starting again: the program
// opens behind the password screen, and the right password lets it in.
TEST_F(UnlockScreensTest, LockRestartUnlockCycle) {
    {
        AppShell shell;
        // Nothing is locked yet, so the shell goes straight to the main window.
        ASSERT_TRUE(qobject_cast<MainWindow*>(shell.centralWidget()));
        LockActivationWindow settings;
        settings.lock_checkbox->setChecked(true);
        settings.new_password_input->setText("۱۲۳۴ab");
        settings.confirm_password_input->setText("۱۲۳۴ab");
        settings.security_question_input->setText("شهر تولد؟");
        settings.security_answer_input->setText("Tabriz");
        settings.save_settings_btn->click();
        // Detaches the static managers before the shell they may point into is destroyed at the
        // end of the block.
        NavigationManager::set_main_window(nullptr);
        HeaderBarManager::set_header(nullptr);
    }
    flush();
    // Together with the end of the block this plays the part of a restart: objects are built anew
    // and the lock can only come from the database.
    DIContainer::clear();

    {
        AppShell shell;
        auto* welcome = qobject_cast<WelcomeWindow*>(shell.centralWidget());
        ASSERT_TRUE(welcome);
        auto* login = qobject_cast<LoginWindow*>(welcome->centralWidget());
        ASSERT_TRUE(login);
        // Latin digits in place of the Persian ones in "۱۲۳۴ab". The password is compared without
        // converting digits, so this must be refused.
        login->password_input->setText("1234ab");
        login->login_button->click();
        EXPECT_EQ(login->status_label->text(), "رمز عبور اشتباه است.");
        login->password_input->setText("۱۲۳۴ab");
        login->login_button->click();
        // The shell has swapped its central widget on success, so welcome and login must not be
        // used after this point.
        EXPECT_TRUE(qobject_cast<MainWindow*>(shell.centralWidget()));
        NavigationManager::set_main_window(nullptr);
        HeaderBarManager::set_header(nullptr);
    }
    flush();
    DIContainer::clear();

    // Recovery by the answer switches the lock off for the next start.
    {
        AppShell shell;
        auto* welcome = qobject_cast<WelcomeWindow*>(shell.centralWidget());
        ASSERT_TRUE(welcome);
        qobject_cast<LoginWindow*>(welcome->centralWidget())->forget_button->click();
        auto* page = qobject_cast<ResetPasswordPage*>(welcome->centralWidget());
        ASSERT_TRUE(page);
        // Matches the stored "Tabriz" once case and the trailing blank are ignored.
        answer(*page, "tabriz ");
        EXPECT_TRUE(qobject_cast<MainWindow*>(shell.centralWidget()));
        NavigationManager::set_main_window(nullptr);
        HeaderBarManager::set_header(nullptr);
    }
    flush();
    DIContainer::clear();
    AppShell shell;
    EXPECT_TRUE(qobject_cast<MainWindow*>(shell.centralWidget()));
    // This last shell is destroyed when the test body returns, before TearDown runs, so the
    // managers are detached here.
    NavigationManager::set_main_window(nullptr);
    HeaderBarManager::set_header(nullptr);
}

}  // namespace
}  // namespace tavirel

namespace tavirel {
namespace {

class ResetBySmsTest : public testing::WebServiceTest {
protected:
    void SetUp() override {
        // Has to run first, since the inserts below need the database tables and this fixture does
        // not create them itself.
        WebServiceTest::SetUp();
        DIContainer::clear();
        AlertDialog::answers().clear();
        auto c = db::get_connection();
        c->execute("INSERT INTO Stages (name) VALUES ('ابتدایی')");
        c->execute(
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day) "
            "VALUES (1, 'دبستان', '123', '09121234567', 6)");
        c->commit();
        get_app_lock_repository()->set_lock(true, "1234", "q", "a");
    }
    void TearDown() override {
        AlertDialog::answers().clear();
        DIContainer::clear();
    }
    static QString card(const ResetPasswordPage& p) {
        return p.message_card ? p.message_card->label->text() : "";
    }
};

TEST_F(ResetBySmsTest, ASentCodeThatVerifiesSwitchesTheLockOff) {
    ResetPasswordPage page;
    int through = 0;
    QObject::connect(&page, &ResetPasswordPage::reset_successful, [&] { ++through; });
    page.sms_toggle_button->click();
    // The reply is set before the click that sends the request, here and in the later steps, so
    // the server never answers with the previous step's reply.
    server.respond_always(testing::HttpResponse::json(200, R"({"message": "کد ارسال شد"})"));
    page.phone_input->setText(" 09121234567 ");
    page.send_code_button->click();
    // Checked straight after the click, before waiting for the reply: the button is disabled and
    // the code field already open.
    EXPECT_FALSE(page.send_code_button->isEnabled());
    EXPECT_FALSE(page.verify_code_input->isHidden());
    // The reply arrives asynchronously; qWaitFor keeps events running until the card changes or 15
    // seconds have passed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card(page) == "کد ارسال شد"; }, 15000))
        << card(page).toStdString();
    // The blanks around the typed number are gone in the request.
    EXPECT_TRUE(server.last_request().query.contains("mobile=09121234567"));

    // The HTTP status is 200 here too, so the refusal has to be read from the status field of the
    // body.
    server.respond_always(
        testing::HttpResponse::json(200, R"({"status": "failed", "message": "کد اشتباه است"})"));
    page.verify_code_input->setText("1111");
    page.verify_code_button->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return card(page) == "کد اشتباه است"; }, 15000));
    EXPECT_FALSE(page.verify_code_button->isHidden());
    EXPECT_TRUE(get_app_lock_repository()->is_lock_enabled());

    server.respond_always(testing::HttpResponse::json(200, R"({"status": "success"})"));
    // Queued before the click, because the dialog opens while qWaitFor is processing events.
    AlertDialog::answers().queue(true);
    page.verify_code_input->setText("2222");
    page.verify_code_button->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return through == 1; }, 15000));
    EXPECT_EQ(AlertDialog::answers().shown.value(0), "کد با موفقیت تأیید شد.");
    EXPECT_FALSE(get_app_lock_repository()->is_lock_enabled());
}

}  // namespace
}  // namespace tavirel
