#pragma once

#include <QString>

namespace tavirel {

// Thin grey scroll bars without arrow buttons.
QString get_scroll_bar_rules();
// The same for scroll areas, which draw no frame or background of their own.
QString get_scrollbar_style();

}  // namespace tavirel
