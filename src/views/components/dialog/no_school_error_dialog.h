#pragma once

#include <QDialog>

#include "views/components/dialog/modal_answers.h"

namespace tavirel {

// The welcome that asks the user to define the school before using a page
// that needs it; its caller has already scheduled the way to that page.
class NoSchoolErrorDialog : public QDialog {
    Q_OBJECT
public:
    explicit NoSchoolErrorDialog(QWidget* parent = nullptr);

    // Runs the dialog; takes a queued test answer instead when there is one.
    int exec() override;

    // Test seam: answers for the next modal calls (true = the button).
    static ModalAnswers<bool>& answers();

public slots:
    void on_ok_clicked();
};

}  // namespace tavirel
