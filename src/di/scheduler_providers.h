#pragma once

// What the constraint-solver generators take from the container beside the
// view-models the generation page hands them: the shared view-models of the
// solver's teacher model. Stores nothing of its own.

#include "logic/scheduler/common/solver_view_models.h"

namespace tavirel {

// The container's teacher, timetable, teacher-group, period-availability,
// school and classroom view-models.
scheduler::SolverViewModels get_solver_viewmodels();

}  // namespace tavirel
