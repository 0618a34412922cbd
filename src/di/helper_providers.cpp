#include "di/helper_providers.h"

#include "utils/logging/setup_logger.h"

namespace tavirel {

std::shared_ptr<logging::SafeLoggerWrapper> get_scheduler_logger() {
    return DIContainer::get<logging::SafeLoggerWrapper>("scheduler_logger", [] {
        return std::make_shared<logging::SafeLoggerWrapper>(logging::get_scheduler_logger());
    });
}

std::shared_ptr<logging::QtLogHandler> get_qt_log_handler() { return get_scheduler_logger()->qt_handler(); }

}  // namespace tavirel
