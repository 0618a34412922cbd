#include "views/app_shell.h"

#include "di/viewmodel_providers.h"
#include "viewmodels/app_lock_view_model.h"
#include "views/backup_password/login/reset_password_page.h"
#include "views/backup_password/login/welcome_window.h"
#include "views/main_window.h"

namespace tavirel {

ShellWindows default_shell_windows() {
    return {
        .lock_state = [] { return get_app_lock_viewmodel()->lock_state(); },
        .main_window = [] { return static_cast<QWidget*>(new MainWindow()); },
        .unlock_window = [] { return static_cast<QWidget*>(new WelcomeWindow()); },
        .reset_page = [] { return static_cast<QWidget*>(new ResetPasswordPage()); },
    };
}

AppShell::AppShell(ShellWindows windows) : QMainWindow(nullptr), windows_(std::move(windows)) {
    setWindowTitle(QStringLiteral("تاویرل"));
    setMinimumSize(1000, 600);
    // An unreadable flag keeps the program locked.
    const std::optional<bool> locked = windows_.lock_state();
    if (locked.value_or(true))
        _show_login();
    else
        _show_main();
}

void AppShell::_show_login() {
    QWidget* unlock = windows_.unlock_window();
    connect(unlock, SIGNAL(login_successful()), this, SLOT(_show_main()));
    setCentralWidget(unlock);
}

void AppShell::_show_main() {
    // The window replaced is hidden and deleted from the event loop, as its
    // own handlers are still running when it reports success.
    setCentralWidget(windows_.main_window());
}

void AppShell::_show_reset() {
    QWidget* page = windows_.reset_page();
    connect(page, SIGNAL(reset_successful()), this, SLOT(_show_main()));
    setCentralWidget(page);
}

}  // namespace tavirel
