#pragma once

#include <QMainWindow>
#include <functional>
#include <optional>

namespace tavirel {

// The windows the shell hosts, made when they are needed. The unlock window
// declares the signal login_successful() and the reset page
// reset_successful().
struct ShellWindows {
    // The app-lock flag; no value when it cannot be read.
    std::function<std::optional<bool>()> lock_state;
    std::function<QWidget*()> main_window;
    std::function<QWidget*()> unlock_window;
    std::function<QWidget*()> reset_page;
};

// The program's own windows and the app-lock view-model's flag.
ShellWindows default_shell_windows();

// The one lasting top-level window. Built hidden; it passes the app-lock
// gate once: locked (or unreadable) it hosts the unlock window until that
// signals success, otherwise the main window at once.
class AppShell : public QMainWindow {
    Q_OBJECT
public:
    explicit AppShell(ShellWindows windows = default_shell_windows());

public slots:
    void _show_login();
    void _show_main();
    void _show_reset();

private:
    ShellWindows windows_;
};

}  // namespace tavirel
