#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// A small constraint model of boolean and integer variables, linear
// constraints with enforcement literals and a maximised objective, solved
// by one of two backends: "gecode", a portfolio of propagation searches
// beside the continuous relaxation (whose bound proves optimality and whose
// infeasibility proves that there is no solution), or "cbc", the model as an
// integer program with enforcement literals as big-M rows. The names follow
// the solver interface the timetable models were designed against, so that
// model code reads the same:
//
//   cp_model::CpModel model;
//   auto x = model.NewBoolVar("x");
//   model.Add(cp_model::sum(row) <= 1).OnlyEnforceIf(x.Not());
//   model.Maximize(2 * x + y);
//   cp_model::CpSolver solver;
//   solver.parameters.max_time_in_seconds = 30;
//   auto status = solver.Solve(model);
//   if (status == cp_model::OPTIMAL || status == cp_model::FEASIBLE) solver.Value(x);
namespace tavirel::cp_model {

struct ModelData;

// The numeric values are those of the original interface.
enum CpSolverStatus : int { UNKNOWN = 0, MODEL_INVALID = 1, FEASIBLE = 2, INFEASIBLE = 3, OPTIMAL = 4 };

// Largest magnitude of a bound, coefficient or expression range that every
// backend can represent exactly.
inline constexpr int64_t kMaxValue = 2147483646;

// A boolean variable or its negation (a literal).
class BoolVar {
public:
    BoolVar() = default;
    BoolVar Not() const { return BoolVar(model_, index_, !negated_); }
    std::string Name() const;
    int index() const { return index_; }
    bool is_negated() const { return negated_; }
    const ModelData* owner() const { return model_; }

private:
    friend class CpModel;
    BoolVar(const ModelData* model, int index, bool negated)
        : model_(model), index_(index), negated_(negated) {}
    const ModelData* model_ = nullptr;
    int index_ = -1;
    bool negated_ = false;
};

class IntVar {
public:
    IntVar() = default;
    std::string Name() const;
    int index() const { return index_; }
    const ModelData* owner() const { return model_; }

private:
    friend class CpModel;
    IntVar(const ModelData* model, int index) : model_(model), index_(index) {}
    const ModelData* model_ = nullptr;
    int index_ = -1;
};

// sum(coeff * var) + constant. A negated literal enters as 1 - var.
class LinearExpr {
public:
    struct Term {
        int var;
        int64_t coeff;
        bool operator==(const Term&) const = default;
    };

    LinearExpr() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool>) LinearExpr(T constant)
        : constant_(static_cast<int64_t>(constant)) {}  // NOLINT: implicit like the original
    LinearExpr(BoolVar literal);                        // NOLINT
    LinearExpr(IntVar var);                             // NOLINT

    LinearExpr& operator+=(const LinearExpr& other);
    LinearExpr& operator-=(const LinearExpr& other);
    LinearExpr& operator*=(int64_t factor);

    const std::vector<Term>& terms() const { return terms_; }
    int64_t constant() const { return constant_; }
    // The model the variables belong to; null for a constant.
    const ModelData* owner() const { return owner_; }
    // True when variables of different models (or unset variables) were mixed.
    bool is_foreign() const { return foreign_; }
    // True when a coefficient or the constant overflowed while it was built.
    bool overflows() const { return overflow_; }

private:
    friend struct ExprAccess;
    void add_term(const ModelData* owner, int var, int64_t coeff);
    std::vector<Term> terms_;
    int64_t constant_ = 0;
    const ModelData* owner_ = nullptr;
    bool foreign_ = false;
    bool overflow_ = false;
};

LinearExpr operator+(LinearExpr a, const LinearExpr& b);
LinearExpr operator-(LinearExpr a, const LinearExpr& b);
LinearExpr operator-(LinearExpr a);
LinearExpr operator*(LinearExpr a, int64_t factor);
LinearExpr operator*(int64_t factor, LinearExpr a);

LinearExpr sum(const std::vector<BoolVar>& literals);
LinearExpr sum(const std::vector<IntVar>& vars);
LinearExpr sum(const std::vector<LinearExpr>& exprs);

// lb <= expr <= ub; the expression's constant is already moved into the bounds.
struct BoundedLinearExpression {
    static constexpr int64_t kNoLower = std::numeric_limits<int64_t>::min();
    static constexpr int64_t kNoUpper = std::numeric_limits<int64_t>::max();
    LinearExpr expr;
    int64_t lb = kNoLower;
    int64_t ub = kNoUpper;
};

BoundedLinearExpression operator==(const LinearExpr& a, const LinearExpr& b);
BoundedLinearExpression operator<=(const LinearExpr& a, const LinearExpr& b);
BoundedLinearExpression operator>=(const LinearExpr& a, const LinearExpr& b);
BoundedLinearExpression operator<(const LinearExpr& a, const LinearExpr& b);
BoundedLinearExpression operator>(const LinearExpr& a, const LinearExpr& b);

// A constraint added to a model; enforcement literals make it hold only when
// all of them are true.
class Constraint {
public:
    Constraint OnlyEnforceIf(BoolVar literal) const;
    Constraint OnlyEnforceIf(const std::vector<BoolVar>& literals) const;

private:
    friend class CpModel;
    Constraint(ModelData* model, std::size_t index) : model_(model), index_(index) {}
    ModelData* model_;
    std::size_t index_;
};

