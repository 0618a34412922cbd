#pragma once

// Providers of the student-record view-models, each kept under its class
// name for the life of the process.

#include <memory>

namespace tavirel {

class StudentViewModel;
class PaymentItemViewModel;
class StudentPaymentViewModel;
class SchoolReportViewModel;
class AttendanceViewModel;
class DisciplineStepViewModel;

// Splits imported names with the shared name splitter.
std::shared_ptr<StudentViewModel> get_student_viewmodel();
std::shared_ptr<PaymentItemViewModel> get_payment_item_viewmodel();
std::shared_ptr<StudentPaymentViewModel> get_student_payment_viewmodel();
std::shared_ptr<AttendanceViewModel> get_attendance_viewmodel();
// Over the fixed discipline ladder.
std::shared_ptr<DisciplineStepViewModel> get_discipline_step_viewmodel();
// Expects of each student the subjects of its derived class.
std::shared_ptr<SchoolReportViewModel> get_school_report_viewmodel();

}  // namespace tavirel
