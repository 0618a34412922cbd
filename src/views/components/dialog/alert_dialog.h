#pragma once

#include <QDialog>

#include "views/components/dialog/modal_answers.h"

namespace tavirel {

// Modal message that the user acknowledges with one button.
class AlertDialog : public QDialog {
    Q_OBJECT
public:
    explicit AlertDialog(const QString& message, QWidget* parent = nullptr);

    // Runs the dialog; takes a queued test answer instead when there is one.
    int exec() override;

    // True only after the yes operation ran.
    bool result = false;

    // Test seam: answers for the next modal calls (true = "باشه").
    static ModalAnswers<bool>& answers();

public slots:
    void yes_clicked();
    void no_clicked();

private:
    QString message_;
};

}  // namespace tavirel
