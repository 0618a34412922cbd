#pragma once

#include <QString>

namespace tavirel {

// The heading under which the seat printouts list students whose class has
// no grade (a simultaneous run seats them too).
inline QString ungraded_heading() { return QStringLiteral("بدون پایه"); }

}  // namespace tavirel
