#pragma once

// One provider per shared view-model: get_<thing>_viewmodel() returns the one
// instance, stored under the view-model's class name. Factories take their
// repositories and nested view-models from the providers, so everything a
// view-model holds is the shared object. The repository providers are
// offered here as well.

#include <memory>

#include "di/repository_providers.h"

namespace tavirel {}  // namespace tavirel
