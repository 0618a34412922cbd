/*
 * Answers every question about the current time through now(), which calls the installed source
 * or, without one, the system clock. The local date, the UTC stamp and the seconds are all derived
 * from that one moment. ScopedFixedClock installs a source that reads a moment it shares with the
 * object, so set() and advance() show at the next call of now(). One mutex guards the source and
 * another the shared moment.
 */
#include "config/clock.h"

#include <memory>
#include <mutex>

namespace tavirel::clock {

namespace {

std::mutex g_mutex;
// Empty means the system clock.
Source g_source;

}  // namespace

TimePoint now() {
    Source source;
    {
        // Only the copy is made under the lock. The source runs after it is released, so it may
        // take its own lock or even call set_source() without a deadlock.
        std::lock_guard lock(g_mutex);
        source = g_source;
    }
    return source ? source() : std::chrono::system_clock::now();
}

double to_seconds(TimePoint t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

TimePoint from_seconds(double seconds) {
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds)));
}

double now_seconds() { return to_seconds(now()); }

QDateTime to_local(TimePoint t) {
    // Whole milliseconds already begun, also before 1970.
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch()).count();
    // Local time as the C library has it, so a change of the computer's zone
    // counts from the next call on.
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

QDateTime now_local() { return to_local(now()); }

QDate today() { return now_local().date(); }

std::tm local_tm(TimePoint t) {
    const QDateTime local = to_local(t);
    const QDate d = local.date();
    const QTime time = local.time();
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so 21 March 2025 becomes 125, 2 and 21.
    tm.tm_year = d.year() - 1900;
    tm.tm_mon = d.month() - 1;
    tm.tm_mday = d.day();
    tm.tm_hour = time.hour();
    tm.tm_min = time.minute();
    tm.tm_sec = time.second();
    // Qt numbers Monday 1 to Sunday 7, std::tm Sunday 0 to Saturday 6; the remainder turns 7 into
    // 0.
    tm.tm_wday = d.dayOfWeek() % 7;
    tm.tm_yday = d.dayOfYear() - 1;
    tm.tm_isdst = local.isDaylightTime() ? 1 : 0;
    return tm;
}

std::string utc_stamp() {
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(now().time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

void set_source(Source source) {
    std::lock_guard lock(g_mutex);
    g_source = std::move(source);
}

struct ScopedFixedClock::State {
    mutable std::mutex mutex;
    TimePoint t;
};

ScopedFixedClock::ScopedFixedClock(TimePoint start) : state_(std::make_shared<State>()) {
    state_->t = start;
    // A copy of the source taken by now() can still be called after the clock object is gone. The
    // weak pointer then yields nothing and the system time is returned.
    std::weak_ptr<State> weak = state_;
    set_source([weak] {
        if (auto s = weak.lock()) {
            std::lock_guard lock(s->mutex);
            return s->t;
        }
        return std::chrono::system_clock::now();
    });
}

ScopedFixedClock::ScopedFixedClock(const QDateTime& start)
    : ScopedFixedClock(TimePoint(std::chrono::milliseconds(start.toMSecsSinceEpoch()))) {}

// Goes back to the system clock, not to a source installed earlier, so an inner fixed clock ends
// an outer one too.
ScopedFixedClock::~ScopedFixedClock() { set_source({}); }

void ScopedFixedClock::set(TimePoint t) {
    std::lock_guard lock(state_->mutex);
    state_->t = t;
}

void ScopedFixedClock::set(const QDateTime& t) {
    set(TimePoint(std::chrono::milliseconds(t.toMSecsSinceEpoch())));
}

void ScopedFixedClock::advance(std::chrono::duration<double> d) {
    std::lock_guard lock(state_->mutex);
    state_->t += std::chrono::duration_cast<TimePoint::duration>(d);
}

TimePoint ScopedFixedClock::current() const {
    std::lock_guard lock(state_->mutex);
    return state_->t;
}

}  // namespace tavirel::clock
