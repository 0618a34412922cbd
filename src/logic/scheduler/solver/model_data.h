#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/scheduler/solver/cp_model.h"

// The plain form of a model that the backends read.
namespace tavirel::cp_model {

struct Literal {
    int var;
    bool negated;
};

struct VarData {
    int64_t lb;
    int64_t ub;
    bool is_bool;
    std::string name;
};

struct ConstraintData {
    enum class Kind { linear, bool_or, bool_and };
    Kind kind = Kind::linear;
    // linear: lb <= sum(terms) <= ub (a bound at kNoLower/kNoUpper is absent).
    // Terms are merged per variable and have non-zero coefficients.
    std::vector<LinearExpr::Term> terms;
    int64_t lb = BoundedLinearExpression::kNoLower;
    int64_t ub = BoundedLinearExpression::kNoUpper;
    // bool_or / bool_and
    std::vector<Literal> literals;
    // The constraint holds when every one of these is true.
    std::vector<Literal> enforcement;
};

// Literals the search decides first, in this order, towards true (or false
// with `max_first` unset).
struct DecisionStrategy {
    std::vector<Literal> literals;
    bool max_first = true;
};

struct ModelData {
    std::vector<VarData> vars;
    std::vector<ConstraintData> constraints;
    bool has_objective = false;
    std::vector<LinearExpr::Term> objective;  // maximised, merged like a constraint's terms
    int64_t objective_offset = 0;
    std::vector<DecisionStrategy> strategies;
    // Faults met while the model was built (a variable of another model, ...).
    std::vector<std::string> faults;
};

// What a backend hands back. Values are given (one per variable) whenever a
// solution was found.
struct SolveResult {
    CpSolverStatus status = UNKNOWN;
    std::vector<int64_t> values;
    // Seconds from the start of the solve; negative without a solution.
    double first_solution_seconds = -1;
    // Seconds to the solution handed back; negative when the backend did not note it.
    double best_solution_seconds = -1;
};

// Smallest and largest value of sum(terms) over the variables' domains.
struct Activity {
    __int128 min = 0;
    __int128 max = 0;
};
Activity activity(const ModelData& model, const std::vector<LinearExpr::Term>& terms);

// Whether the values (one per variable) satisfy every constraint and domain.
bool satisfies(const ModelData& model, const std::vector<int64_t>& values);

// Value of the objective, offset included.
int64_t objective_value(const ModelData& model, const std::vector<int64_t>& values);

// The objective's values differ by multiples of this: the greatest common
// divisor of its coefficients (1 without any).
int64_t objective_step(const ModelData& model);

// The largest value the objective can take that is at most `value`, and the
// smallest one above `value`: on the offset's grid of objective_step.
int64_t objective_floor(const ModelData& model, int64_t value);
int64_t next_objective(const ModelData& model, int64_t value);

}  // namespace tavirel::cp_model
