/*
 * Completes a partly filled set of view-models around the one that is required, the timetable's.
 * Teacher and school view-models come from it, and the others are created when absent.
 */
#include "logic/scheduler/common/solver_view_models.h"

#include <stdexcept>

#include "repositories/teacher_available_slot/teacher_available_slot_repository.h"
#include "repositories/teacher_subjects/teacher_subjects_repository.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/teacher_available_slot_viewmodel.h"
#include "viewmodels/teacher_subjects_viewmodel.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::scheduler {

SolverViewModels SolverViewModels::completed() const {
    if (!schedule_vm) throw std::invalid_argument("the solver needs the timetable view-model");
    // Filling a copy leaves the caller's struct as it was, while members already set stay shared
    // with it.
    SolverViewModels out = *this;
    if (!out.teacher_vm) out.teacher_vm = schedule_vm->teacher_vm;
    if (!out.school_vm) out.school_vm = schedule_vm->school_vm;
    if (!out.teacher_subjects_vm)
        out.teacher_subjects_vm =
            std::make_shared<TeacherSubjectsViewModel>(std::make_shared<TeacherSubjectsRepository>());
    if (!out.teacher_available_slot_vm)
        out.teacher_available_slot_vm = std::make_shared<TeacherAvailableSlotViewModel>(
            std::make_shared<TeacherAvailableSlotRepository>());
    // Built on the timetable view-model's own classroom repository and subject view-model, so both
    // view-models work through the same objects instead of separate instances.
    if (!out.classroom_vm)
        out.classroom_vm = std::make_shared<ClassroomViewModel>(schedule_vm->classroom_repo, schedule_vm,
                                                                schedule_vm->subject_vm);
    return out;
}

}  // namespace tavirel::scheduler
