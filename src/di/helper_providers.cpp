/*
 * Provides helper objects: the container keeps some, made on first request, while the age
 * calculator is built anew for each call and the log handler is read from the stored logger
 * wrapper.
 */
#include "di/helper_providers.h"

#include "utils/age_calculator.h"
#include "utils/date_time_service.h"
#include "utils/encryption_helper.h"
#include "utils/logging/setup_logger.h"
#include "utils/name_splitter_heuristic.h"
#include "utils/sms_cost_calculator.h"

namespace tavirel {

std::shared_ptr<EncryptionHelper> get_encryption_helper() {
    return DIContainer::get<EncryptionHelper>("encryption_helper",
                                              [] { return std::make_shared<EncryptionHelper>(); });
}

std::shared_ptr<SmsCostCalculator> get_sms_cost_calculator() {
    return DIContainer::get<SmsCostCalculator>("sms_cost_calculator",
                                               [] { return std::make_shared<SmsCostCalculator>(); });
}

std::shared_ptr<NameSplitterHeuristic> get_name_splitter_heuristic() {
    return DIContainer::get<NameSplitterHeuristic>("NameSplitterHeuristic",
                                                   [] { return std::make_shared<NameSplitterHeuristic>(); });
}

std::shared_ptr<logging::SafeLoggerWrapper> get_scheduler_logger() {
    return DIContainer::get<logging::SafeLoggerWrapper>("scheduler_logger", [] {
        // The logging:: qualifier picks the set-up function; without it this provider would call
        // itself without end.
        return std::make_shared<logging::SafeLoggerWrapper>(logging::get_scheduler_logger());
    });
}

// May be the first use of the wrapper, and then creates and stores it.
std::shared_ptr<logging::QtLogHandler> get_qt_log_handler() { return get_scheduler_logger()->qt_handler(); }

std::shared_ptr<AgeCalculator> get_age_calculator() {
    // The date is passed at construction, so a stored calculator would keep the day it was made.
    return std::make_shared<AgeCalculator>(AccurateDateTimeService::instance(true).get_persian_date_str());
}

}  // namespace tavirel
