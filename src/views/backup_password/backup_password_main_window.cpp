/*
 * Lays out a page of two tabs whose contents are created on demand. build_tabs() makes empty
 * containers, and load_tab_content() fills one when its tab is shown, with loaded_tabs recording
 * which are done.
 */
#include "views/backup_password/backup_password_main_window.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>
#include <iostream>

#include "views/backup_password/backup/backup_restore_window.h"
#include "views/backup_password/lock/lock_activation_window.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"

namespace tavirel {

BackupPasswordMainWindow::BackupPasswordMainWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("پشتیبان گیری و قفل"));
    setMinimumSize(700, 500);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    set_header();
    build_tabs();
}

void BackupPasswordMainWindow::set_header() {
    HeaderBar* header = HeaderBarManager::get_header();
    // Without a header the page still works, only untitled.
    if (!header) return;
    header->set_title(QStringLiteral("پشتیبان گیری و قفل"));
    header->hide_wallet_view();
}

void BackupPasswordMainWindow::build_tabs() {
    tabs = new QTabWidget();
    tab_containers.clear();
    loaded_tabs = {false, false};
    for (int i = 0; i < 2; ++i) {
        auto* container = new QWidget();
        // load_tab_content() adds to this layout, so it must exist before the first call.
        new QVBoxLayout(container);
        tab_containers.append(container);
    }
    tabs->addTab(tab_containers[0],
                 QStringLiteral("🗄️ تهیه نسخه پشتیبان و بازیابی"));
    tabs->addTab(tab_containers[1], QStringLiteral("🔒 فعال‌سازی قفل و تعیین رمز"));
    // Adding the first tab already made it current, before this connection existed, so the first
    // tab is loaded by hand below.
    connect(tabs, &QTabWidget::currentChanged, this, &BackupPasswordMainWindow::load_tab_content);
    layout_->addWidget(tabs);
    load_tab_content(0);
}

void BackupPasswordMainWindow::load_tab_content(int index) {
    // Stops a tab from being filled twice when it is chosen again; Qt also reports -1 when no tab
    // is current. The flag is set after construction, so a throwing constructor leaves it false.
    if (index < 0 || index >= loaded_tabs.size() || loaded_tabs[index]) return;
    if (index == 0) {
        // A failure here reaches the page's creator.
        tab_containers[0]->layout()->addWidget(new BackupRestoreWindow());
        loaded_tabs[0] = true;
        return;
    }
    try {
        tab_containers[1]->layout()->addWidget(new LockActivationWindow());
        loaded_tabs[1] = true;
    } catch (const std::exception& e) {
        // Left empty; the next selection tries again.
        std::cerr << "[backup_password] " << e.what() << std::endl;
    }
}

}  // namespace tavirel
