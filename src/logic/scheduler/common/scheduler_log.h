#pragma once

#include "utils/logging/setup_logger.h"

namespace tavirel::scheduler {

// The scheduler logger that every rule and handler of the greedy generator
// writes its decisions to; the progress view shows these lines.
inline logging::SafeLoggerWrapper& scheduler_log() {
    static logging::SafeLoggerWrapper logger = logging::get_scheduler_logger();
    return logger;
}

}  // namespace tavirel::scheduler
