#include <QApplication>
#include <QMessageBox>

#include "database/setup.h"
#include "views/app_shell.h"
#include "views/application_look.h"
#include "views/components/custom_splash_screen.h"

int main(int argc, char** argv) {
    using namespace tavirel;
    prepare_application_environment();
    if (auto failure = prepare_data_folder()) {
        QApplication app(argc, argv);
        QMessageBox::critical(nullptr, QStringLiteral("تاویرل"), QString::fromStdString(*failure));
        return 1;
    }
    prepare_school_files();

    QApplication app(argc, argv);
    apply_application_look(app);

    AppShell shell;
    CustomSplashScreen splash;
    splash.close_after(1500, [&] {
        shell.showMaximized();
        splash.close();
    });
    splash.show();
    return app.exec();
}
