#pragma once

#include <QDateTime>
#include <chrono>
#include <functional>
#include <memory>

// The program's one clock. Everything that asks for "now" (the current-date
// service, the file cache, the logger) reads it here, so a test can fix the
// moment or move it forward.
namespace tavirel::clock {

using TimePoint = std::chrono::system_clock::time_point;
using Source = std::function<TimePoint()>;

// The current moment of the computer's clock, or of the installed source.
TimePoint now();
// Seconds since 1970-01-01 00:00 UTC, with fraction.
double now_seconds();
// The same moment as a local date and time.
QDateTime now_local();

// Replaces the source; an empty function puts the system clock back.
void set_source(Source source);

double to_seconds(TimePoint t);
TimePoint from_seconds(double seconds);

// Installs a fixed moment for its lifetime; advance() moves it on.
class ScopedFixedClock {
public:
    explicit ScopedFixedClock(TimePoint start);
    explicit ScopedFixedClock(const QDateTime& start);
    ~ScopedFixedClock();
    ScopedFixedClock(const ScopedFixedClock&) = delete;
    ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;

    void set(TimePoint t);
    void set(const QDateTime& t);
    void advance(std::chrono::duration<double> d);
    TimePoint current() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace tavirel::clock