// How the search takes the variables of a decision strategy; the names are
// those of the original interface.
struct DecisionStrategyProto {
    enum VariableSelectionStrategy : int { CHOOSE_FIRST = 0 };
    enum DomainReductionStrategy : int { SELECT_MIN_VALUE = 0, SELECT_MAX_VALUE = 1 };
};

class CpModel {
public:
    CpModel();
    ~CpModel();
    CpModel(CpModel&&) noexcept;
    CpModel& operator=(CpModel&&) noexcept;
    CpModel(const CpModel&) = delete;
    CpModel& operator=(const CpModel&) = delete;

    BoolVar NewBoolVar(const std::string& name = {});
    IntVar NewIntVar(int64_t lb, int64_t ub, const std::string& name = {});
    // The boolean variable made index-th (in the order of creation, integer
    // variables counted); std::out_of_range when there is none or it is an
    // integer variable.
    BoolVar GetBoolVarFromProtoIndex(int index) const;

    Constraint Add(const BoundedLinearExpression& relation);
    // Every literal true.
    Constraint AddBoolAnd(const std::vector<BoolVar>& literals);
    // At least one literal true.
    Constraint AddBoolOr(const std::vector<BoolVar>& literals);

    void Maximize(const LinearExpr& objective);

    // The search decides these literals before those of later strategies and
    // before every other variable, trying the value `value` names first. With
    // CHOOSE_FIRST one search thread takes them in the order given; the other
    // threads choose among them by their own measure. It changes how soon a
    // solution is found, never which ones exist: the cbc backend ignores it.
    void AddDecisionStrategy(const std::vector<BoolVar>& literals,
                             DecisionStrategyProto::VariableSelectionStrategy selection,
                             DecisionStrategyProto::DomainReductionStrategy value);

    // Empty when the model can be solved; otherwise a text naming the first fault.
    std::string Validate() const;

    const ModelData& data() const { return *data_; }

private:
    std::unique_ptr<ModelData> data_;
};

struct SatParameters {
    // Wall-clock limit of one Solve; past it the best solution found is
    // FEASIBLE, or the status UNKNOWN when there is none.
    double max_time_in_seconds = std::numeric_limits<double>::infinity();
    // Once a solution is found and the relaxation's bound is the next value
    // the objective can take above it, how long the gecode backend may go on
    // without finding a better one (nor proving it best) before it ends with
    // it as FEASIBLE; the time counts from the best solution, or from the
    // start of branch and cut beside the search if that is later. Branch and
    // cut on its own runs to max_time_in_seconds.
    double max_time_without_improvement_in_seconds = std::numeric_limits<double>::infinity();
    // Search threads; 0: one per logical processor. The gecode backend runs
    // at most four (one per branching of its portfolio) and one more for the
    // relaxation.
    int num_search_workers = 0;
    bool log_search_progress = false;
    // "gecode" or "cbc"; empty: the solver_backend setting.
    std::string backend;
    // Asked often while a solve runs, also from the search threads; true ends
    // the solve as its time limit does. Empty: the stop request of the
    // calling thread (ScopedStopRequest), if any.
    std::function<bool()> stop_requested;
};

// While it lives, every Solve on the thread that made it ends early once
// `requested` answers true, so that a user's stop reaches a search deep
// inside a generator. Scopes nest; the inner one holds.
class ScopedStopRequest {
public:
    explicit ScopedStopRequest(std::function<bool()> requested);
    ~ScopedStopRequest();
    ScopedStopRequest(const ScopedStopRequest&) = delete;
    ScopedStopRequest& operator=(const ScopedStopRequest&) = delete;

private:
    std::function<bool()> previous_;
};

class CpSolver {
public:
    SatParameters parameters;

    CpSolverStatus Solve(const CpModel& model);

    std::string StatusName(CpSolverStatus status) const;
    std::string StatusName() const { return StatusName(status_); }

    // Values of the solution found; they throw std::logic_error when the last
    // solve found none and std::invalid_argument for a variable of another model.
    int64_t Value(const LinearExpr& expr) const;
    bool BooleanValue(BoolVar literal) const;
    double ObjectiveValue() const;

    // Seconds spent in the last Solve.
    double WallTime() const { return wall_time_; }
    // Seconds from the start of the last Solve to its first solution; negative
    // when it found none.
    double TimeToFirstSolution() const { return first_solution_time_; }
    // Seconds from the start of the last Solve to the solution it handed
    // back; negative when it found none.
    double TimeToBestSolution() const { return best_solution_time_; }
    // The backend that ran the last solve.
    const std::string& BackendName() const { return backend_; }

private:
    CpSolverStatus status_ = UNKNOWN;
    const ModelData* solved_ = nullptr;
    std::vector<int64_t> values_;
    double objective_ = 0;
    double wall_time_ = 0;
    double first_solution_time_ = -1;
    double best_solution_time_ = -1;
    std::string backend_;
};

}  // namespace tavirel::cp_model
