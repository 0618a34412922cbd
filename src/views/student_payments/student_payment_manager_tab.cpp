#include "views/student_payments/student_payment_manager_tab.h"

#include <QVBoxLayout>

#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/components/pending_page.h"

namespace tavirel {

StudentPymentManagerTab::StudentPymentManagerTab(QWidget* parent) : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PendingPage(
        QStringLiteral("💼"), QStringLiteral("مدیریت مالی"),
        QStringLiteral(
            "این بخش در نسخه‌های بعدی برنامه در دسترس قرار می‌گیرد.")));
    set_header();
}

void StudentPymentManagerTab::set_header() {
    HeaderBar* header = HeaderBarManager::get_header();
    if (!header) return;
    header->set_title(QStringLiteral("مدیریت مالی"));
    header->hide_wallet_view();
}

}  // namespace tavirel
