#pragma once

// One provider per shared view-model: get_<thing>_viewmodel() returns the one
// instance, stored under the view-model's class name. Factories take their
// repositories and nested view-models from the providers, so everything a
// view-model holds is the shared object. The repository providers are
// offered here as well. A factory asks for its suppliers one statement at a
// time, in the constructor's order (never as the arguments of one call,
// whose order of evaluation is not fixed).

#include <memory>

#include "di/repository_providers.h"

namespace tavirel {

class SchoolViewModel;
class GradeViewModel;
class ClassroomViewModel;
class ScheduleViewModel;
class SwitchSchoolViewModel;
class StageViewModel;
class DayViewModel;
class MajorViewModel;
class StudyMajorViewModel;
class SubjectViewModel;
class ClassroomFromStudentsViewModel;

// School structure.
std::shared_ptr<SchoolViewModel> get_school_viewmodel();
std::shared_ptr<GradeViewModel> get_grade_viewmodel();
std::shared_ptr<ClassroomViewModel> get_classroom_viewmodel();
std::shared_ptr<StageViewModel> get_stage_viewmodel();
std::shared_ptr<DayViewModel> get_day_viewmodel();
std::shared_ptr<MajorViewModel> get_major_viewmodel();
std::shared_ptr<StudyMajorViewModel> get_study_major_viewmodel();
std::shared_ptr<SubjectViewModel> get_subject_viewmodel();
std::shared_ptr<ClassroomFromStudentsViewModel> get_classroom_from_students_viewmodel();

class AppLockViewModel;

// "AppLockViewModel": over the app-lock repository; the shell's start-up
// gate is its first caller.
std::shared_ptr<AppLockViewModel> get_app_lock_viewmodel();

// Timetable cells, over the shared teacher, subject and school view-models.
std::shared_ptr<ScheduleViewModel> get_schedule_viewmodel();

// The login hand-over of the school switcher.
std::shared_ptr<SwitchSchoolViewModel> get_switch_school_viewmodel();

class UserProfileViewModel;

// "UserProfileViewModel": the web account, over the reply cache.
std::shared_ptr<UserProfileViewModel> get_user_profile_viewmodel();

class TalksViewModel;
class TutorialsViewModel;
class AboutAppVersionViewModel;

// The support conversation, the tutorials and the latest version, each over
// the reply cache.
std::shared_ptr<TalksViewModel> get_talks_viewmodel();
std::shared_ptr<TutorialsViewModel> get_tutorials_viewmodel();
std::shared_ptr<AboutAppVersionViewModel> get_about_app_viewmodel();

class TeacherViewModel;
class TeacherSubjectsViewModel;
class TeacherAvailableSlotViewModel;

// Teachers, their subject groups and available periods. The teacher
// view-model's staff import splits names with the shared name splitter.
std::shared_ptr<TeacherViewModel> get_teacher_viewmodel();
std::shared_ptr<TeacherSubjectsViewModel> get_teacher_subjects_viewmodel();
std::shared_ptr<TeacherAvailableSlotViewModel> get_teacher_available_slot_viewmodel();

class TeacherDayRestrictionViewModel;

// The first- and last-period limits of teachers' days, read from their
// period availability.
std::shared_ptr<TeacherDayRestrictionViewModel> get_teacher_day_restriction_viewmodel();

class ContactsViewModel;

// "ContactsViewModel": student and teacher contacts; the school definition
// tab checks the principal's mobile with it.
std::shared_ptr<ContactsViewModel> get_contacts_viewmodel();

class SmsViewModel;
class OperatorLineViewModel;
class ChargeWalletViewModel;
class TransactionViewModel;

// The SMS pages and the wallet, over the reply cache (the wallet charge
// needs nothing). The birthday page injects the school and student
// view-models into the SMS view-model itself.
std::shared_ptr<SmsViewModel> get_sms_viewmodel();
std::shared_ptr<OperatorLineViewModel> get_operator_line_viewmodel();
std::shared_ptr<ChargeWalletViewModel> get_charge_wallet_viewmodel();
std::shared_ptr<TransactionViewModel> get_transaction_viewmodel();

}  // namespace tavirel
