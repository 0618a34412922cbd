/*
 * Records scheduler log messages in memory for tests to compare. The constructor raises the level
 * of the stderr handlers and attaches its own handler; the destructor undoes both. Messages may
 * arrive from another thread, so access to the stored lines goes through the handler's mutex.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "utils/logging/logger.h"
#include "utils/logging/setup_logger.h"

namespace tavirel::testing {

// Collects the scheduler logger's lines while it lives and keeps the console
// quiet meanwhile (the generator writes thousands of lines).
class SchedulerLogCapture {
public:
    SchedulerLogCapture() {
        logging::get_scheduler_logger();  // configures the logger once
        auto& logger = logging::get_logger(logging::SCHEDULER_LOGGER_NAME);
        for (const auto& h : logger.handlers()) {
            if (std::dynamic_pointer_cast<logging::StderrHandler>(h)) {
                // The old level is saved before it is changed, so the destructor can put it back.
                quieted_.emplace_back(h, h->level());
                h->setLevel(logging::WARNING);
            }
        }
        handler_ = std::make_shared<Handler>();
        logger.addHandler(handler_);
    }
    ~SchedulerLogCapture() {
        logging::get_logger(logging::SCHEDULER_LOGGER_NAME).removeHandler(handler_);
        for (auto& [h, level] : quieted_) h->setLevel(level);
    }
    // A copy would detach the handler and restore the levels a second time, too early for the
    // original.
    SchedulerLogCapture(const SchedulerLogCapture&) = delete;
    SchedulerLogCapture& operator=(const SchedulerLogCapture&) = delete;

    std::vector<std::string> lines() const {
        // Returns a copy made under the lock, so callers can iterate while logging goes on.
        std::lock_guard lock(handler_->mutex);
        return handler_->lines;
    }
    void clear() {
        std::lock_guard lock(handler_->mutex);
        handler_->lines.clear();
    }
    int count(const std::string& line) const {
        // lines() takes the mutex itself; locking here as well would deadlock, as std::mutex is
        // not recursive.
        const auto all = lines();
        return static_cast<int>(std::count(all.begin(), all.end(), line));
    }
    bool contains(const std::string& line) const { return count(line) > 0; }
    // Lines that begin with `prefix`, in order.
    std::vector<std::string> starting_with(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

private:
    struct Handler : logging::LogHandler {
        std::mutex mutex;
        std::vector<std::string> lines;
        void emit_(const logging::LogRecord& record) override {
            std::lock_guard lock(mutex);
            lines.push_back(record.message);
        }
    };
    std::shared_ptr<Handler> handler_;
    // Shared ownership keeps the handlers alive until their levels are restored.
    std::vector<std::pair<std::shared_ptr<logging::LogHandler>, int>> quieted_;
};

}  // namespace tavirel::testing
