#include "di/helper_providers.h"

namespace tavirel {}  // namespace tavirel
