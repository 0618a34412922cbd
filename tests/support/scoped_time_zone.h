#pragma once

#include "support/scoped_env.h"

namespace tavirel::testing {

// Sets the computer's time zone (TZ) for the life of the object, as if the
// computer were set to it; the earlier zone comes back after.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone);
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Destroyed after env_ has put the variable back: reads the zone again.
    struct Reread {
        ~Reread();
    } reread_;
    ScopedEnv env_;
};

}  // namespace tavirel::testing
