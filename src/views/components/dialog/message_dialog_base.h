#pragma once

#include <QDialog>
#include <QString>

#include "views/components/dialog/modal_answers.h"

class QHBoxLayout;

namespace tavirel {

// What the alert and the confirm dialog share: the window, the message label
// and an empty button row, the yes and no operations and the modal call that
// takes a queued test answer of the dialog's own kind.
class MessageDialogBase : public QDialog {
    Q_OBJECT
public:
    // Runs the dialog; takes a queued test answer instead when there is one.
    int exec() override;

    // True only after the yes operation ran.
    bool result = false;

public slots:
    void yes_clicked();
    void no_clicked();

protected:
    MessageDialogBase(const QString& message, ModalAnswers<bool>& answers, QWidget* parent);

    // Where the dialog puts its buttons.
    QHBoxLayout* button_row = nullptr;

private:
    ModalAnswers<bool>& answers_;
    QString message_;
};

}  // namespace tavirel
