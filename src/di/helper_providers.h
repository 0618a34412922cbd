#pragma once

// Providers of the shared helpers. Each is a free function get_<thing>()
// returning DIContainer::get(<fixed key>, <factory>); it does nothing else.
// A factory obtains each shared dependency through that dependency's own
// provider. Keys are texts compared exactly and must never change.
//
// The helpers that are widgets (the toast and the PDF progress dialog) are
// declared here with a forward declaration of their class and defined in
// di/helper_providers_gui.cpp, which is built into the views library, so
// that this layer stays free of Qt Widgets.

#include <memory>

#include "di/di_container.h"

namespace tavirel {}  // namespace tavirel
