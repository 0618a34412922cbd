#pragma once

// One provider per repository of the school file: get_<thing>_repository()
// returns the one shared instance, typed as the repository's interface,
// stored under its fixed key. Constructing a repository opens no
// connection; every operation opens its own on the school file current at
// that moment, so a switch of school renews nothing.

#include <memory>

#include "di/di_container.h"

namespace tavirel {}  // namespace tavirel
