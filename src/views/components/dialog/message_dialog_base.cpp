/*
 * Builds a window with a wrapped message above an empty button row, which a subclass fills through
 * `button_row`. Running it records the message, then either plays a prepared answer through the
 * yes or no operation or enters the real modal loop.
 */
#include "views/components/dialog/message_dialog_base.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavirel {

MessageDialogBase::MessageDialogBase(const QString& message, ModalAnswers<bool>& answers, QWidget* parent)
    : QDialog(parent), answers_(answers), message_(message) {
    setWindowTitle(QStringLiteral("تأیید"));
    setMinimumWidth(380);
    setStyleSheet(QStringLiteral("background-color: white;"));
    // Persian messages read from the right, also in dialogs without a parent.
    setLayoutDirection(Qt::RightToLeft);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(16);

    auto* label = new QLabel(message, this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop);
    label->setStyleSheet(QStringLiteral("font-size: 15px; color: #2c3e50;"));
    layout->addWidget(label);

    // Created without a parent; addLayout below hands it to the outer layout, so a subclass must
    // not delete it.
    button_row = new QHBoxLayout();
    button_row->setContentsMargins(0, 0, 0, 0);
    button_row->setSpacing(10);
    button_row->setAlignment(Qt::AlignLeft);
    layout->addLayout(button_row);
}

int MessageDialogBase::exec() {
    answers_.shown << message_;
    if (auto answer = answers_.take()) {
        *answer ? yes_clicked() : no_clicked();
        // The qualifier is needed because the bool member `result` hides the inherited function.
        // Yes gives Accepted (1), no gives Rejected (0).
        return QDialog::result();
    }
    return QDialog::exec();
}

void MessageDialogBase::yes_clicked() {
    // Set before accept(), whose signals may run slots that already read `result`.
    result = true;
    accept();
}

void MessageDialogBase::no_clicked() {
    result = false;
    reject();
}

}  // namespace tavirel
