// The process entry: both school files ready, the font, the shell built,
// the splash for a fixed 1500 ms, then the shell maximised.

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <iostream>
#include <string>

#include "config/config.h"
#include "di/helper_providers.h"
#include "seeders/setup.h"
#include "utils/platform.h"
#include "views/app_shell.h"
#include "views/application_look.h"
#include "views/components/custom_splash_screen.h"
#include "views/tavirel_application.h"
#include "views/window_openers.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using namespace tavirel;

// Before any window exists: the report goes to standard error and, when
// there is a screen to show it on, into a message box; the process then
// ends with status 1.
int fail_before_gui(int argc, char** argv, const std::string& message) {
    std::cerr << message << std::endl;
    QApplication app(argc, argv);
    const QString platform = QGuiApplication::platformName();
    if (platform != "offscreen" && platform != "minimal") {
        start_failure_box(app, QString::fromStdString(message))->exec();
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
    // One program per data folder: a second one would seed or write the
    // same files at the same time. A restore cut short is put right before
    // the folder is made.
    if (auto failure = platform::lock_data_folder(prepare_data_folder))
        return fail_before_gui(argc, argv, *failure);
    get_scheduler_logger();
    FileChanges changes;
    try {
        prepare_school_files(&changes);
    } catch (const std::exception& e) {
        std::cerr << "[setup] " << e.what() << std::endl;
        return fail_before_gui(argc, argv, school_file_failure_message(e, changes));
    }

    TavirelApplication app(argc, argv);
    apply_application_look(app);
    install_persian_qt_texts(app);
    install_window_openers();

    try {
        AppShell shell;
        CustomSplashScreen splash;
        splash.close_after(1500, [&] {
            shell.showMaximized();
            splash.close();
        });
        splash.show();
        const int status = app.exec();
        note_school_files_as_left();
        return status;
    } catch (const std::exception& e) {
        std::cerr << "تاویرل اجرا نشد: " << e.what() << std::endl;
        return 1;
    }
}
