#pragma once

#include <QObject>
#include <QString>

#include "utils/logging/logger.h"

namespace tavirel::logging {

// The logger property under which the logger set-up keeps its Qt handler.
inline constexpr const char* QT_HANDLER_PROPERTY = "qt_handler";

// A log handler that turns every record it receives into the signal
// log_emitted, on the thread that made the logging call (a receiver in
// another thread gets it queued).
class QtLogHandler : public QObject, public LogHandler {
    Q_OBJECT
public:
    explicit QtLogHandler(QObject* parent = nullptr);

signals:
    void log_emitted(const QString& level, const QString& message);

protected:
    void emit_(const LogRecord& record) override;
};

}  // namespace tavirel::logging
