#include "di/viewmodel_providers.h"

namespace tavirel {}  // namespace tavirel
