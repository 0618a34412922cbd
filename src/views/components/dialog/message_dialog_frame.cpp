/*
 * Fits a dialog supplied by the caller with its window settings, message label and an empty button
 * row, and hands back that row to be filled.
 */
#include "views/components/dialog/message_dialog_frame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavirel::detail {

// Call it once, on a dialog that has no layout yet: a widget holds one layout and Qt refuses a
// second.
QHBoxLayout* build_message_dialog(QDialog* dialog, const QString& message) {
    dialog->setWindowTitle(QStringLiteral("تأیید"));
    dialog->setMinimumWidth(380);
    dialog->setStyleSheet(QStringLiteral("background-color: white;"));
    // Persian messages read from the right, also in dialogs without a parent.
    dialog->setLayoutDirection(Qt::RightToLeft);

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(16);

    auto* label = new QLabel(message, dialog);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop);
    label->setStyleSheet(QStringLiteral("font-size: 15px; color: #2c3e50;"));
    layout->addWidget(label);

    // Has no parent until addLayout below; from then on it belongs to the dialog's layout, so the
    // caller may add buttons but must not delete it.
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->setAlignment(Qt::AlignLeft);
    layout->addLayout(buttons);
    return buttons;
}

}  // namespace tavirel::detail
