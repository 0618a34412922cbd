#pragma once

#include <QString>

namespace tavirel {

// The header bar of the main window; set on the bar itself.
QString get_header_bar_style();

}  // namespace tavirel
