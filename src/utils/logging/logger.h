#pragma once

#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A small logging facility: loggers found by name, levels, handlers with a
// level and a formatter of their own. The handler list is guarded by the
// logger's lock and a record goes to a snapshot of it, so a handler may add or
// remove handlers while a record passes; each handler outputs one record at a
// time under its own lock, so lines of different threads never interleave.
namespace tavirel::logging {

enum Level : int { DEBUG = 10, INFO = 20, WARNING = 30, ERROR = 40, CRITICAL = 50 };

// "DEBUG", "INFO", ... for the five levels; "Level N" for any other number.
std::string level_name(int level);

struct LogRecord {
    std::string name;  // the logger's name
    int level = INFO;
    std::string levelname;
    std::string message;  // the final text, never substituted again
    std::chrono::system_clock::time_point created;
    // Description of the failure being handled when the record was made
    // (kind and message), for records made by `exception`.
    std::optional<std::string> exc_text;
};

// Options a caller may pass with a record.
struct LogOptions {
    // Attach the description of the failure being handled (the exception
    // caught by the enclosing catch block).
    bool exc_info = false;
};

// Formats a record with %(field)s fields (asctime, levelname, levelno, name,
// message, created) and a strftime time format; "%%" gives "%". An unknown
// field is an error (std::runtime_error).
class Formatter {
public:
    explicit Formatter(std::string fmt = "%(message)s", std::string datefmt = "%H:%M:%S");
    virtual ~Formatter() = default;
    virtual std::string format(const LogRecord& record) const;
    std::string format_time(const LogRecord& record) const;

    const std::string& fmt() const { return fmt_; }
    const std::string& datefmt() const { return datefmt_; }

private:
    std::string fmt_;
    std::string datefmt_;
};

class LogHandler {
public:
    LogHandler();
    virtual ~LogHandler() = default;
    LogHandler(const LogHandler&) = delete;
    LogHandler& operator=(const LogHandler&) = delete;

    void setLevel(int level);
    int level() const;
    void setFormatter(std::shared_ptr<const Formatter> formatter);
    std::shared_ptr<const Formatter> formatter() const;

    // The record formatted with this handler's formatter (the message alone
    // when it has none). May throw what the formatter throws.
    std::string format(const LogRecord& record) const;

    // Outputs one record under the handler's lock. Never throws.
    void handle(const LogRecord& record);

protected:
    // Outputs one record; called under the handler's lock. ("emit" is a Qt
    // keyword, hence the underscore.)
    virtual void emit_(const LogRecord& record) = 0;

private:
    mutable std::mutex config_mutex_;
    std::mutex emit_mutex_;
    int level_ = 0;
    std::shared_ptr<const Formatter> formatter_;
};

// Writes each formatted record and a line end to standard error, flushing it.
class StderrHandler : public LogHandler {
protected:
    void emit_(const LogRecord& record) override;
};

class Logger;

// While it lives, the records a logger would output on the calling thread
// are kept here (or dropped) instead; a caller outputs the kept ones later
// through Logger::output. Holds nest: the latest one made on a thread takes
// that logger's records.
class LogHold {
public:
    enum class Mode { keep, drop };
    LogHold(Logger& logger, Mode mode);
    ~LogHold();
    LogHold(const LogHold&) = delete;
    LogHold& operator=(const LogHold&) = delete;

    // The records kept so far, in the order they were made.
    const std::vector<LogRecord>& records() const { return records_; }
    std::vector<LogRecord> take() { return std::exchange(records_, {}); }

private:
    friend class Logger;
    Logger& logger_;
    Mode mode_;
    LogHold* outer_;
    std::vector<LogRecord> records_;
};

class Logger {
public:
    explicit Logger(std::string name);
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    const std::string& name() const { return name_; }

    void setLevel(int level);
    int level() const;
    bool isEnabledFor(int level) const;

    // The current handlers, in the order added.
    std::vector<std::shared_ptr<LogHandler>> handlers() const;
    bool hasHandlers() const;
    // Adds at the end unless the handler is already there.
    void addHandler(std::shared_ptr<LogHandler> handler);
    // Removes the handler; nothing happens when it is not there.
    void removeHandler(const std::shared_ptr<LogHandler>& handler);

    // A handler attached to the logger under a name of its own, beside the
    // handler list (the configuration attaches its Qt handler this way).
    std::shared_ptr<LogHandler> property(const std::string& key) const;
    void setProperty(const std::string& key, std::shared_ptr<LogHandler> handler);

    void log(int level, const std::string& message, const LogOptions& options = {});
    void debug(const std::string& message, const LogOptions& options = {});
    void info(const std::string& message, const LogOptions& options = {});
    void warning(const std::string& message, const LogOptions& options = {});
    void error(const std::string& message, const LogOptions& options = {});
    void critical(const std::string& message, const LogOptions& options = {});
    // ERROR, with the failure being handled attached.
    void exception(const std::string& message, const LogOptions& options = {.exc_info = true});
    // A record made earlier (one a hold kept) goes out as if made now.
    void output(LogRecord record);

private:
    void dispatch(LogRecord record);

    std::string name_;
    mutable std::mutex mutex_;
    int level_ = 0;
    std::vector<std::shared_ptr<LogHandler>> handlers_;
    std::map<std::string, std::shared_ptr<LogHandler>> properties_;
};

// The process-wide logger of that name, created on first request.
Logger& get_logger(const std::string& name);

// "Kind: message" of the exception being handled, or no value outside a
// catch block.
std::optional<std::string> describe_current_exception();
std::string describe_exception(const std::exception_ptr& e);

}  // namespace tavirel::logging
