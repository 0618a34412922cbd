/*
 * Carries log records from named loggers to their handlers. log() builds a record and output()
 * accepts a finished one; both drop records below the logger's level, set the time and call
 * dispatch(). There the thread's innermost LogHold for this logger takes the record, or else it
 * goes to each handler whose own level admits it. A handler formats and writes under its own lock,
 * and an exception there costs that handler just this record. Handler lists are copied before use,
 * so no logger lock is held during a write.
 */
#include "utils/logging/logger.h"

#include <cxxabi.h>

#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <typeinfo>

#include "config/clock.h"

namespace tavirel::logging {

// Exact matches only: a level between the named ones is shown as "Level " and its number.
std::string level_name(int level) {
    switch (level) {
        case DEBUG:
            return "DEBUG";
        case INFO:
            return "INFO";
        case WARNING:
            return "WARNING";
        case ERROR:
            return "ERROR";
        case CRITICAL:
            return "CRITICAL";
        default:
            return "Level " + std::to_string(level);
    }
}

// ---- Formatter ------------------------------------------------------------

Formatter::Formatter(std::string fmt, std::string datefmt)
    : fmt_(std::move(fmt)), datefmt_(std::move(datefmt)) {}

std::string Formatter::format_time(const LogRecord& record) const {
    // The seconds shown are those already begun, in the school's zone.
    const std::tm tm = clock::local_tm(record.created);
    char buf[256];
    // strftime returns 0 when the result does not fit the buffer, and the time is then empty.
    std::size_t n = std::strftime(buf, sizeof buf, datefmt_.c_str(), &tm);
    return std::string(buf, n);
}

// Understands "%%" and "%(field)s", nothing else. The format string is first examined here and not
// in the constructor, so a mistake in it shows up as an exception when a record is formatted.
std::string Formatter::format(const LogRecord& record) const {
    std::string out;
    const std::string& f = fmt_;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            out += f[i];
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '(') {
            std::size_t close = f.find(')', i + 2);
            if (close == std::string::npos || close + 1 >= f.size() || f[close + 1] != 's')
                throw std::runtime_error("unsupported record format at index " + std::to_string(i));
            // For "%(name)s" at i = 0, close is 6 and the key has 6 - 0 - 2 = 4 characters. i is
            // then set to 7, the "s", and the loop steps past it.
            std::string key = f.substr(i + 2, close - i - 2);
            if (key == "asctime")
                out += format_time(record);
            else if (key == "levelname")
                out += record.levelname;
            else if (key == "levelno")
                out += std::to_string(record.level);
            else if (key == "name")
                out += record.name;
            else if (key == "message")
                out += record.message;
            else if (key == "created")
                out += std::to_string(clock::to_seconds(record.created));
            else
                throw std::runtime_error("unknown record field '" + key + "'");
            i = close + 1;
            continue;
        }
        throw std::runtime_error("unsupported record format at index " + std::to_string(i));
    }
    // Placed on a new line after the message, whatever the format says. An empty text adds no
    // blank line.
    if (record.exc_text && !record.exc_text->empty()) {
        out += '\n';
        out += *record.exc_text;
    }
    return out;
}

// ---- Handlers ---------------------------------------------------------------

LogHandler::LogHandler() = default;

void LogHandler::setLevel(int level) {
    // A separate lock from emit_mutex_: handle() holds that one while emit_ may call format(),
    // which reads the formatter under this one. Changing a setting thus does not wait for a slow
    // write.
    std::lock_guard lock(config_mutex_);
    level_ = level;
}

int LogHandler::level() const {
    std::lock_guard lock(config_mutex_);
    return level_;
}

void LogHandler::setFormatter(std::shared_ptr<const Formatter> formatter) {
    std::lock_guard lock(config_mutex_);
    formatter_ = std::move(formatter);
}

std::shared_ptr<const Formatter> LogHandler::formatter() const {
    std::lock_guard lock(config_mutex_);
    return formatter_;
}

std::string LogHandler::format(const LogRecord& record) const {
    // The copied pointer keeps the formatter alive until the text is ready, even if another thread
    // sets a new one meanwhile.
    auto f = formatter();
    if (f) return f->format(record);
    static const Formatter plain;
    return plain.format(record);
}

// The lock covers formatting and writing, so two threads do not write through one handler at once.
// The handler's level is not tested here; dispatch() does that before the call.
void LogHandler::handle(const LogRecord& record) {
    std::lock_guard lock(emit_mutex_);
    try {
        emit_(record);
    } catch (...) {
        // A handler that fails loses its record; the others still get it.
    }
}

