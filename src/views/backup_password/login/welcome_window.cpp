/*
 * Hosts the login screen and the recovery page as the central widget of one window and swaps them
 * on request. A password login and a finished recovery both end in login_successful, so a listener
 * needs just that one signal.
 */
#include "views/backup_password/login/welcome_window.h"

#include <iostream>

#include "views/backup_password/login/login_window.h"
#include "views/backup_password/login/reset_password_page.h"

namespace tavirel {

WelcomeWindow::WelcomeWindow() : QMainWindow(nullptr) {
    setWindowTitle(QStringLiteral("ورود به تاویرل"));
    setMinimumSize(980, 540);
    setLayoutDirection(Qt::RightToLeft);
    _show_login();
}

// Each swap starts in a handler of the screen replaced; setCentralWidget
// deletes that screen later, from the event loop.
void WelcomeWindow::_show_login() {
    auto* screen = new LoginWindow([this] { _on_login_success(); }, this);
    screen->switch_to_reset = [this] { _show_reset(); };
    setCentralWidget(screen);
}

void WelcomeWindow::_show_reset() {
    // Each visit gets a new page, so the connections below end with it and don't pile up over
    // repeated swaps.
    auto* page = new ResetPasswordPage(this);
    connect(page, &ResetPasswordPage::reset_successful, this, &WelcomeWindow::_on_reset_success);
    connect(page, &ResetPasswordPage::back_to_login, this, &WelcomeWindow::_show_login);
    setCentralWidget(page);
}

void WelcomeWindow::_on_login_success() { emit login_successful(); }

void WelcomeWindow::_on_reset_success() {
    std::cout << "----_on_reset_success" << std::endl;
    emit login_successful();
}

}  // namespace tavirel
