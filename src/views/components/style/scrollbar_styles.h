#pragma once

#include <QString>

namespace tavirel {

// Thin grey scroll bars without arrow buttons, for scroll areas.
QString get_scrollbar_style();

}  // namespace tavirel
