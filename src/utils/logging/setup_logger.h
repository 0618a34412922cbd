#pragma once

#include "utils/logging/safe_logger_wrapper.h"

namespace tavirel::logging {

// The "scheduler" logger, configured on the first call (level DEBUG; a
// console handler on standard error at INFO, then a QtLogHandler, sharing
// the format "%(asctime)s [%(levelname)s] %(name)s: %(message)s" with the
// time "%H:%M:%S"); every call returns a new wrapper around it.
SafeLoggerWrapper get_scheduler_logger();

inline constexpr const char* SCHEDULER_LOGGER_NAME = "scheduler";
inline constexpr const char* LOG_FORMAT = "%(asctime)s [%(levelname)s] %(name)s: %(message)s";
inline constexpr const char* LOG_DATE_FORMAT = "%H:%M:%S";

}  // namespace tavirel::logging
