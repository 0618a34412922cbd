/*
 * Delivers the program's events through a handler that catches exceptions, logs them and tells the
 * user which action failed. notify passes an event on to Qt and, when an exception comes back,
 * hands the receiver, the event and the error text to report. That adds a line to the caught list
 * and to the log, then queues a message box for the event loop. message_pending_ stays set from
 * the queuing until the box has returned, so failures in between are logged without a box of their
 * own.
 */
#include "views/tavirel_application.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMetaEnum>
#include <QPointer>
#include <QWidget>
#include <exception>

#include "utils/logging/logger.h"
#include "utils/logging/setup_logger.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/message_box.h"

namespace tavirel {

namespace {

logging::Logger& shell_log() {
    auto& log = logging::get_logger("shell");
    // The shell's lines reach the console like the scheduler's.
    if (!log.hasHandlers()) {
        // Added only when there is no handler yet; a later call would otherwise attach a second
        // one.
        auto console = std::make_shared<logging::StderrHandler>();
        console->setFormatter(
            std::make_shared<const logging::Formatter>(logging::LOG_FORMAT, logging::LOG_DATE_FORMAT));
        log.addHandler(console);
    }
    return log;
}

// Drops the shortcut mark and collapses line breaks and runs of spaces: "&Save\n all" becomes
// "Save all".
QString plain(QString text) {
    text.remove(QLatin1Char('&'));
    return text.simplified();
}

QString describe_object(QObject* o) {
    if (!o) return QStringLiteral("(none)");
    QString text = QString::fromLatin1(o->metaObject()->className());
    if (!o->objectName().isEmpty()) text += QStringLiteral(" '") + o->objectName() + QLatin1Char('\'');
    if (auto* button = qobject_cast<QAbstractButton*>(o); button && !button->text().isEmpty())
        text += QStringLiteral(" \"") + plain(button->text()) + QLatin1Char('"');
    if (auto* w = qobject_cast<QWidget*>(o))
        if (QWidget* window = w->window(); window && !window->windowTitle().isEmpty())
            text += QStringLiteral(" in \"") + window->windowTitle() + QLatin1Char('"');
    return text;
}

QString describe_event(QEvent* e) {
    if (!e) return QStringLiteral("(none)");
    // valueToKey gives null for a type without a name, such as an event numbered 1001; the number
    // is logged instead.
    const char* key = QMetaEnum::fromType<QEvent::Type>().valueToKey(e->type());
    return key ? QString::fromLatin1(key) : QString::number(static_cast<int>(e->type()));
}

// The text the user knows the failed action by.
QString action_name(QObject* receiver) {
    if (auto* action = qobject_cast<QAction*>(receiver)) return plain(action->text());
    if (auto* menu = qobject_cast<QMenu*>(receiver))
        if (QAction* action = menu->activeAction()) return plain(action->text());
    // Climbs from the receiver through its parents: the first button with a text or a tool tip
    // gives the name, a button with neither is passed over, and a window's title ends the climb.
    // An empty result makes failure_message use its general wording.
    for (QObject* o = receiver; o; o = o->parent()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const QString text = plain(button->text());
            if (!text.isEmpty()) return text;
            if (!button->toolTip().isEmpty()) return plain(button->toolTip());
        }
        if (w->isWindow()) return plain(w->windowTitle());
    }
    return QString();
}

}  // namespace

TavirelApplication::TavirelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // A filter on the application object sees events before their receivers do.
    installEventFilter(new DialogEnterKeys(this));
}

QStringList& TavirelApplication::caught() {
    static QStringList lines;
    return lines;
}

QString TavirelApplication::failure_message(QObject* receiver) {
    const QString name = action_name(receiver);
    const QString rest =
        QStringLiteral(" انجام نشد؛ خطا در گزارش برنامه ثبت شد و می\u200cتوانید کارتان را ادامه دهید.");
    if (name.isEmpty()) return QStringLiteral("❌ کاری که خواستید") + rest;
    return QStringLiteral("❌ «") + name + QStringLiteral("»") + rest;
}

bool TavirelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        report(receiver, event, QString::fromUtf8(e.what()));
    } catch (...) {
        report(receiver, event, QStringLiteral("unknown exception"));
    }
    return false;
}

void TavirelApplication::report(QObject* receiver, QEvent* event, const QString& what) {
    const QString line = QStringLiteral("exception reached event delivery: ") + what +
                         QStringLiteral("; object ") + describe_object(receiver) +
                         QStringLiteral(", event ") + describe_event(event);
    caught() << line;
    shell_log().error(line.toStdString());
    // Shown from the event loop, once at a time: a handler that fails on
    // every paint must not pile up boxes, nor open one inside its own unwind.
    if (message_pending_) return;
    message_pending_ = true;
    // The name and the window are taken now, because the receiver may be destroyed before the
    // queued call runs; the QPointer turns null if the window goes first.
    const QString text = failure_message(receiver);
    QPointer<QWidget> parent;
    if (auto* w = qobject_cast<QWidget*>(receiver)) parent = w->window();
    QMetaObject::invokeMethod(
        this,
        [this, text, parent] {
            message_box::critical(parent, QStringLiteral("خطا"), text);
            message_pending_ = false;
        },
        Qt::QueuedConnection);
}

}  // namespace tavirel
