#pragma once

#include "views/components/dialog/message_dialog_base.h"
#include "views/components/dialog/modal_answers.h"

namespace tavirel {

// Modal yes/no question; the answer is in `result` and in exec()'s code.
class ConfirmDialog : public MessageDialogBase {
    Q_OBJECT
public:
    explicit ConfirmDialog(const QString& message, QWidget* parent = nullptr);

    // Test seam: answers for the next modal calls (true = "بله").
    static ModalAnswers<bool>& answers();
};

}  // namespace tavirel
