#pragma once

#include "views/components/dialog/message_dialog_base.h"
#include "views/components/dialog/modal_answers.h"

namespace tavirel {

// Modal message that the user acknowledges with one button.
class AlertDialog : public MessageDialogBase {
    Q_OBJECT
public:
    explicit AlertDialog(const QString& message, QWidget* parent = nullptr);

    // Test seam: answers for the next modal calls (true = "باشه").
    static ModalAnswers<bool>& answers();
};

}  // namespace tavirel
