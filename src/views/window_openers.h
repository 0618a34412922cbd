#pragma once

namespace tavirel {

// Fills the openers through which pages reach windows built elsewhere (a
// page whose opener stays empty says that the window comes later). The
// program's entry calls it once, before the first window is built.
void install_window_openers();

}  // namespace tavirel
