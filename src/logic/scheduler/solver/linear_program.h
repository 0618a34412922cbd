#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "logic/scheduler/solver/model_data.h"

namespace tavirel::cp_model {

// The model as an integer program: one column per variable, rows in
// compressed row form. An enforced constraint becomes a row relaxed by
// big-M terms on its false enforcement literals; clauses become covering
// rows. The cost is the objective negated, to be minimised.
struct LinearProgram {
    static constexpr double kInfinity = std::numeric_limits<double>::max();
    std::vector<double> col_lb;
    std::vector<double> col_ub;
    std::vector<double> cost;
    std::vector<int> row_starts;
    std::vector<int> row_indices;
    std::vector<double> row_values;
    std::vector<double> row_lb;
    std::vector<double> row_ub;
    // A constraint that no assignment can satisfy.
    bool infeasible = false;

    int columns() const { return static_cast<int>(col_lb.size()); }
    int rows() const { return static_cast<int>(row_lb.size()); }
    std::vector<int> row_lengths() const;
};

LinearProgram make_linear_program(const ModelData& model);

// The continuous relaxation: an upper bound of the model's objective, or
// proof that no assignment exists.
struct Relaxation {
    enum Kind { bounded, infeasible, unknown };
    Kind kind = unknown;
    double max_objective = 0;  // offset included
};

// Solves the relaxation by the simplex method; gives up (unknown) when
// `stop` answers true.
Relaxation solve_relaxation(const LinearProgram& program, const ModelData& model,
                            const std::function<bool()>& stop);

}  // namespace tavirel::cp_model
