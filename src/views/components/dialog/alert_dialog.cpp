#include "views/components/dialog/alert_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "views/components/dialog/message_dialog_frame.h"
#include "views/components/style/button_style.h"

namespace tavirel {

AlertDialog::AlertDialog(const QString& message, QWidget* parent) : QDialog(parent), message_(message) {
    QHBoxLayout* row = detail::build_message_dialog(this, message);
    auto* ok = new QPushButton(QStringLiteral("باشه"), this);
    ok->setStyleSheet(button_style(QStringLiteral("default")));
    connect(ok, &QPushButton::clicked, this, &AlertDialog::yes_clicked);
    row->addWidget(ok);
}

ModalAnswers<bool>& AlertDialog::answers() {
    static ModalAnswers<bool> a;
    return a;
}

int AlertDialog::exec() {
    answers().shown << message_;
    if (auto answer = answers().take()) {
        *answer ? yes_clicked() : no_clicked();
        return QDialog::result();
    }
    return QDialog::exec();
}

void AlertDialog::yes_clicked() {
    result = true;
    accept();
}

void AlertDialog::no_clicked() {
    result = false;
    reject();
}

}  // namespace tavirel
