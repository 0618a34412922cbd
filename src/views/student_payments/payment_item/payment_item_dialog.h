#pragma once

#include <QDialog>
#include <optional>

#include "models/student_payment/payment_item.h"
#include "views/components/message_card.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tavirel {

// Adds a fee item, or edits one, and stores it itself: accepted means the
// item is stored. The amount is typed in whole toman, grouped as it is typed.
class PaymentItemDialog : public QDialog, public MessageHost {
    Q_OBJECT
public:
    static constexpr int max_amount_digits = 9;

    explicit PaymentItemDialog(QWidget* parent = nullptr, std::optional<PaymentItem> item = std::nullopt);

    void on_submit();

    std::optional<PaymentItem> item;
    QLineEdit* title_input;
    QLineEdit* amount_input;
    QLineEdit* due_date_input;
    QCheckBox* optional_checkbox;
    QPushButton* ok_btn;
    QPushButton* cancel_btn;

private:
    void _setup_ui();
    void _load_data();
};

}  // namespace tavirel
