#include "di/scheduler_providers.h"

#include "di/viewmodel_providers.h"

namespace tavirel {

scheduler::SolverViewModels get_solver_viewmodels() {
    scheduler::SolverViewModels vms;
    vms.teacher_vm = get_teacher_viewmodel();
    vms.schedule_vm = get_schedule_viewmodel();
    vms.teacher_subjects_vm = get_teacher_subjects_viewmodel();
    vms.teacher_available_slot_vm = get_teacher_available_slot_viewmodel();
    vms.school_vm = get_school_viewmodel();
    vms.classroom_vm = get_classroom_viewmodel();
    return vms;
}

}  // namespace tavirel
