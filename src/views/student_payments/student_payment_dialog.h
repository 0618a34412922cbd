#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/student.h"
#include "models/student_payment/student_payment.h"
#include "views/components/message_card.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavirel {

class StudentViewModel;
class StudentPaymentViewModel;
class PaymentItemViewModel;

// Records one payment of one student against one fee item, or corrects a
// recorded one, and stores it itself: accepted means stored. Without a
// payment or a student it asks for the student first.
class StudentPaymentDialog : public QDialog, public MessageHost {
    Q_OBJECT
public:
    static constexpr int max_amount_digits = 11;

    // Chooses one student: the absent value when the choice was cancelled,
    // an empty list when it was accepted without one.
    using StudentPicker = std::function<std::optional<std::vector<Student>>(QWidget* parent)>;
    static StudentPicker& student_picker();
    // The program's picker: the student selection dialog, one student.
    static std::optional<std::vector<Student>> choose_student(QWidget* parent);

    StudentPaymentDialog(QWidget* parent, std::shared_ptr<StudentViewModel> student_vm,
                         std::shared_ptr<StudentPaymentViewModel> student_payment_vm,
                         std::shared_ptr<PaymentItemViewModel> payment_item_vm,
                         std::optional<StudentPayment> payment = std::nullopt,
                         std::optional<Student> student = std::nullopt);

    void select_student();
    void open_add_payment_item_dialog();
    void refresh_payment_items();
    void on_submit();

    std::shared_ptr<StudentViewModel> student_vm;
    std::shared_ptr<StudentPaymentViewModel> student_payment_vm;
    std::shared_ptr<PaymentItemViewModel> payment_item_vm;
    std::optional<StudentPayment> payment;
    std::optional<Student> selected_student;

    QPushButton* student_btn;
    QFrame* student_frame;
    QLabel* student_status_dot;
    QLabel* student_label;
    QComboBox* payment_combo;
    QPushButton* add_item_btn;
    QLineEdit* amount_input;
    QLineEdit* date_input;
    QPushButton* ok_btn;
    QPushButton* cancel_btn;

private:
    void _load_data();
    void show_chosen_student(const QString& button_text);
};

}  // namespace tavirel
