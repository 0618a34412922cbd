/*
 * Checks that the SMS page fills its four tabs lazily, and that opening it from the sidebar sets
 * the header and raises the app lock question. The first case drives SmsMainWindow alone and
 * inspects its containers and loaded_tabs flags. The second goes through MainWindow, where
 * ConfirmDialog takes its answer from a queue, so the answer has to be queued before the page is
 * opened.
 */
#include "views/sms/sms_main_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStackedLayout>
#include <QTabWidget>

#include "di/viewmodel_providers.h"
#include "viewmodels/app_lock_view_model.h"
#include "views/components/header/header_bar.h"
#include "views/components/sidebar.h"
#include "views/main_window.h"
#include "views/shell_fixture.h"
#include "views/sms/birthday_auto_sms_widget.h"
#include "views/sms/identity_verification/identity_verification_tab.h"
#include "views/sms/send/sms_tabs_widget.h"
#include "views/sms/tab_archive.h"

namespace tavirel {
namespace {

class SmsMainWindowTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        add_school(3, 6, true);
    }
    static int built(SmsMainWindow& page, int index) {
        // A container's layout is empty until its tab is first selected, so this gives 0 before
        // and 1 after; building the tab again on a later selection would raise it to 2.
        return page.tab_containers[static_cast<std::size_t>(index)]->layout()->count();
    }
};

TEST_F(SmsMainWindowTest, TabsAreBuiltOnceOnTheirFirstSelection) {
    SmsMainWindow page;
    ASSERT_EQ(page.tabs->count(), 4);
    EXPECT_EQ(page.tabs->tabText(3), "📁 درخواست فعال سازی پنل پیامکی ");
    EXPECT_EQ(page.windowTitle(), "پیامک مدرسه");
    EXPECT_TRUE(page.tab_containers[0]->findChild<SmsTabsWidget*>());
    for (int i = 1; i < 4; ++i) EXPECT_EQ(built(page, i), 0) << i;
    EXPECT_EQ(page.loaded_tabs, std::vector<bool>({true, false, false, false}));

    page.tabs->setCurrentIndex(1);
    page.tabs->setCurrentIndex(0);
    page.tabs->setCurrentIndex(1);
    EXPECT_EQ(built(page, 1), 1);
    EXPECT_TRUE(page.tab_containers[1]->findChild<SmsArchiveTab*>());
    // Indexes just outside 0 to 3 have to be ignored: the flags compared at the end still hold
    // exactly four entries.
    page.load_tab_content(-1);
    page.load_tab_content(4);
    page.tabs->setCurrentIndex(2);
    page.tabs->setCurrentIndex(3);
    EXPECT_TRUE(page.tab_containers[2]->findChild<BirthdayAutoSmsWidget*>());
    EXPECT_TRUE(page.tab_containers[3]->findChild<IdentityVerificationTab*>());
    EXPECT_EQ(page.loaded_tabs, std::vector<bool>({true, true, true, true}));
}

TEST_F(SmsMainWindowTest, OpeningSetsTheHeaderAndSuggestsTheAppLock) {
    MainWindow w;
    const auto open_sms = [&] { w.sidebar->activate_button(w.sidebar->button_map["sms"], nullptr, "sms"); };
    ConfirmDialog::answers().queue(true);
    open_sms();
    EXPECT_EQ(ConfirmDialog::answers().shown.size(), 1);
    EXPECT_TRUE(ConfirmDialog::answers().shown[0].startsWith(
        "از آنجا که مسئولیت پیامک‌های ارسالی"));
    EXPECT_EQ(w.header->title_label->text(), "✉️ پیامک مدرسه");
    EXPECT_TRUE(w.header->wallet_container->isVisibleTo(&w));
    EXPECT_TRUE(qobject_cast<SmsMainWindow*>(w.stack()->currentWidget()));
    // The SMS page is still current right after the answer and the move to the backup_password
    // page follows later, hence the wait of up to 2 seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w.stack()->currentWidget() == w.entry("backup_password")->widget; }, 2000));

    // "No" stays on the page; with the lock on nothing is asked.
    open_sms();
    EXPECT_EQ(ConfirmDialog::answers().shown.size(), 2);
    // The redirect after a "yes" is not immediate, so checking the current page without settling
    // first could pass too early.
    settle();
    EXPECT_TRUE(qobject_cast<SmsMainWindow*>(w.stack()->currentWidget()));
    get_app_lock_viewmodel()->set_lock(true, "1234", "سؤال", "جواب");
    ASSERT_TRUE(get_app_lock_viewmodel()->is_lock_enabled());
    open_sms();
    EXPECT_EQ(ConfirmDialog::answers().shown.size(), 2);
    w.resize(1100, 800);
    snapshot(w, "sms_page");
}

}  // namespace
}  // namespace tavirel
