#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QStackedLayout;
class QWidget;

namespace tavirel {

// What navigation needs of the main window: its page table, its page stack
// and its sidebar entries.
class NavigationHost {
public:
    virtual ~NavigationHost() = default;
    // The page of that id, built when it is not built yet (always, with
    // force_recreate); null for an id outside the table or a failed build.
    virtual QWidget* get_page(const QString& page_id, bool force_recreate = false) = 0;
    virtual QStackedLayout* stack() = 0;
    // The sidebar's entry for that id (its button_map), or null.
    virtual QWidget* sidebar_button(const QString& page_id) = 0;
    // The sidebar's activation: the school gate, then the entry marked and
    // the page rebuilt, or the callback when one is given.
    virtual void activate_button(QWidget* container, std::function<void()> callback,
                                 const QString& page_id) = 0;
    // The school gate: false when the page may not open yet (the host has
    // told the user). Open by default.
    virtual bool is_school_ready_for(const QString& page_id) {
        (void)page_id;
        return true;
    }
    // True when the page of that id is the one on screen.
    virtual bool is_shown(const QString& page_id) {
        (void)page_id;
        return false;
    }
};

// Process-wide registry through which pages and dialogs move the user to
// another page without holding the main window.
class NavigationManager {
public:
    NavigationManager() = delete;

    static void set_main_window(NavigationHost* main_window);
    static NavigationHost* main_window();
    // Shows the page and activates its sidebar entry; nothing before a main
    // window is registered or for an unknown id. A page the school gate
    // refuses is not built. The page already on screen stays as it is: a
    // dialog that sends the user to the page it was opened from must not
    // have that page rebuilt under it. tab_data has no effect.
    static void go_to(const QString& page_name, const QVariant& tab_data = QVariant());

private:
    static NavigationHost* _main_window;
};

}  // namespace tavirel
