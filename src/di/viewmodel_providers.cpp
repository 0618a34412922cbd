/*
 * Builds the shared view-models of the application on demand and wires them to each other and to
 * their repositories. A provider hands the container a key and a factory; the factory calls other
 * providers, so one request can build a whole chain of objects, the deepest first. The longest
 * chain runs from the classroom view-model through the schedule to the subject, teacher and school
 * view-models. These dependencies must stay free of cycles, since a factory that reached its own
 * provider again would ask for an object that is not stored yet.
 */
#include "di/viewmodel_providers.h"

#include "di/helper_providers.h"
#include "seeders/seeders.h"
#include "utils/name_splitter_heuristic.h"
#include "viewmodels/about_app_view_model.h"
#include "viewmodels/app_lock_view_model.h"
#include "viewmodels/charge_wallet_view_model.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/contacts_view_model.h"
#include "viewmodels/day_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/operator_line_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/sms_view_model.h"
#include "viewmodels/stage_view_model.h"
#include "viewmodels/study_major_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/switch_school_view_model.h"
#include "viewmodels/talks_view_model.h"
#include "viewmodels/teacher_available_slot_viewmodel.h"
#include "viewmodels/teacher_day_restriction_viewmodel.h"
#include "viewmodels/teacher_subjects_viewmodel.h"
#include "viewmodels/teacher_view_model.h"
#include "viewmodels/transaction_view_model.h"
#include "viewmodels/tutorials_view_model.h"
#include "viewmodels/user_profile_view_model.h"

