#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "views/components/navigation_manager.h"
#include "views/components/sidebar.h"

class QStackedLayout;

namespace tavirel {

class HeaderBar;
class SchoolViewModel;

// One page of the main window: its sidebar lines and the factory that
// builds a new widget of it each time it is called.
struct PageEntry {
    QString id;
    QString title;
    QString desc;
    QPointer<QWidget> widget;
    std::function<QWidget*()> creator;
};

// The frame of every page: header bar, sidebar and the page stack. Pages
// are built on every sidebar activation; all but three stay closed until
// the current school file holds a school record.
class MainWindow : public QMainWindow, public NavigationHost, public SidebarHost {
    Q_OBJECT
public:
    MainWindow();
    // Leaves the registries empty rather than pointing at a window that is gone.
    ~MainWindow() override;

    void listen_signals();
    bool is_school_ready_for(const QString& page_id) override;
    bool is_shown(const QString& page_id) override;
    void init_ui();
    QWidget* get_page(const QString& page_id, bool force_recreate = false) override;
    QWidget* create_page(const QString& page_id, bool force_recreate = false);

    // Navigation.
    QStackedLayout* stack() override { return stack_; }
    QWidget* sidebar_button(const QString& page_id) override;
    void activate_button(QWidget* container, std::function<void()> callback, const QString& page_id) override;

    // The page table, in sidebar order.
    static std::vector<PageEntry> page_table();
    // The pages open without a school record.
    static const QStringList& exempt_pages();

    PageEntry* entry(const QString& page_id);

    HeaderBar* header;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::vector<PageEntry> pages;
    Sidebar* sidebar = nullptr;

    // True while a dialog or menu is open over the page or belongs to it:
    // the page may not be deleted then.
    static bool is_in_use(const QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A page asked to be built afresh while it was in use waits until the
    // dialogs above it have closed; until then the old one stays.
    void rebuild_waiting_pages();
    void replace_page(PageEntry& entry);

    QStackedLayout* stack_ = nullptr;
    QStringList waiting_rebuilds_;
    bool recheck_posted_ = false;
};

}  // namespace tavirel
