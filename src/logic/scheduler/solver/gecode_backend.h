#pragma once

#include "logic/scheduler/solver/model_data.h"

namespace tavirel::cp_model {

// Solves by constraint propagation and branch-and-bound search.
SolveResult solve_with_gecode(const ModelData& model, const SatParameters& parameters);

}  // namespace tavirel::cp_model