void StderrHandler::emit_(const LogRecord& record) {
    std::string line = format(record);
    // Added before the write, so that text and line end go out in one call.
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// ---- Logger -----------------------------------------------------------------

Logger::Logger(std::string name) : name_(std::move(name)) {}

void Logger::setLevel(int level) {
    std::lock_guard lock(mutex_);
    level_ = level;
}

int Logger::level() const {
    std::lock_guard lock(mutex_);
    return level_;
}

bool Logger::isEnabledFor(int level) const { return level >= this->level(); }

std::vector<std::shared_ptr<LogHandler>> Logger::handlers() const {
    std::lock_guard lock(mutex_);
    return handlers_;
}

bool Logger::hasHandlers() const {
    std::lock_guard lock(mutex_);
    return !handlers_.empty();
}

void Logger::addHandler(std::shared_ptr<LogHandler> handler) {
    // A null handler is ignored, and so is one already in the list, which would otherwise write
    // each record twice.
    if (!handler) return;
    std::lock_guard lock(mutex_);
    for (const auto& h : handlers_)
        if (h == handler) return;
    handlers_.push_back(std::move(handler));
}

// Compares by identity; an unknown handler changes nothing. A dispatch that copied the list
// earlier may still write to the removed one, which its shared pointer keeps alive.
void Logger::removeHandler(const std::shared_ptr<LogHandler>& handler) {
    std::lock_guard lock(mutex_);
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        if (*it == handler) {
            handlers_.erase(it);
            return;
        }
    }
}

std::shared_ptr<LogHandler> Logger::property(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // find() rather than [], so that asking for an unknown key adds no entry. Handlers stored here
    // receive no records unless addHandler() is called for them too.
    auto it = properties_.find(key);
    return it == properties_.end() ? nullptr : it->second;
}

void Logger::setProperty(const std::string& key, std::shared_ptr<LogHandler> handler) {
    std::lock_guard lock(mutex_);
    properties_[key] = std::move(handler);
}

namespace {

// The top of a stack of holds linked by outer_, one stack per thread; a hold does not affect what
// other threads log.
thread_local LogHold* innermost_hold = nullptr;

}  // namespace

LogHold::LogHold(Logger& logger, Mode mode) : logger_(logger), mode_(mode), outer_(innermost_hold) {
    innermost_hold = this;
}

// Restores the hold that was active before, so holds must end in reverse order and on the thread
// that made them.
LogHold::~LogHold() { innermost_hold = outer_; }

void Logger::log(int level, const std::string& message, const LogOptions& options) {
    if (level < this->level()) return;
    LogRecord record;
    record.name = name_;
    record.level = level;
    record.levelname = level_name(level);
    record.message = message;
    record.created = clock::now();
    // Finds an exception only while a catch block is running on this thread.
    if (options.exc_info) record.exc_text = describe_current_exception();
    dispatch(std::move(record));
}

void Logger::output(LogRecord record) {
    if (record.level < level()) return;
    // Replaces any earlier time: a record kept by a hold and passed here later carries the time of
    // this call.
    record.created = clock::now();
    dispatch(std::move(record));
}

void Logger::dispatch(LogRecord record) {
    for (LogHold* hold = innermost_hold; hold != nullptr; hold = hold->outer_) {
        // Holds for other loggers are passed over. The first match decides alone, so an outer hold
        // for the same logger does not see the record; in a mode other than keep it is dropped.
        if (&hold->logger_ != this) continue;
        if (hold->mode_ == LogHold::Mode::keep) hold->records_.push_back(std::move(record));
        return;
    }
    for (const auto& h : handlers())
        if (record.level >= h->level()) h->handle(record);
}

void Logger::debug(const std::string& m, const LogOptions& o) { log(DEBUG, m, o); }
void Logger::info(const std::string& m, const LogOptions& o) { log(INFO, m, o); }
void Logger::warning(const std::string& m, const LogOptions& o) { log(WARNING, m, o); }
void Logger::error(const std::string& m, const LogOptions& o) { log(ERROR, m, o); }
void Logger::critical(const std::string& m, const LogOptions& o) { log(CRITICAL, m, o); }
void Logger::exception(const std::string& m, const LogOptions& o) { log(ERROR, m, o); }

Logger& get_logger(const std::string& name) {
    static std::mutex mutex;
    // Loggers live for the whole process, also past static destruction.
    static auto* loggers = new std::map<std::string, std::unique_ptr<Logger>>();
    // Covers lookup and creation together, so two threads asking for a new name get the same
    // logger. References stay valid because entries are not removed.
    std::lock_guard lock(mutex);
    auto& slot = (*loggers)[name];
    if (!slot) slot = std::make_unique<Logger>(name);
    return *slot;
}

namespace {

std::string demangle(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : name;
    // The demangled name is allocated with malloc and must be released with free, after it has
    // been copied.
    std::free(d);
    return out;
}

}  // namespace

std::string describe_exception(const std::exception_ptr& e) {
    if (!e) return {};
    try {
        // Thrown again because an exception_ptr does not reveal its type otherwise. A
        // std::runtime_error with "x" gives "std::runtime_error: x".
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return demangle(typeid(ex).name()) + ": " + ex.what();
    } catch (...) {
        // For types not derived from std::exception there is a type name but no message: a thrown
        // int gives "int: ".
        const std::type_info* t = abi::__cxa_current_exception_type();
        return (t ? demangle(t->name()) : std::string("unknown exception")) + ": ";
    }
}

std::optional<std::string> describe_current_exception() {
    std::exception_ptr e = std::current_exception();
    if (!e) return std::nullopt;
    return describe_exception(e);
}

}  // namespace tavirel::logging
