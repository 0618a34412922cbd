#include "utils/logging/qt_log_handler.h"

#include <QMetaMethod>
#include <cstdio>

namespace tavirel::logging {

QtLogHandler::QtLogHandler(QObject* parent) : QObject(parent) { setLevel(DEBUG); }

void QtLogHandler::emit_(const LogRecord& record) {
    // Nobody listens (a run without a progress view): nothing to format.
    if (!isSignalConnected(QMetaMethod::fromSignal(&QtLogHandler::log_emitted))) return;
    try {
        QString text = QString::fromStdString(format(record));
        Q_EMIT log_emitted(QString::fromStdString(record.levelname), text);
    } catch (...) {
        std::fputs("[QtLogHandler ERROR IGNORED]\n", stderr);
        std::fflush(stderr);
    }
}

}  // namespace tavirel::logging
