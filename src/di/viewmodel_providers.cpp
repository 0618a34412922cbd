#include "di/viewmodel_providers.h"

#include "viewmodels/app_lock_view_model.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/day_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/stage_view_model.h"
#include "viewmodels/study_major_view_model.h"
#include "viewmodels/subject_view_model.h"

namespace tavirel {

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
        return std::make_shared<SubjectViewModel>(get_subject_repository(), get_schedule_repository(),
                                                  get_score_repository());
    });
}

std::shared_ptr<ClassroomFromStudentsViewModel> get_classroom_from_students_viewmodel() {
    return DIContainer::get<ClassroomFromStudentsViewModel>("ClassroomFromStudentsViewModel", [] {
        return std::make_shared<ClassroomFromStudentsViewModel>(
            get_classroom_from_students_repository(), get_subject_repository(), get_grade_grade_repository(),
            get_student_repository());
    });
}

std::shared_ptr<SchoolViewModel> get_school_viewmodel() {
    return DIContainer::get<SchoolViewModel>(
        "SchoolViewModel", [] { return std::make_shared<SchoolViewModel>(get_school_repository()); });
}

std::shared_ptr<AppLockViewModel> get_app_lock_viewmodel() {
    return DIContainer::get<AppLockViewModel>(
        "AppLockViewModel", [] { return std::make_shared<AppLockViewModel>(get_app_lock_repository()); });
}

}  // namespace tavirel
