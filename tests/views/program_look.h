#pragma once

#include <QApplication>
#include <QFont>
#include <QMap>
#include <QString>
#include <QStringList>

#include "views/application_look.h"

namespace tavirel::testing {

// The program's look while a case runs: its font, right-to-left layout,
// style sheet and the font families the windows ask for mapped to the
// shipped font. What the application had before is put back at the end, so
// a later case of the same process draws and prints as it would alone.
class ProgramLook {
public:
    ProgramLook()
        : font_(QApplication::font()),
          direction_(QApplication::layoutDirection()),
          style_sheet_(qApp->styleSheet()) {
        for (const QString& family : QFont::substitutions())
            substitutes_.insert(family, QFont::substitutes(family));
    }
    ~ProgramLook() {
        for (const QString& family : QFont::substitutions()) QFont::removeSubstitutions(family);
        for (auto it = substitutes_.cbegin(); it != substitutes_.cend(); ++it)
            QFont::insertSubstitutions(it.key(), it.value());
        qApp->setStyleSheet(style_sheet_);
        QApplication::setLayoutDirection(direction_);
        QApplication::setFont(font_);
    }
    ProgramLook(const ProgramLook&) = delete;
    ProgramLook& operator=(const ProgramLook&) = delete;

    static bool apply() { return apply_application_look(*qApp); }

private:
    QFont font_;
    Qt::LayoutDirection direction_;
    QString style_sheet_;
    QMap<QString, QStringList> substitutes_;
};

}  // namespace tavirel::testing
