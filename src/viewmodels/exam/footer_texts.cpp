/*
 * Reads one footer text from the cache, checking the JSON type first because converting another
 * type to a string would throw.
 */
#include "viewmodels/exam/footer_texts.h"

namespace tavirel {

std::optional<std::string> load_footer_text(CacheManagerInterface& cache, const std::string& key) {
    auto value = cache.load(key, footer_expiry_minutes);
    if (!value || !value->is_string()) return std::nullopt;
    auto text = value->get<std::string>();
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace tavirel
