/*
 * Declares the access points through which view-model providers and other callers reach the
 * repositories. A call looks up its key in DIContainer, creates the repository if the key is
 * absent, and returns a std::shared_ptr, so the caller shares ownership with the container.
 * Callers see interface types; replacing an implementation touches the definitions and leaves this
 * header alone, except for the app-meta store, whose class is included here. The functions may be
 * called in any order and from several threads, as creation runs under the container's lock.
 */
#pragma once

// One provider per repository of the school file: get_<thing>_repository()
// returns the one shared instance, typed as the repository's interface,
// stored under its fixed key. Constructing a repository opens no
// connection; every operation opens its own on the school file current at
// that moment, so a switch of school renews nothing.

#include <memory>

#include "di/di_container.h"
#include "repositories/app_lock/appLock_repository_interface.h"
#include "repositories/app_meta/app_meta_repository.h"
#include "repositories/attendance/attendance_repository_interface.h"
#include "repositories/cache_manger/cache_manager_interface.h"
#include "repositories/classroom/classroom_repository_interface.h"
#include "repositories/classroom_from_students/classroom_from_students_interface.h"
#include "repositories/day/day_repository_interface.h"
#include "repositories/discipline_step/discipline_step_repository_interface.h"
#include "repositories/exam/exam_paper_delivery/exam_paper_delivery_repository_interface.h"
#include "repositories/exam/exam_schedule/exam_schedule_interface.h"
#include "repositories/exam/exam_schedule/exam_schedule_item_interface.h"
#include "repositories/exam/exam_schedule/exam_supervisor_repository_interface.h"
#include "repositories/exam/question_designer/question_designer_repository_interface.h"
#include "repositories/exam/seat_assignment/seat_assignment_config_repository_interface.h"
#include "repositories/grade/grade_repository_interface.h"
#include "repositories/major/major_repository_interface.h"
#include "repositories/schedule/schedule_repository_interface.h"
#include "repositories/school/school_repository_interface.h"
#include "repositories/score/score_repository_interface.h"
#include "repositories/stage/stage_repository_interface.h"
#include "repositories/student/student_repository_interface.h"
#include "repositories/student_payment/payment_item_repository_interface.h"
#include "repositories/student_payment/student_payment_repository_interface.h"
#include "repositories/study_major/study_major_repository_interface.h"
#include "repositories/subject/subject_repository_interface.h"
#include "repositories/teacher/teacher_repository_interface.h"
#include "repositories/teacher_available_slot/teacher_available_slot_repository_interface.h"
#include "repositories/teacher_subjects/teacher_subjects_repository_interface.h"

namespace tavirel {

// Each key is fixed in the provider's definition.
std::shared_ptr<TeacherRepositoryInterface> get_teacher_repository();
std::shared_ptr<SubjectRepositoryInterface> get_subject_repository();
// Separate from get_major_repository(): the two have their own interfaces, keys and instances.
std::shared_ptr<StudyMajorRepositoryInterface> get_study_major_repository();
std::shared_ptr<StudentRepositoryInterface> get_student_repository();
std::shared_ptr<StageRepositoryInterface> get_stage_repository();
std::shared_ptr<ScoreRepositoryInterface> get_score_repository();
std::shared_ptr<SchoolRepositoryInterface> get_school_repository();
// Distinct from get_exam_schedule_repository(), which returns another type under another key.
std::shared_ptr<ScheduleRepositoryInterface> get_schedule_repository();
std::shared_ptr<MajorRepositoryInterface> get_major_repository();
// Stored as "grade_grade"; the doubled word is part of both the function's name and its key.
std::shared_ptr<GradeRepositoryInterface> get_grade_grade_repository();
// The seat assignment view-model is built over this instance and takes no other repository.
std::shared_ptr<SeatAssignmentConfigRepositoryInterface> get_seat_assignment_repository();
std::shared_ptr<QuestionDesignerRepositoryInterface> get_question_designer_repository();
std::shared_ptr<IExamSupervisorRepository> get_exam_supervisor_repository();
// Given to both the exam schedule and the exam supervisors view-model, which therefore work on one
// instance.
std::shared_ptr<ExamScheduleItemInterface> get_exam_schedule_item_repository();
std::shared_ptr<ExamScheduleInterface> get_exam_schedule_repository();
std::shared_ptr<ExamPaperDeliveryRepositoryInterface> get_exam_paper_delivery_repository();
// The encrypted key-value store has no interface of its own.
std::shared_ptr<AppMetaRepository> get_app_meta_repository();
std::shared_ptr<ClassroomRepositoryInterface> get_classroom_repository();
// Not interchangeable with get_classroom_repository(): it has a different interface and a separate
// instance.
std::shared_ptr<ClassroomFromStudentsRepositoryInterface> get_classroom_from_students_repository();
std::shared_ptr<DayRepositoryInterface> get_day_repository();
std::shared_ptr<DisciplineStepRepositoryInterface> get_discipline_step_repository();
// The exam supervisors and question designer view-models share this instance, so a change to its
// interface or state reaches both.
std::shared_ptr<CacheManagerInterface> get_cache_manager_repository();
// Built with the encryption helper that the app-meta store also receives; the first call creates
// the helper if nothing has asked for it yet.
std::shared_ptr<AppLockRepositoryInterface> get_app_lock_repository();
std::shared_ptr<AttendanceRepositoryInterface> get_attendance_repository();
std::shared_ptr<PaymentItemRepositoryInterface> get_payment_item_repository();
std::shared_ptr<StudentPaymentRepositoryInterface> get_student_payment_repository();
std::shared_ptr<TeacherSubjectsRepositoryInterface> get_teacher_subjects_repository();
std::shared_ptr<TeacherAvailableSlotRepositoryInterface> get_teacher_available_slots_repository();

}  // namespace tavirel
