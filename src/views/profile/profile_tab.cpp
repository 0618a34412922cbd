/*
 * Sets up a tab page whose content is created on demand inside empty containers. The constructor
 * sets the header and loads tab 0 at once, and loaded_tabs keeps later tab changes from building
 * it twice.
 */
#include "views/profile/profile_tab.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/profile/tabs/transactions_list.h"

namespace tavirel {

ProfileTab::ProfileTab(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("پروفایل"));
    setMinimumSize(700, 500);
    setLayoutDirection(Qt::RightToLeft);
    tabs = new QTabWidget();
    // Entry i belongs to tab i, as in tab_containers. It must be set before _setup_ui, which reads
    // entry 0 through load_tab_content.
    loaded_tabs = {false};
    _setup_ui();
}

void ProfileTab::_setup_ui() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* container = new QWidget();
    new QVBoxLayout(container);
    tab_containers.append(container);
    tabs->addTab(container, QStringLiteral("💳 تراکنش‌ها | فاکتور واریزی‌ها"));
    // Connected after the tabs exist, so adding them builds nothing.
    connect(tabs, &QTabWidget::currentChanged, this, &ProfileTab::load_tab_content);
    layout->addWidget(tabs);
    set_header();
    // Tab 0 became current before the signal was connected, so its content has to be loaded by
    // hand.
    load_tab_content(0);
}

void ProfileTab::set_header() {
    HeaderBar* header = HeaderBarManager::get_header();
    if (!header) return;
    header->set_title(QStringLiteral("✨ پروفایل من"));
    header->show_wallet_view();
}

void ProfileTab::load_tab_content(int index) {
    if (index != 0 || loaded_tabs[0]) return;
    transactions_tab = new TransactionsList();
    tab_containers[0]->layout()->addWidget(transactions_tab);
    loaded_tabs[0] = true;
}

}  // namespace tavirel
