#pragma once

// Providers of the student-record view-models, each kept under its class
// name for the life of the process.

#include <memory>
#include <optional>

#include "models/student.h"

namespace tavirel {

class StudentViewModel;
class PaymentItemViewModel;
class StudentPaymentViewModel;
class SchoolReportViewModel;
class AttendanceViewModel;
class ScoreViewModel;
class ScoreSheetViewModel;
class DisciplineStepViewModel;

// Splits imported names with the shared name splitter.
std::shared_ptr<StudentViewModel> get_student_viewmodel();
std::shared_ptr<PaymentItemViewModel> get_payment_item_viewmodel();
std::shared_ptr<StudentPaymentViewModel> get_student_payment_viewmodel();
// One instance per student id ("ScoreViewModel_<id>"), bound to the record
// passed last, and one shared instance without a student for the batch
// pages.
std::shared_ptr<ScoreViewModel> get_score_viewmodel(const std::optional<Student>& student = std::nullopt);
std::shared_ptr<ScoreSheetViewModel> get_score_sheet_viewmodel();
std::shared_ptr<AttendanceViewModel> get_attendance_viewmodel();
// Over the fixed discipline ladder.
std::shared_ptr<DisciplineStepViewModel> get_discipline_step_viewmodel();
// Expects of each student the subjects of its derived class.
std::shared_ptr<SchoolReportViewModel> get_school_report_viewmodel();

}  // namespace tavirel
