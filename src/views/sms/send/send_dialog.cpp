/*
 * Wraps the tabbed SMS forms in a right-to-left dialog, whose layout takes ownership of the form
 * built here without a parent.
 */
#include "views/sms/send/send_dialog.h"

#include <QVBoxLayout>

namespace tavirel {

SendSmsDialog::SendSmsDialog(const SmsPrefill& prefill, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ارسال پیامک به مخاطبین"));
    setMinimumSize(600, 700);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    form = new SmsTabsWidget(prefill);
    layout->addWidget(form);
}

}  // namespace tavirel
