// The process entry: both school files ready, the font, the shell built,
// the splash for a fixed 1500 ms, then the shell maximised.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <exception>
#include <iostream>
#include <string>

#include "config/config.h"
#include "di/helper_providers.h"
#include "seeders/setup.h"
#include "views/app_shell.h"
#include "views/application_look.h"
#include "views/components/custom_splash_screen.h"
#include "views/window_openers.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using namespace tavirel;

// A school file that exists, holds bytes and does not begin as every SQLite
// database begins.
bool is_foreign_file(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.exists() || f.size() == 0) return false;
    if (!f.open(QIODevice::ReadOnly)) return true;
    return f.read(16) != QByteArray("SQLite format 3\0", 16);
}

std::string school_file_failure(const std::exception& e) {
    std::string culprit;
    for (const std::string& path : {config::db_path_main(), config::db_path_aux()})
        if (is_foreign_file(path)) {
            culprit = path;
            break;
        }
    std::string text;
    if (!culprit.empty()) {
        text =
            "فایل مدرسه «" + QFileInfo(QString::fromStdString(culprit)).fileName().toStdString() +
            "» پایگاه داده\u200cی تاویرل نیست یا آسیب دیده است:\n" + culprit +
            "\n\nبرنامه این فایل را دست نزد و بسته می\u200cشود. فایل را بررسی کنید یا آن را از نسخه\u200cی "
            "پشتیبان بازگردانید و برنامه را دوباره اجرا کنید.";
    } else {
        text =
            "آماده\u200cسازی فایل\u200cهای مدرسه انجام نشد و برنامه بسته می\u200cشود. فایل\u200cهای "
            "پوشه\u200cی "
            "داده\u200cها دست نخورده\u200cاند:\n" +
            config::app_data_dir();
    }
    return text + "\n\nجزئیات خطا: " + e.what();
}

// Before any window exists: the report goes to standard error and, when
// there is a screen to show it on, into a message box; the process then
// ends with status 1.
int fail_before_gui(int argc, char** argv, const std::string& message) {
    std::cerr << message << std::endl;
    QApplication app(argc, argv);
    const QString platform = QGuiApplication::platformName();
    if (platform != "offscreen" && platform != "minimal") {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("تاویرل"), QString::fromStdString(message),
                        QMessageBox::Ok);
        box.setLayoutDirection(Qt::RightToLeft);
        box.exec();
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    SetConsoleOutputCP(CP_UTF8);
#endif
    // Before the application object exists: the web engine's flags and GL
    // sharing, the data folder, the logger.
    prepare_application_environment();
    if (auto failure = prepare_data_folder()) return fail_before_gui(argc, argv, *failure);
    get_scheduler_logger();
    try {
        prepare_school_files();
    } catch (const std::exception& e) {
        return fail_before_gui(argc, argv, school_file_failure(e));
    }

    QApplication app(argc, argv);
    apply_application_look(app);
    install_window_openers();

    try {
        AppShell shell;
        CustomSplashScreen splash;
        splash.close_after(1500, [&] {
            shell.showMaximized();
            splash.close();
        });
        splash.show();
        return app.exec();
    } catch (const std::exception& e) {
        std::cerr << "تاویرل اجرا نشد: " << e.what() << std::endl;
        return 1;
    }
}
