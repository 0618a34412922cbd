/*
 * Checks which window AppShell puts at its centre: the main window when the lock is off, the
 * unlock window when the lock is on or its flag can't be read. The first tests give the shell
 * builders that count how often each window is made; the later ones let it build the real windows
 * on a school file in a temporary data folder.
 */
#include "views/app_shell.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QTest>

#include "config/config.h"
#include "database/db.h"
#include "di/di_container.h"
#include "di/repository_providers.h"
#include "support/temp_data_dir.h"
#include "views/components/dialog/no_school_error_dialog.h"
#include "views/components/header/header_bar_manager.h"
#include "views/components/navigation_manager.h"

namespace tavirel {
namespace {

class FakeUnlock : public QWidget {
    Q_OBJECT
signals:
    void login_successful();
};

struct Counts {
    int main = 0, unlock = 0;
    // Becomes null by itself once the shell has deleted the window, so a test can see the
    // deletion.
    QPointer<FakeUnlock> last_unlock;
};

// The builders hold a reference to counts, so counts must outlive the shell; the tests declare it
// first.
ShellWindows fake_windows(std::optional<bool> lock, Counts& counts) {
    return {
        .lock_state = [lock] { return lock; },
        .main_window =
            [&counts] {
                ++counts.main;
                auto* w = new QWidget();
                w->setObjectName("main");
                return w;
            },
        .unlock_window =
            [&counts] {
                ++counts.unlock;
                counts.last_unlock = new FakeUnlock();
                counts.last_unlock->setObjectName("unlock");
                return static_cast<QWidget*>(counts.last_unlock.data());
            },
        .reset_page = [] { return new QWidget(); },
    };
}

TEST(AppShell, LockOffBuildsTheMainWindowAtOnceAndStaysHidden) {
    Counts counts;
    AppShell shell(fake_windows(false, counts));
    EXPECT_EQ(counts.main, 1);
    EXPECT_EQ(counts.unlock, 0);
    EXPECT_EQ(shell.centralWidget()->objectName(), "main");
    EXPECT_FALSE(shell.isVisible());
    EXPECT_EQ(shell.windowTitle(), "تاویرل");
    EXPECT_EQ(shell.minimumSize(), QSize(1000, 600));
}

TEST(AppShell, LockedUntilTheUnlockWindowSignalsSuccess) {
    struct Case {
        const char* name;
        std::optional<bool> lock;
    };
    // An unreadable flag keeps the program closed as well.
    for (const Case& c : {Case{"lock on", true}, Case{"flag unreadable", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        Counts counts;
        AppShell shell(fake_windows(c.lock, counts));
        EXPECT_EQ(counts.main, 0);
        EXPECT_EQ(shell.centralWidget()->objectName(), "unlock");

        QPointer<FakeUnlock> unlock = counts.last_unlock;
        emit unlock->login_successful();
        EXPECT_EQ(counts.main, 1);
        EXPECT_EQ(shell.centralWidget()->objectName(), "main");
        EXPECT_EQ(shell.windowTitle(), "تاویرل");
        // The unlock window is still there for its own handlers, and goes later.
        ASSERT_TRUE(unlock);
        EXPECT_TRUE(unlock->isHidden());
        // A deferred delete is only a posted event, and no event loop runs here, so it is
        // delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(unlock.isNull());
    }
}

class AppShellOnSchoolFile : public testing::DataDirTest {
protected:
    void SetUp() override {
        DIContainer::clear();
        db::init_db();
        // The real main window meets a file without a school: its welcome
        // is answered at once.
        NoSchoolErrorDialog::answers().clear();
        NoSchoolErrorDialog::answers().set_default(true);
    }
    void TearDown() override {
        NoSchoolErrorDialog::answers().clear();
        // Both pointers are global, so they are cleared lest the next test meet this one's window
        // or header.
        NavigationManager::set_main_window(nullptr);
        HeaderBarManager::set_header(nullptr);
        DIContainer::clear();
    }
    static bool hosts_lock_screen(const AppShell& shell) {
        return shell.centralWidget()->windowTitle() == "ورود به تاویرل";
    }
};

TEST_F(AppShellOnSchoolFile, GateReadsTheStoredFlag) {
    {
        AppShell fresh;
        EXPECT_FALSE(hosts_lock_screen(fresh));
        EXPECT_EQ(fresh.centralWidget()->minimumSize(), QSize(1000, 600));
        EXPECT_EQ(fresh.centralWidget()->layoutDirection(), Qt::RightToLeft);
    }
    // The flag is stored after the first shell is gone, so the second one must read it from the
    // school file.
    get_app_lock_repository()->set_lock(true, "1234");
    AppShell locked;
    EXPECT_TRUE(hosts_lock_screen(locked));
}

TEST_F(AppShellOnSchoolFile, UnreadableFlagFailsClosed) {
    db::close_all_connections();
    QFile f(QString::fromStdString(config::db_path_main()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A page of x has no SQLite header, so the flag can't be read and the lock screen must come
    // up.
    f.write(QByteArray(4096, 'x'));
    f.close();
    AppShell shell;
    EXPECT_TRUE(hosts_lock_screen(shell));
}

}  // namespace
}  // namespace tavirel

#include "app_shell_test.moc"
