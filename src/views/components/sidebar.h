#pragma once

#include <QComboBox>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "viewmodels/switch_school_view_model.h"

class QStackedLayout;
class QVBoxLayout;

namespace tavirel {

// One sidebar entry: a box that reports every mouse-button release over it
// as a click.
class ClickableContainer : public QWidget {
    Q_OBJECT
public:
    ClickableContainer();
    bool eventFilter(QObject* obj, QEvent* event) override;

signals:
    void clicked();
};

// What the sidebar needs of the main window.
class SidebarHost {
public:
    virtual ~SidebarHost() = default;
    // False when the page may not open yet; the host has told the user.
    virtual bool is_school_ready_for(const QString& page_id) = 0;
    virtual QWidget* get_page(const QString& page_id, bool force_recreate = false) = 0;
};

// One navigation item; an absent title shows the page id.
struct NavItem {
    std::optional<QString> title;
    std::optional<QString> desc;
    std::function<void()> callback;
};
using NavItems = std::vector<std::pair<QString, NavItem>>;

// The navigation column: the school switcher, one entry per page in the
// given order, the active entry highlighted.
class Sidebar : public QWidget {
    Q_OBJECT
public:
    Sidebar(const NavItems& nav_items, QStackedLayout* stack, SidebarHost* main_window);

    QComboBox* add_select_school_combo();
    void activate_button(QWidget* container, const std::function<void()>& callback, const QString& page_id);
    static QString container_style(bool inactive = true);

    QStackedLayout* stack;
    SidebarHost* main_window;
    QVBoxLayout* layout;
    std::vector<ClickableContainer*> buttons;
    std::map<QString, ClickableContainer*> button_map;
    QWidget* active_button = nullptr;
    QComboBox* school_switcher = nullptr;
    std::optional<MainSchoolData> main_school_data_on_switch;

public slots:
    void on_school_changed(int index);

private:
    void add_entry(const QString& page_id, const NavItem& item);
};

}  // namespace tavirel
