#include "views/affiliate/affiliate_page.h"

#include <QVBoxLayout>

#include "views/components/pending_page.h"

namespace tavirel {

AffiliatePage::AffiliatePage(QWidget* parent) : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PendingPage(
        QStringLiteral("🤝"), QStringLiteral("همکاری در توسعه برنامه"),
        QStringLiteral(
            "این بخش در نسخه‌های بعدی برنامه در دسترس قرار می‌گیرد.")));
}

}  // namespace tavirel
