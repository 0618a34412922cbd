#include "views/components/navigation_manager.h"

#include <QStackedLayout>
#include <QWidget>

namespace tavirel {

NavigationHost* NavigationManager::_main_window = nullptr;

void NavigationManager::set_main_window(NavigationHost* main_window) { _main_window = main_window; }

NavigationHost* NavigationManager::main_window() { return _main_window; }

void NavigationManager::go_to(const QString& page_name, const QVariant&) {
    if (!_main_window) return;
    if (_main_window->is_shown(page_name)) return;
    // The gate first, so that a page needing a school is never built
    // without one.
    if (!_main_window->is_school_ready_for(page_name)) return;
    // A page with a sidebar entry is built by its entry alone, which builds
    // it afresh; building it here too would build it twice, and a page that
    // asks something as it is built (the SMS page) would ask twice.
    if (QWidget* button = _main_window->sidebar_button(page_name)) {
        _main_window->activate_button(button, nullptr, page_name);
        return;
    }
    QWidget* page = _main_window->get_page(page_name);
    if (!page) return;
    if (QStackedLayout* stack = _main_window->stack()) stack->setCurrentWidget(page);
}

}  // namespace tavirel
