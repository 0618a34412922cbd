/*
 * Adds a single confirming button to the shared message dialog; a click goes to the base's
 * yes_clicked.
 */
#include "views/components/dialog/alert_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "views/components/style/button_style.h"

namespace tavirel {

AlertDialog::AlertDialog(const QString& message, QWidget* parent)
    : MessageDialogBase(message, answers(), parent) {
    auto* ok = new QPushButton(QStringLiteral("باشه"), this);
    ok->setStyleSheet(button_style(QStringLiteral("default")));
    connect(ok, &QPushButton::clicked, this, &AlertDialog::yes_clicked);
    button_row->addWidget(ok);
}

// One static object serves all alerts, so answers put in beforehand reach dialogs created later.
ModalAnswers<bool>& AlertDialog::answers() {
    static ModalAnswers<bool> a;
    return a;
}

}  // namespace tavirel
