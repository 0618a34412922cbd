#include "views/about_support/about_support_tab.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>
#include <iostream>

#include "views/about_support/about_us_page.h"
#include "views/about_support/privacy_policy_page.h"
#include "views/about_support/talks_page.h"
#include "views/about_support/tutorials_page.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"

namespace tavirel {

AboutSupportTab::AboutSupportTab(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("درباره برنامه و پشتیبانی"));
    setMinimumSize(700, 500);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    set_header();
    build_tabs();
}

AboutSupportTab::PageMaker& AboutSupportTab::page_maker() {
    static PageMaker maker;
    return maker;
}

void AboutSupportTab::set_header() {
    HeaderBar* header = HeaderBarManager::get_header();
    if (!header) return;
    header->set_title(QStringLiteral("درباره برنامه و پشتیبانی"));
    header->hide_wallet_view();
}

void AboutSupportTab::build_tabs() {
    tabs = new QTabWidget();
    tab_containers.clear();
    loaded_tabs = {false, false, false, false};
    for (int i = 0; i < 4; ++i) {
        auto* container = new QWidget();
        new QVBoxLayout(container);
        tab_containers.append(container);
    }
    tabs->addTab(tab_containers[0], QStringLiteral("درباره برنامه"));
    tabs->addTab(tab_containers[1], QStringLiteral("بیانیه حریم خصوصی"));
    tabs->addTab(tab_containers[2], QStringLiteral("آموزش و راهنمایی"));
    tabs->addTab(tab_containers[3], QStringLiteral("پشتیبانی آنلاین"));
    // Connected only now: adding the first tab made it current, and that
    // change builds nothing.
    connect(tabs, &QTabWidget::currentChanged, this, &AboutSupportTab::on_tab_changed);
    layout_->addWidget(tabs);
    // The about page is built with the page; a failure reaches the creator.
    load_tab_content(0);
}

QWidget* AboutSupportTab::make_page(int index) {
    if (page_maker()) return page_maker()(index);
    switch (index) {
        case 0:
            return new AboutUsPage();
        case 1:
            return new PrivacyPolicyPage();
        case 2:
            return new TutorialsPage();
        case 3:
            return new TalksPage();
        default:
            return nullptr;
    }
}

void AboutSupportTab::load_tab_content(int index) {
    if (index < 0 || index >= loaded_tabs.size() || loaded_tabs[index]) return;
    QWidget* page = make_page(index);
    if (!page) return;
    tab_containers[index]->layout()->addWidget(page);
    loaded_tabs[index] = true;
}

void AboutSupportTab::on_tab_changed(int index) {
    try {
        load_tab_content(index);
    } catch (const std::exception& e) {
        // The tab stays empty; choosing it again tries again.
        std::cerr << "[about_support] " << e.what() << std::endl;
    }
}

}  // namespace tavirel
