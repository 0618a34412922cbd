#include "views/application_look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

#include "views/components/asset_path.h"
#include "views/components/pdf/html_to_pdf.h"

namespace tavirel {

void prepare_application_environment() { prepare_web_engine_environment(); }

bool install_persian_qt_texts(QApplication& app) {
    const QString name = QStringLiteral("qtbase_fa");
    if (app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return true;
    auto* translator = new QTranslator(&app);
    translator->setObjectName(name);
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    return true;
}

namespace {

const char* const kFamiliesTheWindowsAskFor[] = {"Tahoma",   "Vazir",     "Vazirmatn", "IRANSans",
                                                 "Segoe UI", "Fira Sans", "Arial",     "Consolas"};

}  // namespace

bool apply_application_look(QApplication& app) {
    app.setLayoutDirection(Qt::RightToLeft);
    const int id = QFontDatabase::addApplicationFont(asset_path(QString::fromLatin1(kVazirFontPath)));
    if (id == -1) return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return false;
    app.setFont(QFont(families.first(), 11));
    // Forms ask for families by name (Tahoma, Vazir, IRANSans, Segoe UI,
    // ...); where one is not installed they get the program's own font,
    // with its Persian digits, rather than whatever the system would pick.
    for (const char* asked : kFamiliesTheWindowsAskFor)
        if (!QFontDatabase::hasFamily(QString::fromLatin1(asked)))
            QFont::insertSubstitution(QString::fromLatin1(asked), families.first());
    return true;
}

}  // namespace tavirel
