#include "di/repository_providers.h"

#include "di/helper_providers.h"

namespace tavirel {}  // namespace tavirel