namespace tavirel {

// Every factory obtains its suppliers one statement at a time, in the
// constructor's order: the arguments of one call are evaluated in no fixed
// order, and the container must hold inner objects in the order asked.

std::shared_ptr<SchoolViewModel> get_school_viewmodel() {
    // The key repeats the class name and must stay unique, because it is what identifies the
    // stored object; a second provider using the same key with another type would ask for the same
    // entry.
    return DIContainer::get<SchoolViewModel>(
        "SchoolViewModel", [] { return std::make_shared<SchoolViewModel>(get_school_repository()); });
}

std::shared_ptr<GradeViewModel> get_grade_viewmodel() {
    return DIContainer::get<GradeViewModel>("GradeViewModel", [] {
        auto repo = get_grade_grade_repository();
        // Nested lookup: if no page has asked for the school view-model yet, it is built here, and
        // later direct callers receive this same object. The schedule and the teachers' day limits
        // hold it too.
        auto school_vm = get_school_viewmodel();
        return std::make_shared<GradeViewModel>(repo, school_vm);
    });
}

std::shared_ptr<ClassroomViewModel> get_classroom_viewmodel() {
    return DIContainer::get<ClassroomViewModel>("ClassroomViewModel", [] {
        auto repo = get_classroom_repository();
        // On a first call this line does most of the work. The schedule's factory builds the
        // subject view-model, then the teacher and school ones, so the subject lookup on the next
        // line finds an instance that already exists, and classroom and schedule end up sharing
        // it.
        auto schedule_vm = get_schedule_viewmodel();
        auto subject_vm = get_subject_viewmodel();
        return std::make_shared<ClassroomViewModel>(repo, schedule_vm, subject_vm);
    });
}

std::shared_ptr<ScheduleViewModel> get_schedule_viewmodel() {
    return DIContainer::get<ScheduleViewModel>("ScheduleViewModel", [] {
        auto repo = get_schedule_repository();
        auto subject_vm = get_subject_viewmodel();
        // The schedule takes the classroom repository and not the classroom view-model. The
        // classroom factory asks for the schedule view-model, so asking for the classroom one here
        // would close a cycle.
        auto classroom_repo = get_classroom_repository();
        auto teacher_vm = get_teacher_viewmodel();
        auto school_vm = get_school_viewmodel();
        return std::make_shared<ScheduleViewModel>(repo, subject_vm, classroom_repo, teacher_vm, school_vm);
    });
}

std::shared_ptr<SwitchSchoolViewModel> get_switch_school_viewmodel() {
    return DIContainer::get<SwitchSchoolViewModel>("SwitchSchoolViewModel", [] {
        // This cache repository also serves the profile, talks, tutorials, version, SMS,
        // operator-line and transaction view-models, so replacing its provider affects all of
        // them.
        auto cache = get_cache_manager_repository();
        auto school_repo = get_school_repository();
        return std::make_shared<SwitchSchoolViewModel>(cache, school_repo);
    });
}

std::shared_ptr<StageViewModel> get_stage_viewmodel() {
    return DIContainer::get<StageViewModel>(
        "StageViewModel", [] { return std::make_shared<StageViewModel>(get_stage_repository()); });
}

std::shared_ptr<DayViewModel> get_day_viewmodel() {
    return DIContainer::get<DayViewModel>(
        "DayViewModel", [] { return std::make_shared<DayViewModel>(get_day_repository()); });
}

std::shared_ptr<MajorViewModel> get_major_viewmodel() {
    return DIContainer::get<MajorViewModel>(
        "MajorViewModel", [] { return std::make_shared<MajorViewModel>(get_major_repository()); });
}

std::shared_ptr<StudyMajorViewModel> get_study_major_viewmodel() {
    return DIContainer::get<StudyMajorViewModel>("StudyMajorViewModel", [] {
        return std::make_shared<StudyMajorViewModel>(get_study_major_repository());
    });
}

std::shared_ptr<SubjectViewModel> get_subject_viewmodel() {
    return DIContainer::get<SubjectViewModel>("SubjectViewModel", [] {
        auto repo = get_subject_repository();
        // Subjects reach schedules and scores through repositories. Using the schedule view-model
        // instead would close a cycle, because its factory asks for this provider.
        auto schedule_repo = get_schedule_repository();
        auto score_repo = get_score_repository();
        // The seeder's initial_subjects is passed on as it stands, not called here; what is done
        // with it is up to the view-model.
        return std::make_shared<SubjectViewModel>(repo, schedule_repo, score_repo, initial_subjects);
    });
}

std::shared_ptr<ClassroomFromStudentsViewModel> get_classroom_from_students_viewmodel() {
    return DIContainer::get<ClassroomFromStudentsViewModel>("ClassroomFromStudentsViewModel", [] {
        // Depends on repositories alone, which lets the student view-model's factory take this one
        // as a supplier without a loop. The student repository is requested directly for the same
        // reason: the student view-model would lead back here.
        auto classroom_from_stu_repo = get_classroom_from_students_repository();
        auto subject_repo = get_subject_repository();
        auto grade_repo = get_grade_grade_repository();
        auto student_repo = get_student_repository();
        return std::make_shared<ClassroomFromStudentsViewModel>(classroom_from_stu_repo, subject_repo,
                                                                grade_repo, student_repo);
    });
}

std::shared_ptr<AppLockViewModel> get_app_lock_viewmodel() {
    // The factory captures nothing, as with the other providers here, so what it builds depends
    // only on the providers it calls and not on which page asks first.
    return DIContainer::get<AppLockViewModel>(
        "AppLockViewModel", [] { return std::make_shared<AppLockViewModel>(get_app_lock_repository()); });
}

std::shared_ptr<UserProfileViewModel> get_user_profile_viewmodel() {
    return DIContainer::get<UserProfileViewModel>("UserProfileViewModel", [] {
        return std::make_shared<UserProfileViewModel>(get_cache_manager_repository());
    });
}

std::shared_ptr<TalksViewModel> get_talks_viewmodel() {
    // The view-model is stored, not rebuilt per page, so whatever state it keeps outlives the page
    // that first opened it.
    return DIContainer::get<TalksViewModel>(
        "TalksViewModel", [] { return std::make_shared<TalksViewModel>(get_cache_manager_repository()); });
}

std::shared_ptr<TutorialsViewModel> get_tutorials_viewmodel() {
    return DIContainer::get<TutorialsViewModel>("TutorialsViewModel", [] {
        return std::make_shared<TutorialsViewModel>(get_cache_manager_repository());
    });
}

std::shared_ptr<AboutAppVersionViewModel> get_about_app_viewmodel() {
    return DIContainer::get<AboutAppVersionViewModel>("AboutAppVersionViewModel", [] {
        return std::make_shared<AboutAppVersionViewModel>(get_cache_manager_repository());
    });
}

std::shared_ptr<TeacherViewModel> get_teacher_viewmodel() {
    return DIContainer::get<TeacherViewModel>("TeacherViewModel", [] {
        auto repo = get_teacher_repository();
        // The splitter is fetched once and captured by value, so the view-model's callback holds
        // its own copy of the handle and the splitter can be used after this factory returns. The
        // callback takes an optional name and passes an absent one on unchanged, whereas the
        // student view-model's callback takes a plain string.
        auto splitter = get_name_splitter_heuristic();
        return std::make_shared<TeacherViewModel>(
            repo, [splitter](const std::optional<std::string>& name) { return splitter->split_name(name); });
    });
}

std::shared_ptr<TeacherSubjectsViewModel> get_teacher_subjects_viewmodel() {
    // Teachers' subjects are a separate object from the teacher view-model; neither factory asks
    // for the other, so they can be built in either order.
    return DIContainer::get<TeacherSubjectsViewModel>("TeacherSubjectsViewModel", [] {
        return std::make_shared<TeacherSubjectsViewModel>(get_teacher_subjects_repository());
    });
}

std::shared_ptr<TeacherAvailableSlotViewModel> get_teacher_available_slot_viewmodel() {
    return DIContainer::get<TeacherAvailableSlotViewModel>("TeacherAvailableSlotViewModel", [] {
        return std::make_shared<TeacherAvailableSlotViewModel>(get_teacher_available_slots_repository());
    });
}

std::shared_ptr<TeacherDayRestrictionViewModel> get_teacher_day_restriction_viewmodel() {
    // Built from two view-models and no repository: it works on the same availability and school
    // objects the pages use, so it needs no copy of their data.
    return DIContainer::get<TeacherDayRestrictionViewModel>("TeacherDayRestrictionViewModel", [] {
        return std::make_shared<TeacherDayRestrictionViewModel>(get_teacher_available_slot_viewmodel(),
                                                                get_school_viewmodel());
    });
}

std::shared_ptr<ContactsViewModel> get_contacts_viewmodel() {
    return DIContainer::get<ContactsViewModel>("ContactsViewModel", [] {
        return std::make_shared<ContactsViewModel>(get_student_repository(), get_teacher_repository());
    });
}

std::shared_ptr<SmsViewModel> get_sms_viewmodel() {
    return DIContainer::get<SmsViewModel>(
        "SmsViewModel", [] { return std::make_shared<SmsViewModel>(get_cache_manager_repository()); });
}

std::shared_ptr<OperatorLineViewModel> get_operator_line_viewmodel() {
    return DIContainer::get<OperatorLineViewModel>("OperatorLineViewModel", [] {
        return std::make_shared<OperatorLineViewModel>(get_cache_manager_repository());
    });
}

std::shared_ptr<ChargeWalletViewModel> get_charge_wallet_viewmodel() {
    // The one factory here without suppliers, so building it triggers no other provider.
    return DIContainer::get<ChargeWalletViewModel>("ChargeWalletViewModel",
                                                   [] { return std::make_shared<ChargeWalletViewModel>(); });
}

std::shared_ptr<TransactionViewModel> get_transaction_viewmodel() {
    return DIContainer::get<TransactionViewModel>("TransactionViewModel", [] {
        return std::make_shared<TransactionViewModel>(get_cache_manager_repository());
    });
}

}  // namespace tavirel
