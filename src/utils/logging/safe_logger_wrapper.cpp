/*
 * Turns a message and its arguments into one final text and passes it to the chosen logger
 * operation, letting no exception reach the caller. The arguments fill the message's placeholders,
 * appear in a mismatch report or are appended after spaces. A failure ends as one line on standard
 * error, except one raised while the mismatch report is being logged, which is dropped.
 */
#include "utils/logging/safe_logger_wrapper.h"

#include <cstdio>
#include <exception>

namespace tavirel::logging {

namespace {

std::string mismatch_text(int count, const std::string& message, const std::vector<LogValue>& extras) {
    std::string out = "ناهمخوانی در تعداد placeholderها (";
    out += std::to_string(count);
    out += ") و آرگومان\u200Cها (";
    out += std::to_string(extras.size());
    out += ") در پیام: ";
    out += message;
    out += ", آرگومان\u200Cها: (";
    for (std::size_t i = 0; i < extras.size(); ++i) {
        if (i) out += ", ";
        out += extras[i].repr();
    }
    if (extras.size() == 1) out += ",";
    out += ")";
    return out;
}

}  // namespace

void SafeLoggerWrapper::report_ignored(const char* what) noexcept {
    try {
        std::string line = "[SafeLoggerWrapper ERROR IGNORED: ";
        line += what ? what : "unknown error";
        line += "]\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    } catch (...) {
    }
}

void SafeLoggerWrapper::_safe_log(Operation op, const std::vector<LogValue>& values,
                                  const LogOptions& options) noexcept {
    if (values.empty()) return;
    try {
        const LogValue& message = values.front();
        std::vector<LogValue> extras(values.begin() + 1, values.end());
        if (message.kind == LogValue::Kind::Text && message.text.find('%') != std::string::npos &&
            !extras.empty()) {
            int count = count_placeholders(message.text);
            if (count == static_cast<int>(extras.size())) {
                (_logger->*op)(percent_format(message.text, extras), options);
                return;
            }
            // A wrong argument count still gives a record at the caller's level: two placeholders
            // with one argument show the counts 2 and 1, the raw message and the argument's repr.
            std::string text = mismatch_text(count, message.text, extras);
            try {
                (_logger->*op)(text, options);
            } catch (...) {
            }
            return;
        }
        // Without arguments the text goes out unformatted, so "50% done" keeps its percent sign.
        if (extras.empty()) {
            (_logger->*op)(message.str(), options);
            return;
        }
        std::string joined = message.str();
        for (const auto& v : extras) {
            joined += ' ';
            joined += v.str();
        }
        (_logger->*op)(joined, options);
    } catch (const std::exception& e) {
        report_ignored(e.what());
    } catch (...) {
        report_ignored(nullptr);
    }
}

std::shared_ptr<QtLogHandler> SafeLoggerWrapper::qt_handler() const {
    return std::dynamic_pointer_cast<QtLogHandler>(_logger->property(QT_HANDLER_PROPERTY));
}

}  // namespace tavirel::logging
