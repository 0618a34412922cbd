#include "views/application_look.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "views/components/asset_path.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/style/load_embedded_vazirmatn_font.h"

namespace tavirel {

namespace {

// The biggest visible ordinary window but `w`: the program's main window
// when no window is active (as before the first activation).
QWidget* largest_other_window(const QWidget* w) {
    QWidget* best = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == w || !top->isVisible() || top->windowType() != Qt::Window) continue;
        const auto area = [](const QWidget* x) { return qint64(x->width()) * x->height(); };
        if (!best || area(top) > area(best)) best = top;
    }
    return best;
}

// Centres a plain top-level window on the active window when it is first
// shown, unless the code placed it itself. Dialogs centre on their parent
// already; popups, tool tips and maximised windows are left alone.
class CentreNewWindows : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || w->windowType() != Qt::Window || w->testAttribute(Qt::WA_Moved) ||
            w->property("tavirel_centred").toBool() || w->isMaximized() || w->isFullScreen() ||
            qobject_cast<QDialog*>(w))
            return false;
        w->setProperty("tavirel_centred", true);
        QWidget* over = w->parentWidget() ? w->parentWidget()->window() : QApplication::activeWindow();
        if (!over || over == w) over = largest_other_window(w);
        if (!over) return false;
        QRect frame = w->frameGeometry();
        frame.moveCenter(over->frameGeometry().center());
        // Kept on the screen of the window it opens over.
        if (QScreen* screen = over->screen()) {
            const QRect area = screen->availableGeometry();
            frame.moveLeft(
                std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
            frame.moveTop(
                std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
        }
        w->move(frame.topLeft());
        return false;
    }
};

const char* const kFamiliesTheWindowsAskFor[] = {"Tahoma",   "Vazir",     "Vazirmatn", "IRANSans",
                                                 "Segoe UI", "Fira Sans", "Arial",     "Consolas"};

}  // namespace

void prepare_application_environment() { prepare_web_engine_environment(); }

void centre_new_windows_on_the_active_one(QApplication& app) {
    const QString name = QStringLiteral("tavirel_centre_new_windows");
    if (app.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new CentreNewWindows(&app);
    filter->setObjectName(name);
    app.installEventFilter(filter);
}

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

std::unique_ptr<QMessageBox> start_failure_box(QApplication& app, const QString& message) {
    apply_application_look(app);
    install_persian_qt_texts(app);
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("تاویرل"), message,
                                             QMessageBox::Ok);
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

bool apply_application_look(QApplication& app) {
    app.setLayoutDirection(Qt::RightToLeft);
    // Forms give their lists a rounded border; without these rules Qt draws
    // the list's button as a square box over that border.
    app.setStyleSheet(
        QStringLiteral(
            "QComboBox::drop-down { subcontrol-origin: content; subcontrol-position: center right; "
            "width: 22px; border: none; background: transparent; }\n"
            "QComboBox::down-arrow { image: url(%1); width: 10px; height: 10px; }")
            .arg(asset_path(QStringLiteral("views/assets/images/arrow_down_icon.png"))));
    centre_new_windows_on_the_active_one(app);
    const std::optional<QString> family = registered_font_family();
    if (!family) return false;
    app.setFont(QFont(*family, 11));
    // Forms ask for families by name (Tahoma, Vazir, IRANSans, Segoe UI,
    // ...); where one is not installed they get the program's own font,
    // with its Persian digits, rather than whatever the system would pick.
    for (const char* asked : kFamiliesTheWindowsAskFor)
        if (!QFontDatabase::hasFamily(QString::fromLatin1(asked)))
            QFont::insertSubstitution(QString::fromLatin1(asked), *family);
    return true;
}

}  // namespace tavirel
