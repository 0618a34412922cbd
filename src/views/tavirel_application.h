#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

namespace tavirel {

// The program's application object. Its event delivery is the last line
// against a failure that a slot or handler did not catch: the exception is
// logged with the object and the event it came from, the user is told which
// action failed, and the program goes on. Slots catch their own failures;
// reaching this net is a fault of the slot. It also keeps Return and Enter
// typed in a dialog's fields from pressing a default button that would
// throw the typing away (DialogEnterKeys).
class TavirelApplication : public QApplication {
    Q_OBJECT
public:
    TavirelApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The log lines of the failures the net caught, oldest first; tests
    // read and clear them.
    static QStringList& caught();

    // The Persian sentence, after "❌ ", that names the action whose event
    // failed: the button's or menu entry's text, else the window's title.
    static QString failure_message(QObject* receiver);

private:
    void report(QObject* receiver, QEvent* event, const QString& what);
    bool message_pending_ = false;
};

}  // namespace tavirel
