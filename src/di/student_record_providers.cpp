/*
 * Connects the student-side view-models to their repositories through the container: a provider
 * passes a string key and a factory, and the first request for that key runs the factory, which
 * gathers the suppliers and builds the object. Later requests get the stored instance, so pages
 * share its state. The score provider differs from the rest: its key depends on the student's id
 * and it updates the instance after the lookup, so a call can change what earlier callers see.
 */
#include "di/student_record_providers.h"

#include "di/helper_providers.h"
#include "di/repository_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/name_splitter_heuristic.h"
#include "viewmodels/attendance_view_model.h"
#include "viewmodels/discipline_step_viewmodel.h"
#include "viewmodels/school_report_view_model.h"
#include "viewmodels/score_sheet_view_model.h"
#include "viewmodels/score_view_model.h"
#include "viewmodels/student_payment/payment_item_view_model.h"
#include "viewmodels/student_payment/student_payment_view_model.h"
#include "viewmodels/student_view_model.h"

namespace tavirel {

std::shared_ptr<StudentViewModel> get_student_viewmodel() {
    return DIContainer::get<StudentViewModel>("StudentViewModel", [] {
        auto major_repo = get_major_repository();
        auto student_repo = get_student_repository();
        // This provider may run its own factory nested inside this one. That factory asks for
        // repositories only, so the chain cannot loop back here.
        auto classroom_vm = get_classroom_from_students_viewmodel();
        auto grade_repo = get_grade_grade_repository();
        // The splitter is looked up again for each name, where the teacher view-model's factory
        // captures it once.
        return std::make_shared<StudentViewModel>(
            major_repo, student_repo, classroom_vm, grade_repo,
            [](const std::string& name) { return get_name_splitter_heuristic()->split_name(name); });
    });
}

std::shared_ptr<PaymentItemViewModel> get_payment_item_viewmodel() {
    return DIContainer::get<PaymentItemViewModel>("PaymentItemViewModel", [] {
        return std::make_shared<PaymentItemViewModel>(get_payment_item_repository());
    });
}

std::shared_ptr<StudentPaymentViewModel> get_student_payment_viewmodel() {
    return DIContainer::get<StudentPaymentViewModel>("StudentPaymentViewModel", [] {
        return std::make_shared<StudentPaymentViewModel>(get_student_payment_repository());
    });
}

std::shared_ptr<ScoreViewModel> get_score_viewmodel(const std::optional<Student>& student) {
    // By the student's id, so that every page holding a copy of the same
    // student shares one instance.
    const bool known = student && student->id;
    // Id 12 gives "ScoreViewModel_12"; no student, or one without an id, gives "ScoreViewModel_",
    // the batch pages' instance.
    const std::string key = "ScoreViewModel_" + (known ? std::to_string(*student->id) : std::string());
    // The factory captures locals by reference, so it is valid only during this call.
    auto vm = DIContainer::get<ScoreViewModel>(key, [&] {
        auto score_repo = get_score_repository();
        auto student_repo = get_student_repository();
        auto subject_repo = get_subject_repository();
        // A student without an id is dropped, so the batch instance starts out bound to nobody.
        return std::make_shared<ScoreViewModel>(known ? student : std::nullopt, score_repo, student_repo,
                                                subject_repo);
    });
    // For an existing instance the factory does not run, so the newer record has to be assigned
    // here. Without the test, a student lacking an id would be bound to the batch instance.
    if (known) vm->student = student;
    return vm;
}

std::shared_ptr<ScoreSheetViewModel> get_score_sheet_viewmodel() {
    return DIContainer::get<ScoreSheetViewModel>("ScoreSheetViewModel", [] {
        auto classroom_repo = get_classroom_repository();
        auto subject_repo = get_subject_repository();
        auto score_repo = get_score_repository();
        return std::make_shared<ScoreSheetViewModel>(classroom_repo, subject_repo, score_repo);
    });
}

std::shared_ptr<AttendanceViewModel> get_attendance_viewmodel() {
    return DIContainer::get<AttendanceViewModel>("AttendanceViewModel", [] {
        return std::make_shared<AttendanceViewModel>(get_attendance_repository());
    });
}

std::shared_ptr<DisciplineStepViewModel> get_discipline_step_viewmodel() {
    return DIContainer::get<DisciplineStepViewModel>("DisciplineStepViewModel", [] {
        return std::make_shared<DisciplineStepViewModel>(get_discipline_step_repository(),
                                                         discipline_step_templates());
    });
}

std::shared_ptr<SchoolReportViewModel> get_school_report_viewmodel() {
    return DIContainer::get<SchoolReportViewModel>("SchoolReportViewModel", [] {
        auto student_repo = get_student_repository();
        auto score_repo = get_score_repository();
        auto attendance_repo = get_attendance_repository();
        auto discipline_repo = get_discipline_step_repository();
        auto subject_repo = get_subject_repository();
        // The classrooms come from the from-students repository here, while the score sheet uses
        // get_classroom_repository(); the two providers are not interchangeable.
        auto classroom_repo = get_classroom_from_students_repository();
        return std::make_shared<SchoolReportViewModel>(student_repo, score_repo, attendance_repo,
                                                       discipline_repo, subject_repo, classroom_repo);
    });
}

}  // namespace tavirel
