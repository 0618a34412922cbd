#pragma once

#include <QString>

namespace tavirel {

// CSS of the whole-school report (names IRANSans but declares no font face).
QString get_school_report_style();

}  // namespace tavirel
