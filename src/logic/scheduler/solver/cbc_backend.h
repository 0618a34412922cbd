#pragma once

#include <cstdint>
#include <optional>

#include "logic/scheduler/solver/model_data.h"

namespace tavirel::cp_model {

// Solves the model as a 0-1 / integer program; enforcement literals become
// big-M rows. With `objective_above`, only solutions whose objective exceeds
// it are sought: INFEASIBLE then says that none does.
SolveResult solve_with_cbc(const ModelData& model, const SatParameters& parameters,
                           std::optional<int64_t> objective_above = std::nullopt);

}  // namespace tavirel::cp_model
