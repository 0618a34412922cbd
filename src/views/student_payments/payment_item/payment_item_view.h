/*
 * Declares the widget that holds the fee-item table together with the view models, the school and
 * the student count its actions draw on.
 */
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "models/school.h"
#include "models/student_payment/payment_item.h"

class QPushButton;
class QTableWidget;

namespace tavirel {

class PaymentItemViewModel;
class StudentPaymentViewModel;
class SchoolViewModel;
class StudentViewModel;
class PaymentItemReportGeneratorToPDF;

// The school's fee items, with adding, editing, deleting (an item's
// payments go with it) and each item's payment report.
class PaymentItemView : public QWidget {
    Q_OBJECT
public:
    PaymentItemView();
    ~PaymentItemView() override;

    // Lets the view model's exceptions through; the add, edit and delete handlers catch them.
    void load_items();
    void open_add_dialog();
    void open_edit_dialog(const PaymentItem& item);
    void confirm_delete(const PaymentItem& item);
    void make_report(const PaymentItem& item);
    void show_toast(const QString& msg, const QString& level = QStringLiteral("success"));

    std::shared_ptr<PaymentItemViewModel> payment_item_vm;
    std::shared_ptr<StudentPaymentViewModel> student_payment_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::shared_ptr<StudentViewModel> student_vm;
    // Empty when no school was found, in which case make_report does nothing.
    std::optional<School> school;
    int total_students = 0;
    // Holds the latest report's generator, null until the first one is made.
    std::unique_ptr<PaymentItemReportGeneratorToPDF> generator;

    // Set by init_ui, not here; the widget's layout makes the view its parent, which then deletes
    // it.
    QTableWidget* table;
    QPushButton* add_btn;

private:
    void init_ui();
};

}  // namespace tavirel
