/*
 * Creates each repository on its first request, keeps it in DIContainer under a fixed key and
 * returns that same instance to later callers. Most providers go through shared_repository, which
 * suits classes constructed without arguments; the two that need the encryption helper call the
 * container directly. The concrete classes are named here so that callers can work with the
 * interfaces. Keys share one namespace with the helpers and view-models, so a new key must differ
 * from all of those too.
 */
#include "di/repository_providers.h"

#include "di/helper_providers.h"
#include "repositories/app_lock/app_lock_repository.h"
#include "repositories/attendance/attendance_repository.h"
#include "repositories/cache_manger/cache_manager_repository.h"
#include "repositories/classroom/classroom_repository.h"
#include "repositories/classroom_from_students/classroom_from_students_repository.h"
#include "repositories/day/day_repository.h"
#include "repositories/discipline_step/discipline_step_repository.h"
#include "repositories/exam/exam_paper_delivery/exam_paper_delivery_repository.h"
#include "repositories/exam/exam_schedule/exam_schedule_item_repository.h"
#include "repositories/exam/exam_schedule/exam_schedule_repository.h"
#include "repositories/exam/exam_schedule/exam_supervisor_repository.h"
#include "repositories/exam/question_designer/question_designer_repository.h"
#include "repositories/exam/seat_assignment/seat_assignment_config_repository.h"
#include "repositories/grade/grade_repository.h"
#include "repositories/major/major_repository.h"
#include "repositories/schedule/schedule_repository.h"
#include "repositories/school/school_repository.h"
#include "repositories/score/score_repository.h"
#include "repositories/stage/stage_repository.h"
#include "repositories/student/student_repository.h"
#include "repositories/student_payment/payment_item_repository.h"
#include "repositories/student_payment/student_payment_repository.h"
#include "repositories/study_major/study_major_repository.h"
#include "repositories/subject/subject_repository.h"
#include "repositories/teacher/teacher_repository.h"
#include "repositories/teacher_available_slot/teacher_available_slot_repository.h"
#include "repositories/teacher_subjects/teacher_subjects_repository.h"
#include "utils/encryption_helper.h"

