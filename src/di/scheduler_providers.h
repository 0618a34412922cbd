#pragma once

// What the timetable generators take from the container beside the
// view-models the generation page hands them: the shared view-models of the
// solver's teacher model, and the one run owner.

#include <memory>

#include "logic/scheduler/common/generation_run.h"
#include "logic/scheduler/common/solver_view_models.h"

namespace tavirel {

// The container's teacher, timetable, teacher-group, period-availability,
// school and classroom view-models.
scheduler::SolverViewModels get_solver_viewmodels();

// "generation_run": the one timetable run of the program. Made once an
// application exists, it stops and waits for a run when the application
// quits.
std::shared_ptr<scheduler::GenerationRun> get_generation_run();

}  // namespace tavirel
