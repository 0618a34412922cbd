/*
 * Gives callers a current time whose source can be replaced. now asks the installed source, or the
 * system clock when there is none, and now_seconds and now_local derive from it. ScopedFixedClock
 * installs a source that returns its own settable time, and clears the source when destroyed.
 */
#include "utils/clock.h"

#include <memory>
#include <mutex>

namespace tavirel::clock {

namespace {

std::mutex g_mutex;
Source g_source;

}  // namespace

TimePoint now() {
    // The source is copied under the lock but called after its release, so a source that calls now
    // or set_source itself does not deadlock on g_mutex.
    Source source;
    {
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

QDateTime now_local() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms);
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
    // The source holds only a weak pointer. A copy that another thread took from now just before
    // destruction then finds no state and falls back to the system clock instead of reading freed
    // memory.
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

// Clears the source and does not restore an earlier one, so the system clock applies afterwards.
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
