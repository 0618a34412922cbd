#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

// The program's one clock. Everything that asks for "now" (the current-date
// service, the file cache, the logger, the stamps written into the school
// file) reads it here, so a test can fix the moment or move it forward.
// "Now" is shown and written in the computer's own time zone, as the rest of
// the computer has it; only stored UTC texts are shown in Tehran time, by
// their own converter.
namespace tavirel::clock {

using TimePoint = std::chrono::system_clock::time_point;
using Source = std::function<TimePoint()>;

// The current moment of the computer's clock, or of the installed source.
TimePoint now();
// Seconds since 1970-01-01 00:00 UTC, with fraction.
double now_seconds();
// A moment as a date and time of the computer's zone.
QDateTime to_local(TimePoint t);
// The current moment as a date and time of the computer's zone.
QDateTime now_local();
// Today's date in the computer's zone.
QDate today();
// A moment broken down in the computer's zone, for strftime.
std::tm local_tm(TimePoint t);
// The current moment as the database writes CURRENT_TIMESTAMP: UTC,
// "YYYY-MM-DD HH:MM:SS".
std::string utc_stamp();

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
