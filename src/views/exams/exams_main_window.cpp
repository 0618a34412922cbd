#include "views/exams/exams_main_window.h"

#include <QVBoxLayout>

#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/components/pending_page.h"

namespace tavirel {

ExamsMainWindow::ExamsMainWindow(QWidget* parent) : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PendingPage(
        QStringLiteral("📚"), QStringLiteral("ابزارهای مدیریت امتحانات"),
        QStringLiteral(
            "این بخش در نسخه‌های بعدی برنامه در دسترس قرار می‌گیرد.")));
    set_header();
}

void ExamsMainWindow::set_header() {
    HeaderBar* header = HeaderBarManager::get_header();
    if (!header) return;
    header->set_title(QStringLiteral("ابزارهای مدیریت امتحانات"));
    header->hide_wallet_view();
}

}  // namespace tavirel
