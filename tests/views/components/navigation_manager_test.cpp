#include "views/components/navigation_manager.h"

#include <gtest/gtest.h>

#include <QStackedLayout>
#include <QWidget>
#include <map>
#include <memory>

namespace tavirel {
namespace {

// A main window with a page table of two ids, one of which has a sidebar
// entry; activating an entry rebuilds its page as the sidebar does.
class FakeMainWindow : public NavigationHost {
public:
    FakeMainWindow() : stack_(new QStackedLayout(&root)) {}

    QWidget* get_page(const QString& id, bool force_recreate) override {
        if (id != "org" && id != "about_support") return nullptr;
        auto& slot = pages[id];
        if (!slot || force_recreate) {
            if (slot) {
                stack_->removeWidget(slot);
                delete slot;
            }
            slot = new QWidget();
            stack_->addWidget(slot);
            ++builds[id];
        }
        return slot;
    }
    QStackedLayout* stack() override { return stack_; }
    QWidget* sidebar_button(const QString& id) override { return id == "org" ? &org_button : nullptr; }
    void activate_button(QWidget*, std::function<void()>, const QString& id) override {
        active = id;
        stack_->setCurrentWidget(get_page(id, true));
    }

    bool is_school_ready_for(const QString& id) override { return id != "org" || !closed; }
    bool is_shown(const QString& id) override {
        const auto it = pages.find(id);
        return it != pages.end() && it->second && stack_->currentWidget() == it->second;
    }

    bool closed = false;
    QWidget root;
    QStackedLayout* stack_;
    QWidget org_button;
    std::map<QString, QWidget*> pages;
    std::map<QString, int> builds;
    QString active;
};

TEST(NavigationManager, NothingBeforeAMainWindowIsRegistered) {
    NavigationManager::set_main_window(nullptr);
    NavigationManager::go_to("org");  // no effect, no failure
    EXPECT_EQ(NavigationManager::main_window(), nullptr);
}

TEST(NavigationManager, GoesToThePageAndItsSidebarEntry) {
    FakeMainWindow w;
    NavigationManager::set_main_window(&w);
    NavigationManager::go_to("org", QVariant("tab"));
    EXPECT_EQ(w.builds["org"], 1);  // by the entry alone: a page that asks as it is built asks once
    EXPECT_EQ(w.stack_->count(), 1);
    EXPECT_EQ(w.stack_->currentWidget(), w.pages["org"]);
    EXPECT_EQ(w.active, "org");

    QWidget* shown = w.pages["org"];
    NavigationManager::go_to("org");  // already on screen: left as it is
    EXPECT_EQ(w.builds["org"], 1);
    EXPECT_EQ(w.pages["org"], shown);

    NavigationManager::go_to("about_support");  // no sidebar entry: shown, nothing activated
    EXPECT_EQ(w.stack_->currentWidget(), w.pages["about_support"]);
    EXPECT_EQ(w.builds["about_support"], 1);
    EXPECT_EQ(w.active, "org");

    NavigationManager::go_to("org");  // a later visit builds it afresh, once
    EXPECT_EQ(w.builds["org"], 2);
    EXPECT_EQ(w.stack_->currentWidget(), w.pages["org"]);

    QWidget* before = w.stack_->currentWidget();
    NavigationManager::go_to("no_such_page");
    EXPECT_EQ(w.stack_->currentWidget(), before);
    NavigationManager::set_main_window(nullptr);
}

TEST(NavigationManager, APageTheGateRefusesIsNotBuilt) {
    FakeMainWindow w;
    w.closed = true;
    NavigationManager::set_main_window(&w);
    NavigationManager::go_to("org");
    EXPECT_EQ(w.builds["org"], 0);
    EXPECT_EQ(w.stack_->count(), 0);
    EXPECT_EQ(w.active, "");
    NavigationManager::set_main_window(nullptr);
}

}  // namespace
}  // namespace tavirel
