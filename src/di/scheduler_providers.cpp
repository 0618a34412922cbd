/*
 * Gathers the solver's view-models from the container and creates the shared timetable run, tying
 * its end to the application's.
 */
#include "di/scheduler_providers.h"

#include <QCoreApplication>

#include "di/di_container.h"
#include "di/viewmodel_providers.h"

namespace tavirel {

// The struct is new for each call, but its pointers lead to the shared view-models.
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

std::shared_ptr<scheduler::GenerationRun> get_generation_run() {
    return DIContainer::get<scheduler::GenerationRun>("generation_run", [] {
        auto run = std::make_shared<scheduler::GenerationRun>();
        // The factory runs once, so the application object must exist at the first call for
        // quitting to stop the run.
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, run.get(),
                             &scheduler::GenerationRun::stop_and_wait);
        return run;
    });
}

}  // namespace tavirel
