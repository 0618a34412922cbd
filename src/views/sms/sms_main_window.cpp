/*
 * Builds the SMS page as a row of tabs whose contents are created on first selection. The
 * constructor pairs each title with a factory and adds an empty container for it; load_tab_content
 * later puts the factory's widget into the container of the same index. tab_definitions,
 * loaded_tabs and tab_containers therefore run in parallel and must keep the same order. Once the
 * first tab is loaded, the constructor offers to turn on the app lock if it is off.
 */
#include "views/sms/sms_main_window.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "di/viewmodel_providers.h"
#include "viewmodels/app_lock_view_model.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/components/navigation_manager.h"
#include "views/sms/birthday_auto_sms_widget.h"
#include "views/sms/identity_verification/identity_verification_tab.h"
#include "views/sms/send/sms_tabs_widget.h"
#include "views/sms/tab_archive.h"

namespace tavirel {

SmsMainWindow::SmsMainWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("پیامک مدرسه"));
    setMinimumSize(700, 500);
    setLayoutDirection(Qt::RightToLeft);

    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabs = new QTabWidget();
    layout->addWidget(tabs);

    tab_definitions = {
        {QStringLiteral("✉️ ارسال پیام"),
         [] { return static_cast<QWidget*>(new SmsTabsWidget()); }},
        {QStringLiteral("📁 آرشیو پیام‌ها"),
         [] { return static_cast<QWidget*>(new SmsArchiveTab()); }},
        {QStringLiteral("🎂 پیامک زمان‌دار تولد"),
         [] { return static_cast<QWidget*>(new BirthdayAutoSmsWidget()); }},
        {QStringLiteral("📁 درخواست فعال سازی پنل پیامکی "),
         [] { return static_cast<QWidget*>(new IdentityVerificationTab()); }},
    };
    loaded_tabs.assign(tab_definitions.size(), false);
    for (const auto& [title, factory] : tab_definitions) {
        auto* container = new QWidget();
        // The layout attaches itself to the container, and load_tab_content gets it back through
        // layout().
        new QVBoxLayout(container);
        tabs->addTab(container, title);
        tab_containers.push_back(container);
    }
    // Connected only after the tabs are added: the first addTab makes index 0 current and emits
    // currentChanged, which would reach load_tab_content before its container is stored. That is
    // why the first tab is loaded by an explicit call below.
    connect(tabs, &QTabWidget::currentChanged, this, &SmsMainWindow::load_tab_content);

    set_header();
    load_tab_content(0);

    // With the lock on, the constructor ends here, so setup that is always needed has to come
    // before this line.
    if (get_app_lock_viewmodel()->is_lock_enabled()) return;
    ConfirmDialog ask(QStringLiteral(
        "از آنجا که مسئولیت پیامک‌های ارسالی از این سامانه بر عهده شماست، توصیه می‌شود پیش از استفاده، "
        "حتماً رمز ورود سامانه را فعال کنید. با کلیک روی «بله» به بخش فعال‌سازی رمز ورود هدایت خواهید "
        "شد. آیا مایلید رمز ورود سامانه فعال شود؟"));
    // exec runs its own event loop inside the constructor, so the caller gets the page only after
    // the question is answered.
    if (ask.exec()) {
        // Runs after this page is shown, and after it is gone if it is replaced meanwhile.
        QTimer::singleShot(100, qApp, [] { NavigationManager::go_to(QStringLiteral("backup_password")); });
    }
}

void SmsMainWindow::load_tab_content(int index) {
    // currentChanged reports -1 when no tab is current, hence the lower bound.
    if (index < 0 || index >= static_cast<int>(tab_definitions.size())) return;
    const auto i = static_cast<std::size_t>(index);
    // A loaded tab is never rebuilt, so its state survives switching to another tab and back.
    if (loaded_tabs[i]) return;
    // A tab that fails to build stays unmarked, so its next selection tries again.
    try {
        QWidget* content = tab_definitions[i].second();
        // The container becomes the parent of the content, which the factory made without one.
        tab_containers[i]->layout()->addWidget(content);
        loaded_tabs[i] = true;
    } catch (const std::exception& e) {
        qWarning("SMS page: tab %d not built: %s", index, e.what());
    }
}

void SmsMainWindow::set_header() {
    HeaderBar* header = HeaderBarManager::get_header();
    if (!header) return;
    header->set_title(QStringLiteral("✉️ پیامک مدرسه"));
    header->show_wallet_view();
}

}  // namespace tavirel
