#include "views/app_shell.h"

#include <QLabel>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "viewmodels/app_lock_view_model.h"
#include "views/components/asset_path.h"
#include "views/main_window.h"

namespace tavirel {

// Stands in for the unlock window until the lock screens exist: the program
// stays closed.
class LockedWindow : public QMainWindow {
    Q_OBJECT
public:
    LockedWindow() {
        setLayoutDirection(Qt::RightToLeft);
        setWindowTitle(QStringLiteral("ورود به تاویرل"));
        setMinimumSize(980, 540);
        auto* central = new QWidget();
        auto* layout = new QVBoxLayout(central);
        layout->setAlignment(Qt::AlignCenter);
        auto* logo = new QLabel();
        const QPixmap picture(asset_path(QString::fromLatin1(kLogoPath)));
        if (!picture.isNull())
            logo->setPixmap(picture.scaled(140, 140, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        logo->setAlignment(Qt::AlignCenter);
        auto* text = new QLabel(QStringLiteral("🔒 برنامه قفل است."));
        text->setAlignment(Qt::AlignCenter);
        text->setStyleSheet(QStringLiteral("font-size: 18px; color: #2c3e50;"));
        layout->addWidget(logo);
        layout->addWidget(text);
        setCentralWidget(central);
    }

signals:
    void login_successful();
    void reset_successful();
};

ShellWindows default_shell_windows() {
    return {
        .lock_state = [] { return get_app_lock_viewmodel()->lock_state(); },
        .main_window = [] { return static_cast<QWidget*>(new MainWindow()); },
        .unlock_window = [] { return static_cast<QWidget*>(new LockedWindow()); },
        .reset_page = [] { return static_cast<QWidget*>(new LockedWindow()); },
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

#include "app_shell.moc"
