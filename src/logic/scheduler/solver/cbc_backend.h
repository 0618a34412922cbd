#pragma once

#include "logic/scheduler/solver/model_data.h"

namespace tavirel::cp_model {

// Solves the model as a 0-1 / integer program; enforcement literals become
// big-M rows.
SolveResult solve_with_cbc(const ModelData& model, const SatParameters& parameters);

}  // namespace tavirel::cp_model
