#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "models/school.h"
#include "models/student_payment/student_payment.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace tavirel {

class PaymentItemViewModel;
class StudentPaymentViewModel;
class ClassroomFromStudentsViewModel;
class StudentViewModel;
class SchoolViewModel;
class StudentAllPaymentsReportToPDF;
class FlatPaymentReportToPDF;

// The students' payments, searchable by student name, with recording,
// editing and deleting, the all-students summary and one student's
// statement. Self-contained, so the home page can hold one too.
class StudentPaymentView : public QWidget {
    Q_OBJECT
public:
    static constexpr int search_delay_ms = 300;

    // Opens the dialog that gives the derived classes their grade and major.
    using ClassroomDialogOpener = std::function<void()>;
    static ClassroomDialogOpener& classroom_dialog_opener();

    StudentPaymentView();
    ~StudentPaymentView() override;

    void load_payments();
    void open_add_dialog();
    void edit_payment(const StudentPayment& pay);
    void delete_payment(int payment_id);
    void report_student_all_payments(int student_id);
    void export_all_students_summery_report();
    void show_toast(const QString& msg, const QString& level = QStringLiteral("success"));

    std::shared_ptr<PaymentItemViewModel> payment_item_vm;
    std::shared_ptr<StudentPaymentViewModel> student_payment_vm;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    std::shared_ptr<StudentViewModel> student_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::optional<School> school;
    std::unique_ptr<StudentAllPaymentsReportToPDF> student_payment_generator;
    std::unique_ptr<FlatPaymentReportToPDF> all_students_payments_summery_generator;

    QLineEdit* search_input;
    QPushButton* search_button;
    QTimer* search_timer;
    QTableWidget* table;
    QPushButton* add_btn;
    QPushButton* all_studends_summery_btn;

private:
    void init_ui();
    // Reloads, showing what went wrong instead of leaving a slot with it.
    bool reload();
};

}  // namespace tavirel
