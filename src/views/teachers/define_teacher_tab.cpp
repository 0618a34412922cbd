#include "views/teachers/define_teacher_tab.h"

#include <QVBoxLayout>

#include "views/components/pending_page.h"

namespace tavirel {

DefineTeacherTab::DefineTeacherTab(QWidget* parent) : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PendingPage(QStringLiteral("👨‍🏫"), QStringLiteral("مدیریت معلم ها و دفتر حضور و غیاب"),
                                      QStringLiteral("این بخش در نسخه‌های بعدی برنامه در دسترس قرار می‌گیرد.")));
}

}  // namespace tavirel
