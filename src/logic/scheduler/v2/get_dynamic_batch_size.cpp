/*
 * Computes a batch size by scaling the processor count with the memory figures and clamping the
 * result to the caller's limits. The arguments are checked first, and a rejected one ends the call
 * with the default before the machine is asked for its figures. The three probe readings are then
 * taken one by one, each in its own try block, so that a failed reading costs only its own figure.
 * An outer handler turns an exception from the remaining steps into the default as well.
 */
#include "logic/scheduler/v2/get_dynamic_batch_size.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "logic/scheduler/common/system_info.h"
#include "utils/logging/setup_logger.h"

namespace tavirel::scheduler::v2 {

namespace {

logging::SafeLoggerWrapper& logger() {
    static logging::SafeLoggerWrapper log = logging::get_scheduler_logger();
    return log;
}

// Rethrowing is the way to reach the type behind an exception_ptr. The pointer must not be null,
// so call this from inside a catch block with std::current_exception(), as the handlers below do.
std::string what_of(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

int get_dynamic_batch_size(long long total_classes, long long min_batch_size, long long max_batch_size,
                           int default_batch_size) {
    try {
        if (total_classes < 0) {
            logger().error("ورودی total_classes نامعتبر است: %s. بازگشت به پیش\u200cفرض %d", total_classes,
                           default_batch_size);
            return default_batch_size;
        }
        if (min_batch_size < 1) {
            logger().error("ورودی min_batch_size نامعتبر است: %s. بازگشت به پیش\u200cفرض %d", min_batch_size,
                           default_batch_size);
            return default_batch_size;
        }
        // The minimum is already known to be at least 1 here, so passing this test also makes the
        // maximum at least 1 and gives the final clamp a valid range.
        if (max_batch_size < min_batch_size) {
            logger().error(
                "ورودی max_batch_size نامعتبر است: %s (باید >= min_batch_size=%d). بازگشت به پیش\u200cفرض %d",
                max_batch_size, min_batch_size, default_batch_size);
            return default_batch_size;
        }
        if (total_classes == 0) {
            logger().warning("تعداد کلاس\u200cها صفر است. بازگشت به پیش\u200cفرض %d", default_batch_size);
            return default_batch_size;
        }

        const SystemProbe& probe = system_probe();
        // The fallback is set before the reading and replaced only by a valid value, so it stands
        // both after a throw and after a rejected figure.
        long long cpu_count = 4;
        try {
            const std::optional<int> read = probe.cpu_count();
            if (!read || *read < 1) {
                if (read) {
                    logger().warning("cpu_count نامعتبر است: %s. استفاده از مقدار پیش\u200cفرض 4", *read);
                } else {
                    logger().warning("cpu_count نامعتبر است: %s. استفاده از مقدار پیش\u200cفرض 4", "None");
                }
            } else {
                cpu_count = *read;
            }
        } catch (...) {
            logger().error("خطا در گرفتن cpu_count: %s. استفاده از مقدار پیش\u200cفرض 4",
                           what_of(std::current_exception()));
        }

        double available_memory_mb = 1000;
        try {
            // Bytes to units of 1048576, so 2097152000 bytes give 2000.
            const double read = probe.available_memory_bytes() / 1048576.0;
            if (read < 0) {
                logger().warning("available_memory_mb نامعتبر است: %.2f. استفاده از مقدار پیش\u200cفرض 1000",
                                 read);
            } else {
                available_memory_mb = read;
            }
        } catch (...) {
            logger().error("خطا در گرفتن available_memory: %s. استفاده از مقدار پیش\u200cفرض 1000MB",
                           what_of(std::current_exception()));
        }

        double memory_percent = 50;
        try {
            const double read = probe.memory_percent();
            if (read < 0 || read > 100) {
                logger().warning("memory_percent نامعتبر است: %.1f. استفاده از مقدار پیش\u200cفرض 50%%",
                                 read);
            } else {
                memory_percent = read;
            }
        } catch (...) {
            logger().error("خطا در گرفتن memory_percent: %s. استفاده از مقدار پیش\u200cفرض 50%%",
                           what_of(std::current_exception()));
        }

        const double memory_factor = available_memory_mb / 1000;
        // The floor of 0.1 keeps a full memory from reducing the product to zero: 50 % in use
        // gives 0.5, while 95 % gives 0.1 instead of 0.05.
        const double memory_usage_factor = std::max(0.1, 1 - memory_percent / 100);
        // With 8 processors, 4000 MB and 50 % in use this is 8 * 4 * 0.5 = 16, which the default
        // maximum cuts to 10. The three fallbacks give 4 * 1 * 0.5 = 2.
        long long calculated_batch_size = static_cast<long long>(
            std::ceil(static_cast<double>(cpu_count) * memory_factor * memory_usage_factor));
        if (total_classes < max_batch_size)
            calculated_batch_size = std::min(calculated_batch_size, total_classes);
        // The minimum is applied last and wins over the class count: one class with a minimum of 2
        // gives 2.
        const long long batch_size =
            std::max(min_batch_size, std::min(calculated_batch_size, max_batch_size));
        logger().info(
            "محاسبه batch_size: cpu_count=%d, available_memory=%.2fMB, memory_percent=%.1f%%, "
            "total_classes=%d, "
            "min_batch_size=%d, max_batch_size=%d, نتیجه=%d",
            cpu_count, available_memory_mb, memory_percent, total_classes, min_batch_size, max_batch_size,
            batch_size);
        return static_cast<int>(batch_size);
    } catch (...) {
        logger().error("خطای غیرمنتظره در get_dynamic_batch_size: %s. بازگشت به پیش\u200cفرض %d",
                       what_of(std::current_exception()), default_batch_size);
        return default_batch_size;
    }
}

}  // namespace tavirel::scheduler::v2
