#include "views/application_look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include "views/components/asset_path.h"
#include "views/components/pdf/html_to_pdf.h"

namespace tavirel {

void prepare_application_environment() { prepare_web_engine_environment(); }

bool apply_application_look(QApplication& app) {
    app.setLayoutDirection(Qt::RightToLeft);
    const int id = QFontDatabase::addApplicationFont(asset_path(QString::fromLatin1(kVazirFontPath)));
    if (id == -1) return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return false;
    app.setFont(QFont(families.first(), 11));
    // Some forms ask for Tahoma by name; where it is not installed they get
    // the program's own font (with Persian digits) rather than whatever the
    // system would pick.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), families.first());
    return true;
}

}  // namespace tavirel
