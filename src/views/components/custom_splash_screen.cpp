/*
 * Shows a greeting with a logo and a busy bar in a frameless window that stays on top. The
 * constructor sets the window up and builds its contents; close_after then starts a one-shot timer
 * whose end goes through _finish, which closes the window and hands control on. The timer needs a
 * running event loop.
 */
#include "views/components/custom_splash_screen.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "views/components/asset_path.h"

namespace tavirel {

CustomSplashScreen::CustomSplashScreen() : QWidget(nullptr) {
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Without a frame it still stands in the task bar, which names it.
    setWindowTitle(QStringLiteral("تاویرل"));
    setAttribute(Qt::WA_TranslucentBackground);
    init_ui();
}

void CustomSplashScreen::init_ui() {
    setFixedSize(500, 350);
    setLayoutDirection(Qt::RightToLeft);

    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);

    auto* logo = new QLabel();
    const QPixmap picture(asset_path(QString::fromLatin1(kLogoPath)));
    // A picture that cannot be loaded leaves the label without a logo, and the rest of the splash
    // is still shown.
    if (!picture.isNull())
        logo->setPixmap(picture.scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(QStringLiteral("background-color: #f9f0de;"));
    layout->addWidget(logo);

    auto* greeting = new QLabel(QStringLiteral("سلام، به تاویرل خوش آمدید..."));
    greeting->setAlignment(Qt::AlignCenter);
    greeting->setStyleSheet(QStringLiteral("color: #333; font-size: 20px;"));
    greeting->setFont(QFont(QStringLiteral("Vazir"), 12));
    layout->addWidget(greeting);

    progress = new QProgressBar();
    // Equal limits of 0 make Qt show a moving busy indicator instead of a percentage, so no value
    // has to be set.
    progress->setRange(0, 0);
    progress->setFixedWidth(300);
    progress->setStyleSheet(
        QStringLiteral("QProgressBar { border: 1px solid #bbb; border-radius: 5px; background: #f0f0f0; "
                       "text-align: center; }\n"
                       "QProgressBar::chunk { background-color: #0078d7; width: 20px; }"));
    layout->addWidget(progress, 0, Qt::AlignHCenter);

    setStyleSheet(QStringLiteral("QWidget { background-color: white; border-radius: 15px; }"));
}

void CustomSplashScreen::close_after(int delay_ms, std::function<void()> callback) {
    // With this as the context object, Qt drops the timer call if the splash is destroyed first;
    // the callback then does not run either.
    QTimer::singleShot(delay_ms, this, [this, callback = std::move(callback)] { _finish(callback); });
}

void CustomSplashScreen::_finish(const std::function<void()>& callback) {
    close();
    // An empty std::function would throw when called, so a splash without a callback just closes.
    if (callback) callback();
}

}  // namespace tavirel
