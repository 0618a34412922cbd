#pragma once

#include <QMainWindow>

namespace tavirel {

// Stands in front of the main window at start-up while the lock is on,
// showing the password screen or the recovery page.
class WelcomeWindow : public QMainWindow {
    Q_OBJECT
public:
    WelcomeWindow();

public slots:
    void _show_login();
    void _show_reset();
    void _on_login_success();
    void _on_reset_success();

signals:
    void login_successful();
};

}  // namespace tavirel
