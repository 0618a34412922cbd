/*
 * Calls tzset after each change of TZ, so the C library notices it.
 */
#include "support/scoped_time_zone.h"

#include <ctime>

namespace tavirel::testing {

ScopedTimeZone::ScopedTimeZone(const char* zone) : env_("TZ", zone) { tzset(); }

ScopedTimeZone::Reread::~Reread() { tzset(); }

}  // namespace tavirel::testing
