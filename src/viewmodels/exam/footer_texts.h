#pragma once

#include <optional>
#include <string>

#include "repositories/cache_manger/cache_manager_interface.h"

namespace tavirel {

// The footer texts of the exam letters live a day in the cache store.
inline constexpr int footer_expiry_minutes = 1440;

// The stored text of the key while it is young enough; absent for a
// missing, expired or empty entry, or one that is not a text.
std::optional<std::string> load_footer_text(CacheManagerInterface& cache, const std::string& key);

}  // namespace tavirel
