#include "database/db.h"
#include "logic/config/config.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tavirel::config::ensure_app_data_dir();
    QMainWindow w;
    w.show();
    return app.exec();
}
