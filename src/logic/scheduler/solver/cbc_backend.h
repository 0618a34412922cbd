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

// The cbc backend as a solve runs it: propagation dives side by side find a
// first solution within a quarter of the time, then branch and cut looks in
// the rest for a better one, or proves there is none (the dive's solution is
// then OPTIMAL). Branch and cut alone can spend the whole limit on a large model
// before its heuristics find any solution.
SolveResult solve_with_cbc_from_start(const ModelData& model, const SatParameters& parameters);

}  // namespace tavirel::cp_model
