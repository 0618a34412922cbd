#include "utils/logging/setup_logger.h"

#include <mutex>

namespace tavirel::logging {

SafeLoggerWrapper get_scheduler_logger() {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    Logger& logger = get_logger(SCHEDULER_LOGGER_NAME);
    if (logger.hasHandlers()) return SafeLoggerWrapper(logger);
    logger.setLevel(DEBUG);
    auto formatter = std::make_shared<const Formatter>(LOG_FORMAT, LOG_DATE_FORMAT);
    auto console = std::make_shared<StderrHandler>();
    console->setLevel(INFO);
    console->setFormatter(formatter);
    logger.addHandler(console);
    // Held by the logger for the whole process; never parented or deleted
    // by Qt.
    auto qt = std::make_shared<QtLogHandler>();
    qt->setFormatter(formatter);
    logger.addHandler(qt);
    logger.setProperty(QT_HANDLER_PROPERTY, qt);
    return SafeLoggerWrapper(logger);
}

}  // namespace tavirel::logging
