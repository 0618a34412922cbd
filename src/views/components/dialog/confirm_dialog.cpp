/*
 * Puts a "بله" and a "خیر" button under a message dialog, leaving the closing and the recorded
 * answer to the slots of MessageDialogBase.
 */
#include "views/components/dialog/confirm_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace tavirel {

ConfirmDialog::ConfirmDialog(const QString& message, QWidget* parent)
    : MessageDialogBase(message, answers(), parent) {
    // The buttons are made in one order and added in the other: "خیر" is built first, but "بله"
    // goes first into the row.
    auto* no = new QPushButton(QStringLiteral("خیر"), this);
    no->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #e0e0e0; color: #2c3e50; padding: 6px 16px; border: none;"
        " border-radius: 6px; font-size: 14px; }\n"
        "QPushButton:hover { background-color: #d5d5d5; }"));
    connect(no, &QPushButton::clicked, this, &ConfirmDialog::no_clicked);

    auto* yes = new QPushButton(QStringLiteral("بله"), this);
    yes->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #3498db; color: white; padding: 6px 16px; border: none;"
        " border-radius: 6px; font-size: 14px; }\n"
        "QPushButton:hover { background-color: #2980b9; }"));
    connect(yes, &QPushButton::clicked, this, &ConfirmDialog::yes_clicked);

    button_row->addWidget(yes);
    button_row->addWidget(no);
}

// Being static, this can be called in the initialiser list before the base exists, and all
// ConfirmDialogs share one queue.
ModalAnswers<bool>& ConfirmDialog::answers() {
    static ModalAnswers<bool> a;
    return a;
}

}  // namespace tavirel
