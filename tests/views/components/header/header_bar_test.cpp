/*
 * Checks the header bar: balance text, wallet area, login dialog and offline notice. A profile
 * reaches the balance label either directly through on_profile_loaded() or from the cache by way
 * of show_wallet_view(), which needs a stored token first. Login dialogs come from a replaceable
 * static factory and are limited by the application clock, which the test moves by hand. The
 * offline notice runs on real timers, so its test takes several seconds.
 */
#include "views/components/header/header_bar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "config/clock.h"
#include "repositories/app_meta/app_meta_repository.h"
#include "repositories/cache_manger/cache_manager_repository.h"
#include "utils/encryption_helper.h"
#include "viewmodels/user_profile_view_model.h"
#include "views/components/net_request_status_view.h"
#include "views/shell_fixture.h"

namespace tavirel {
namespace {

class HeaderBarTest : public testing::ShellTest {};

TEST_F(HeaderBarTest, BalanceIsGroupedWithTheArabicSeparator) {
    // The separator goes in every three digits of the whole part only, and a minus sign does not
    // count as a digit. The type decides the tail: an integer gets none, a double keeps its
    // decimals, even .0.
    const std::pair<QVariant, QString> cases[] = {
        {1234567, "1٬234٬567"},     {999, "999"},        {qlonglong(0), "0"},
        {1234567.0, "1٬234٬567.0"}, {1500.5, "1٬500.5"}, {-2500, "-2٬500"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(format_balance(amount), text) << amount.toString().toStdString();
}

TEST_F(HeaderBarTest, ProfileShowsTheSpendableBalanceOrZero) {
    HeaderBar header("عنوان", "", "خروج", nullptr, false);
    header.on_profile_loaded({{"wallet", QVariantMap{{"spendable_balance", 1234567}}}});
    EXPECT_EQ(header.balance_label->text(), "🧾 اعتبار کیف: 1٬234٬567 تومان");
    // A profile without a wallet, or a wallet without a balance, resets the label to 0.
    header.on_profile_loaded({{"user", QVariantMap()}});
    EXPECT_EQ(header.balance_label->text(), "🧾 اعتبار کیف: 0 تومان");
    header.on_profile_loaded({{"wallet", QVariantMap()}});
    EXPECT_EQ(header.balance_label->text(), "🧾 اعتبار کیف: 0 تومان");
    // Not a dictionary, or not a number: nothing changes.
    header.on_profile_loaded({{"wallet", QVariantMap{{"spendable_balance", 50}}}});
    // The balance was set to 50 just before, so a label left alone can be told from one reset to
    // 0.
    header.on_profile_loaded({{"wallet", "x"}});
    header.on_profile_loaded({{"wallet", QVariantMap{{"spendable_balance", "بسیار"}}}});
    EXPECT_EQ(header.balance_label->text(), "🧾 اعتبار کیف: 50 تومان");
}

TEST_F(HeaderBarTest, MainButtonAndWalletArea) {
    int clicks = 0;
    HeaderBar header("صفحه اصلی", "", "خروج", [&] { ++clicks; });
    header.show();
    EXPECT_TRUE(header.main_button->isVisible());
    header.main_button->click();
    EXPECT_EQ(clicks, 1);
    // The wallet area stays hidden, even in a shown header, until show_wallet_view() is called.
    EXPECT_FALSE(header.wallet_container->isVisible());
    EXPECT_EQ(header.height(), 70);

    // Built without caption or callback, the header hides its main button; click() still works on
    // a hidden button.
    HeaderBar silent;
    silent.show();
    EXPECT_FALSE(silent.main_button->isVisible());
    silent.main_button->click();  // no callback: nothing happens

    // Without a stored token the wallet area says so at once, with retry.
    header.show_wallet_view();
    EXPECT_TRUE(header.wallet_container->isVisible());
    EXPECT_EQ(header.net_request_status_view->status_label->text(), "لطفاً ابتدا وارد شوید.");
    EXPECT_TRUE(header.net_request_status_view->retry_button->isVisibleTo(&header));
}

TEST_F(HeaderBarTest, ACachedProfileEmptiesTheStatusAndLeavesTheRetryButton) {
    // The token has to be in place first, for without it show_wallet_view() stops at the request
    // to log in.
    AppMetaRepository(std::make_shared<EncryptionHelper>()).save("token", "tok");
    CacheManagerRepository().save(
        "user_profile",
        json::Json::parse(R"({"user": {}, "account": {}, "wallet": {"spendable_balance": 7000}})"));
    HeaderBar header;
    header.show();
    // Puts an error text and the retry button up first, so that the test can see the text go and
    // the button stay.
    header.net_request_status_view->show_error("خطا");
    // Attached before the call: a count of zero shows that the balance came from the cache with no
    // loading begun.
    QSignalSpy loading(header.user_profile_vm.get(), &UserProfileViewModel::loading_started);
    header.show_wallet_view();
    EXPECT_EQ(header.balance_label->text(), "🧾 اعتبار کیف: 7٬000 تومان");
    EXPECT_EQ(header.net_request_status_view->status_label->text(), "");
    EXPECT_TRUE(header.net_request_status_view->retry_button->isVisibleTo(&header));
    EXPECT_EQ(loading.count(), 0);

    // Emitted by hand to check the loading text without a request.
    emit header.user_profile_vm->loading_started();
    EXPECT_EQ(header.net_request_status_view->status_label->text(), "در حال دریافت موجودی کیف....");
}

TEST_F(HeaderBarTest, LoginDialogAtMostOnceInTenSecondsAndNeverTwiceAtOnce) {
    // Time moves only through advance(), so the ten-second limit can be tested to the millisecond:
    // a call at 9.9 seconds is dropped, one at exactly 10 opens a dialog.
    clock::ScopedFixedClock clock(QDateTime(QDate(2025, 1, 1), QTime(8, 0)));
    HeaderBar header;
    int opened = 0;
    // Keeps a copy because the accessor returns a reference to the shared factory. It is put back
    // below, both for later tests and for the real dialog at the end.
    HeaderBar::DialogFactory original = HeaderBar::login_dialog_factory();
    HeaderBar::login_dialog_factory() = [&]() -> QDialog* {
        ++opened;
        auto* dialog = new QDialog();
        // A request that arrives while the dialog is open is dropped.
        QTimer::singleShot(0, dialog, [&, dialog] {
            // Runs in the open dialog's event loop, so the inner call arrives while the first is
            // still waiting; the counter must stay at 1.
            EXPECT_TRUE(header.login_dialog_visible);
            header.show_login_dialog();
            dialog->accept();
        });
        return dialog;
    };
    header.show_login_dialog();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(header.login_dialog_visible);
    clock.advance(std::chrono::milliseconds(9900));
    header.show_login_dialog();
    EXPECT_EQ(opened, 1);
    clock.advance(std::chrono::milliseconds(100));
    header.show_login_dialog();
    EXPECT_EQ(opened, 2);
    HeaderBar::login_dialog_factory() = original;

    // The real dialog, answered by its seam.
    clock.advance(std::chrono::seconds(10));
    header.show_login_dialog();
    EXPECT_EQ(LoginDialog::answers().shown.size(), 1);
    EXPECT_FALSE(header.login_dialog_visible);
}

// The second call does not prolong the notice. Nominally the calls come at 0 and 3 seconds, the
// first ends at 5, the look comes at 7, and an end counted from the second call would come at 8.
TEST_F(HeaderBarTest, OfflineNoticeHidesFiveSecondsAfterTheFirstCall) {
    HeaderBar header;
    header.show();
    header.show_now_internet();
    EXPECT_TRUE(header.info_label->isVisible());
    EXPECT_EQ(header.info_label->text(), "🌐 ارتباط با اینترنت برقرار نیست. لطفاً اتصال خود را بررسی کنید.");
    // A second call three seconds on; four seconds after it, a look. Timers
    // fire in the order they come due, however late a loaded machine runs
    // them: the look comes after the first call's end and before the
    // second's (each within a coarse timer's 5 %).
    bool looked = false;
    // Starts as true so that only a look that finds the label hidden can satisfy the check.
    bool visible_then = true;
    QString text_then, style_then;
    QTimer::singleShot(3000, &header, [&] {
        header.show_now_internet();
        QTimer::singleShot(4000, &header, [&] {
            looked = true;
            visible_then = header.info_label->isVisible();
            text_then = header.info_label->text();
            style_then = header.info_label->styleSheet();
        });
    });
    // Keeps events running and returns as soon as the look has happened; two minutes is only the
    // upper limit.
    QTRY_VERIFY_WITH_TIMEOUT(looked, 120000);
    EXPECT_FALSE(visible_then);
    EXPECT_EQ(text_then, "");
    // Hiding clears the style along with the text.
    EXPECT_EQ(style_then, "");
}

}  // namespace
}  // namespace tavirel
