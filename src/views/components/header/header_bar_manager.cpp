/*
 * Keeps a plain pointer to the registered header without owning it; registering again replaces it.
 */
#include "views/components/header/header_bar_manager.h"

namespace tavirel {

HeaderBar* HeaderBarManager::_header = nullptr;

void HeaderBarManager::set_header(HeaderBar* header) { _header = header; }

HeaderBar* HeaderBarManager::get_header() { return _header; }

}  // namespace tavirel