namespace tavirel {

namespace {

// The shared instance of Repo under key, typed as Interface.
template <class Interface, class Repo>
std::shared_ptr<Interface> shared_repository(const char* key) {
    // make_shared<Repo> yields a pointer to Repo that converts to the interface before it is
    // stored, so the entry holds std::shared_ptr<Interface> and a later call must ask for that
    // same type. The control block still remembers Repo, so the right destructor runs when the
    // last holder lets go.
    return DIContainer::get<Interface>(key, [] { return std::make_shared<Repo>(); });
}

}  // namespace

// The first call finds no "teacher_repository", makes a TeacherRepository and stores it; the
// second finds the key and returns a pointer to the same object without running the factory.
std::shared_ptr<TeacherRepositoryInterface> get_teacher_repository() {
    return shared_repository<TeacherRepositoryInterface, TeacherRepository>("teacher_repository");
}

std::shared_ptr<SubjectRepositoryInterface> get_subject_repository() {
    return shared_repository<SubjectRepositoryInterface, SubjectRepository>("subject_repository");
}

// This key and "major_repository" name separate entries with different types; using one for the
// other would make std::any_cast throw.
std::shared_ptr<StudyMajorRepositoryInterface> get_study_major_repository() {
    return shared_repository<StudyMajorRepositoryInterface, StudyMajorRepository>("study_major");
}

std::shared_ptr<StudentRepositoryInterface> get_student_repository() {
    return shared_repository<StudentRepositoryInterface, StudentRepository>("student_repository");
}

std::shared_ptr<StageRepositoryInterface> get_stage_repository() {
    return shared_repository<StageRepositoryInterface, StageRepository>("stage_repository");
}

std::shared_ptr<ScoreRepositoryInterface> get_score_repository() {
    return shared_repository<ScoreRepositoryInterface, ScoreRepository>("score_repository");
}

std::shared_ptr<SchoolRepositoryInterface> get_school_repository() {
    return shared_repository<SchoolRepositoryInterface, SchoolRepository>("school_repository");
}

// The exam supervisors, question designer and paper delivery view-models all receive this one
// instance.
std::shared_ptr<ScheduleRepositoryInterface> get_schedule_repository() {
    return shared_repository<ScheduleRepositoryInterface, ScheduleRepository>("schedule_repository");
}

std::shared_ptr<MajorRepositoryInterface> get_major_repository() {
    return shared_repository<MajorRepositoryInterface, MajorRepository>("major_repository");
}

// The key is "grade_grade", so DIContainer::contains finds this entry under that text and not
// under "grade_repository".
std::shared_ptr<GradeRepositoryInterface> get_grade_grade_repository() {
    return shared_repository<GradeRepositoryInterface, GradeRepository>("grade_grade");
}

// Its key differs from "SeatAssignmentViewModel", the entry built over this repository, so both
// can be stored side by side.
std::shared_ptr<SeatAssignmentConfigRepositoryInterface> get_seat_assignment_repository() {
    return shared_repository<SeatAssignmentConfigRepositoryInterface, SeatAssignmentConfigRepository>(
        "seat_assignment");
}

std::shared_ptr<QuestionDesignerRepositoryInterface> get_question_designer_repository() {
    return shared_repository<QuestionDesignerRepositoryInterface, QuestionDesignerRepository>(
        "question_designer_repo");
}

std::shared_ptr<IExamSupervisorRepository> get_exam_supervisor_repository() {
    return shared_repository<IExamSupervisorRepository, ExamSupervisorRepository>("exam_supervisor_repo");
}

std::shared_ptr<ExamScheduleItemInterface> get_exam_schedule_item_repository() {
    return shared_repository<ExamScheduleItemInterface, ExamScheduleItemRepository>(
        "exam_schedule_item_repo");
}

// A different entry from "schedule_repository": the exam schedule view-model takes this one, along
// with the item repository.
std::shared_ptr<ExamScheduleInterface> get_exam_schedule_repository() {
    return shared_repository<ExamScheduleInterface, ExamScheduleRepository>("exam_schedule_repo");
}

std::shared_ptr<ExamPaperDeliveryRepositoryInterface> get_exam_paper_delivery_repository() {
    return shared_repository<ExamPaperDeliveryRepositoryInterface, ExamPaperDeliveryRepository>(
        "exam_paper_delivery_repo");
}

// Goes to the container directly because shared_repository passes no constructor arguments. The
// template argument is the concrete class, the type callers receive. The helper's provider runs
// inside the factory, while the container's lock is held, and so needs that lock to be re-entrant;
// if neither entry exists yet, "encryption_helper" is stored before "app_meta_repo".
std::shared_ptr<AppMetaRepository> get_app_meta_repository() {
    return DIContainer::get<AppMetaRepository>(
        "app_meta_repo", [] { return std::make_shared<AppMetaRepository>(get_encryption_helper()); });
}

std::shared_ptr<ClassroomRepositoryInterface> get_classroom_repository() {
    return shared_repository<ClassroomRepositoryInterface, ClassroomRepository>("classroom_repo");
}

std::shared_ptr<ClassroomFromStudentsRepositoryInterface> get_classroom_from_students_repository() {
    return shared_repository<ClassroomFromStudentsRepositoryInterface, ClassroomFromStudentsRepository>(
        "classroom_from_students_repo");
}

std::shared_ptr<DayRepositoryInterface> get_day_repository() {
    return shared_repository<DayRepositoryInterface, DayRepository>("day_repository");
}

std::shared_ptr<DisciplineStepRepositoryInterface> get_discipline_step_repository() {
    return shared_repository<DisciplineStepRepositoryInterface, DisciplineStepRepository>("discipline_step");
}

// After DIContainer::clear() the next call makes a new cache manager, while view-models still held
// elsewhere keep the old one.
std::shared_ptr<CacheManagerInterface> get_cache_manager_repository() {
    return shared_repository<CacheManagerInterface, CacheManagerRepository>("cache_manager_repository");
}

// Receives the same EncryptionHelper as the app-meta store, whichever of the two is asked for
// first.
std::shared_ptr<AppLockRepositoryInterface> get_app_lock_repository() {
    return DIContainer::get<AppLockRepositoryInterface>(
        "AppLockRepository", [] { return std::make_shared<AppLockRepository>(get_encryption_helper()); });
}

std::shared_ptr<AttendanceRepositoryInterface> get_attendance_repository() {
    return shared_repository<AttendanceRepositoryInterface, AttendanceRepository>("AttendanceRepository");
}

std::shared_ptr<PaymentItemRepositoryInterface> get_payment_item_repository() {
    return shared_repository<PaymentItemRepositoryInterface, PaymentItemRepository>("PaymentItemRepository");
}

// Stored under the class name, like the entries around it; keys are compared exactly, so a
// spelling such as "student_payment_repository" would create a second instance.
std::shared_ptr<StudentPaymentRepositoryInterface> get_student_payment_repository() {
    return shared_repository<StudentPaymentRepositoryInterface, StudentPaymentRepository>(
        "StudentPaymentRepository");
}

std::shared_ptr<TeacherSubjectsRepositoryInterface> get_teacher_subjects_repository() {
    return shared_repository<TeacherSubjectsRepositoryInterface, TeacherSubjectsRepository>(
        "TeacherSubjectsRepository");
}

std::shared_ptr<TeacherAvailableSlotRepositoryInterface> get_teacher_available_slots_repository() {
    return shared_repository<TeacherAvailableSlotRepositoryInterface, TeacherAvailableSlotRepository>(
        "TeacherAvailableSlotRepository");
}

}  // namespace tavirel
