#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "utils/logging/log_value.h"
#include "utils/logging/logger.h"
#include "utils/logging/qt_log_handler.h"

namespace tavirel::logging {

// The never-failing front of a logger. The six level operations take a
// message and its printf-style arguments (any printable values, plus an
// optional LogOptions), build the final text themselves and never throw:
// a faulty logging call must never stop a timetable run or a worker thread.
// Everything else is the wrapped logger's, reached unprotected.
class SafeLoggerWrapper {
public:
    using Operation = void (Logger::*)(const std::string&, const LogOptions&);

    explicit SafeLoggerWrapper(Logger& logger) : _logger(&logger) {}

    template <typename... Args>
    void debug(const Args&... args) noexcept {
        call(&Logger::debug, LogOptions{}, args...);
    }
    template <typename... Args>
    void info(const Args&... args) noexcept {
        call(&Logger::info, LogOptions{}, args...);
    }
    template <typename... Args>
    void warning(const Args&... args) noexcept {
        call(&Logger::warning, LogOptions{}, args...);
    }
    template <typename... Args>
    void error(const Args&... args) noexcept {
        call(&Logger::error, LogOptions{}, args...);
    }
    template <typename... Args>
    void critical(const Args&... args) noexcept {
        call(&Logger::critical, LogOptions{}, args...);
    }
    // ERROR with the failure being handled (call it inside a catch block).
    template <typename... Args>
    void exception(const Args&... args) noexcept {
        call(&Logger::exception, LogOptions{.exc_info = true}, args...);
    }

    // The shared body of the six operations.
    void _safe_log(Operation op, const std::vector<LogValue>& values, const LogOptions& options) noexcept;

    // Forwarded to the logger.
    Logger& logger() const { return *_logger; }
    Logger* operator->() const { return _logger; }
    std::vector<std::shared_ptr<LogHandler>> handlers() const { return _logger->handlers(); }
    void addHandler(std::shared_ptr<LogHandler> handler) { _logger->addHandler(std::move(handler)); }
    void removeHandler(const std::shared_ptr<LogHandler>& handler) { _logger->removeHandler(handler); }
    void setLevel(int level) { _logger->setLevel(level); }
    int level() const { return _logger->level(); }
    // The Qt handler that the configuration attached; null when there is none.
    std::shared_ptr<QtLogHandler> qt_handler() const;

private:
    template <typename... Args>
    void call(Operation op, LogOptions options, const Args&... args) noexcept {
        try {
            std::vector<LogValue> values;
            values.reserve(sizeof...(Args));
            (add(values, options, args), ...);
            _safe_log(op, values, options);
        } catch (...) {
            report_ignored(nullptr);
        }
    }

    template <typename T>
    static void add(std::vector<LogValue>& values, LogOptions& options, const T& v) {
        if constexpr (std::is_same_v<std::decay_t<T>, LogOptions>)
            options = v;
        else
            values.push_back(make_log_value(v));
    }

    static void report_ignored(const char* what) noexcept;

    Logger* _logger;
};

}  // namespace tavirel::logging
