/*
 * Builds constraint models out of variable handles and linear expressions, then checks and solves
 * them. Expressions carry sticky flags for overflow and mixed models, so arithmetic reports
 * nothing itself; CpModel turns the flags into entries of its fault list when a constraint or
 * objective is added. Solve reads that list through Validate before any backend runs, picks gecode
 * or cbc by name, and checks the returned assignment against the model before storing it. Value
 * then evaluates expressions on the stored assignment, so it needs a solve that found a solution.
 */
#include "logic/scheduler/solver/cp_model.h"

#include <QDebug>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "config/settings.h"
#include "logic/scheduler/solver/cbc_backend.h"
#include "logic/scheduler/solver/gecode_backend.h"
#include "logic/scheduler/solver/model_data.h"

namespace tavirel::cp_model {

namespace {

const char* const kForeign =
    "a constraint or the objective uses a variable of another model or an unset variable";
const char* const kOverflow = "a coefficient or constant of a linear expression overflows";

// Sorts by variable, adds the coefficients of repeated variables and drops
// zero coefficients; false on overflow.
bool merge_terms(std::vector<LinearExpr::Term>& terms) {
    // Sorting puts the entries of one variable next to each other, which the inner loop relies on.
    // The write position never passes the read position, so merging in place is sound: 2x + 3y -
    // 2x becomes 3y.
    std::sort(terms.begin(), terms.end(), [](const auto& a, const auto& b) { return a.var < b.var; });
    std::size_t out = 0;
    for (std::size_t i = 0; i < terms.size();) {
        int var = terms[i].var;
        int64_t coeff = 0;
        for (; i < terms.size() && terms[i].var == var; ++i) {
            // A partial sum that overflows counts as a failure, and the vector is then left half
            // merged; callers record a fault so that it is never solved.
            if (__builtin_add_overflow(coeff, terms[i].coeff, &coeff)) return false;
        }
        if (coeff != 0) terms[out++] = {var, coeff};
    }
    terms.resize(out);
    return true;
}

std::string describe(__int128 v) {
    if (v > std::numeric_limits<int64_t>::max()) return "above 2^63";
    if (v < std::numeric_limits<int64_t>::min()) return "below -2^63";
    // The two range checks make this narrowing lossless; std::to_string has no overload for
    // __int128.
    return std::to_string(static_cast<int64_t>(v));
}

std::string lower_trimmed(std::string s) {
    // The character functions are undefined for negative values other than EOF, hence the unsigned
    // char here and in the lowering loop.
    auto not_space = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), not_space));
    s.erase(std::find_if(s.rbegin(), s.rend(), not_space).base(), s.end());
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The backend to run: the one asked for, else the setting; a name that is
// neither falls back to the setting's default.
std::string backend_name(const SatParameters& parameters) {
    // Only an empty parameter falls through to the setting. A parameter of nothing but spaces is
    // trimmed to an unknown name and ends in the fallback below.
    std::string name =
        lower_trimmed(parameters.backend.empty() ? config::setting(config::setting_keys::solver_backend)
                                                 : parameters.backend);
    if (name == "gecode" || name == "cbc") return name;
    std::string fallback = lower_trimmed(config::setting_default(config::setting_keys::solver_backend));
    // The default is checked as well, so the result is always "gecode" or "cbc", the two names
    // Solve distinguishes.
    if (fallback != "cbc") fallback = "gecode";
    qWarning().noquote() << "Unknown solver backend" << QString::fromStdString(name) << "- using"
                         << QString::fromStdString(fallback);
    return fallback;
}

}  // namespace

// --- variables and expressions ---------------------------------------------

std::string BoolVar::Name() const {
    if (model_ == nullptr || index_ < 0) return {};
    return negated_ ? "not(" + model_->vars[index_].name + ")" : model_->vars[index_].name;
}

std::string IntVar::Name() const {
    if (model_ == nullptr || index_ < 0) return {};
    return model_->vars[index_].name;
}

void LinearExpr::add_term(const ModelData* owner, int var, int64_t coeff) {
    if (owner == nullptr || var < 0) {
        // An unset variable has no index to store, so its term is left out and only the flag
        // remembers it.
        foreign_ = true;
        return;
    }
    if (owner_ == nullptr) {
        owner_ = owner;
    } else if (owner_ != owner) {
        // The term is still appended, with an index into another model's variables. Such terms
        // must not be looked up before the flag has been checked.
        foreign_ = true;
    }
    terms_.push_back({var, coeff});
}

LinearExpr::LinearExpr(BoolVar literal) {
    // Not(x) is 1 - x: coefficient -1 and constant 1, which gives 0 for x = 1 and 1 for x = 0.
    add_term(literal.owner(), literal.index(), literal.is_negated() ? -1 : 1);
    if (literal.is_negated()) constant_ = 1;
}

LinearExpr::LinearExpr(IntVar var) { add_term(var.owner(), var.index(), 1); }

LinearExpr& LinearExpr::operator+=(const LinearExpr& other) {
    if (other.owner_ != nullptr) {
        if (owner_ == nullptr) {
            owner_ = other.owner_;
        } else if (owner_ != other.owner_) {
            foreign_ = true;
        }
    }
    foreign_ = foreign_ || other.foreign_;
    overflow_ = overflow_ || other.overflow_;
    // Terms are only appended, so a variable may occur several times; Add and Maximize merge them
    // later.
    terms_.insert(terms_.end(), other.terms_.begin(), other.terms_.end());
    if (__builtin_add_overflow(constant_, other.constant_, &constant_)) overflow_ = true;
    return *this;
}

// Negating the smallest int64_t overflows, which the multiplication flags, and the addition
// carries the flag over.
LinearExpr& LinearExpr::operator-=(const LinearExpr& other) { return *this += other * -1; }

LinearExpr& LinearExpr::operator*=(int64_t factor) {
    for (auto& t : terms_) {
        // The builtin stores the wrapped value on overflow, so the flag is the only sign that the
        // coefficient is wrong. A factor of 0 leaves zero terms, which merge_terms drops.
        if (__builtin_mul_overflow(t.coeff, factor, &t.coeff)) overflow_ = true;
    }
    if (__builtin_mul_overflow(constant_, factor, &constant_)) overflow_ = true;
    return *this;
}

LinearExpr operator+(LinearExpr a, const LinearExpr& b) { return a += b; }
LinearExpr operator-(LinearExpr a, const LinearExpr& b) { return a -= b; }
LinearExpr operator-(LinearExpr a) { return a *= -1; }
LinearExpr operator*(LinearExpr a, int64_t factor) { return a *= factor; }
LinearExpr operator*(int64_t factor, LinearExpr a) { return a *= factor; }

LinearExpr sum(const std::vector<BoolVar>& literals) {
    LinearExpr e;
    // Each literal converts to an expression first, so every negated one adds 1 to the constant:
    // the sum of x and y.Not() is x - y + 1. An empty vector gives the constant 0.
    for (const auto& l : literals) e += l;
    return e;
}

LinearExpr sum(const std::vector<IntVar>& vars) {
    LinearExpr e;
    for (const auto& v : vars) e += v;
    return e;
}

LinearExpr sum(const std::vector<LinearExpr>& exprs) {
    LinearExpr e;
    for (const auto& x : exprs) e += x;
    return e;
}

// LinearExpr names this struct as a friend, which lets relation() in the unnamed namespace set the
// private flag.
struct ExprAccess {
    static void mark_overflow(LinearExpr& e) { e.overflow_ = true; }
};

namespace {

// a - b with the constant moved to the bounds: terms in [lo - c, hi - c].
BoundedLinearExpression relation(const LinearExpr& a, const LinearExpr& b, int64_t lo, int64_t hi) {
    BoundedLinearExpression r;
    r.expr = a - b;
    // Copied before the subtraction that clears it. For 2x + 3 <= y + 7 the difference is 2x - y -
    // 4, so c is -4 and the upper bound becomes 0 + 4: 2x - y <= 4.
    int64_t c = r.expr.constant();
    r.expr -= c;
    bool overflow = false;
    // An absent bound is a sentinel at the end of the int64_t range. Shifting it would overflow or
    // turn it into a real bound, so it is left alone.
    if (lo != BoundedLinearExpression::kNoLower) overflow |= __builtin_sub_overflow(lo, c, &r.lb);
    if (hi != BoundedLinearExpression::kNoUpper) overflow |= __builtin_sub_overflow(hi, c, &r.ub);
    if (overflow) ExprAccess::mark_overflow(r.expr);
    return r;
}

}  // namespace

BoundedLinearExpression operator==(const LinearExpr& a, const LinearExpr& b) { return relation(a, b, 0, 0); }
BoundedLinearExpression operator<=(const LinearExpr& a, const LinearExpr& b) {
    return relation(a, b, BoundedLinearExpression::kNoLower, 0);
}
BoundedLinearExpression operator>=(const LinearExpr& a, const LinearExpr& b) {
    return relation(a, b, 0, BoundedLinearExpression::kNoUpper);
}
BoundedLinearExpression operator<(const LinearExpr& a, const LinearExpr& b) {
    // Values are integers, so a < b is the same as a - b <= -1: x < 5 becomes x <= 4.
    return relation(a, b, BoundedLinearExpression::kNoLower, -1);
}
BoundedLinearExpression operator>(const LinearExpr& a, const LinearExpr& b) {
    return relation(a, b, 1, BoundedLinearExpression::kNoUpper);
}

// --- model -------------------------------------------------------------------

namespace {

bool add_literal(ModelData* model, std::vector<Literal>& out, const BoolVar& l) {
    if (l.owner() != model || l.index() < 0) {
        // The literal is dropped rather than stored with a foreign index; the recorded fault keeps
        // the shortened constraint from being solved.
        model->faults.emplace_back(kForeign);
        return false;
    }
    out.push_back({l.index(), l.is_negated()});
    return true;
}

}  // namespace

Constraint Constraint::OnlyEnforceIf(BoolVar literal) const {
    // The constraint is looked up by position because adding more constraints may reallocate the
    // vector. Repeated calls add to the same list, so all literals given so far must be true for
    // the constraint to apply.
    add_literal(model_, model_->constraints[index_].enforcement, literal);
    return *this;
}

Constraint Constraint::OnlyEnforceIf(const std::vector<BoolVar>& literals) const {
    for (const auto& l : literals) add_literal(model_, model_->constraints[index_].enforcement, l);
    return *this;
}

// Variables and constraints point at this heap object, not at the CpModel, so they stay valid when
// the model is moved.
CpModel::CpModel() : data_(std::make_unique<ModelData>()) {}
// Defined here because ModelData is only declared in the header, and unique_ptr needs the complete
// type to delete it.
CpModel::~CpModel() = default;
CpModel::CpModel(CpModel&&) noexcept = default;
CpModel& CpModel::operator=(CpModel&&) noexcept = default;

BoolVar CpModel::NewBoolVar(const std::string& name) {
    data_->vars.push_back({0, 1, true, name});
    return BoolVar(data_.get(), static_cast<int>(data_->vars.size() - 1), false);
}

BoolVar CpModel::GetBoolVarFromProtoIndex(int index) const {
    // Boolean and integer variables share one numbering, so an index within range may still name
    // an integer variable.
    if (index < 0 || index >= static_cast<int>(data_->vars.size()) || !data_->vars[index].is_bool)
        throw std::out_of_range("no boolean variable #" + std::to_string(index));
    return BoolVar(data_.get(), index, false);
}

IntVar CpModel::NewIntVar(int64_t lb, int64_t ub, const std::string& name) {
    // Bounds are stored unchecked; Validate reports an empty or too wide domain.
    data_->vars.push_back({lb, ub, false, name});
    return IntVar(data_.get(), static_cast<int>(data_->vars.size() - 1));
}

Constraint CpModel::Add(const BoundedLinearExpression& rel) {
    ConstraintData c;
    c.kind = ConstraintData::Kind::linear;
    c.terms = rel.expr.terms();
    c.lb = rel.lb;
    c.ub = rel.ub;
    // When the flag is already set the merge is skipped, and repeated variables may remain; the
    // fault recorded below covers both cases.
    bool overflow = rel.expr.overflows() || !merge_terms(c.terms);
    // A hand-made relation may still carry a constant.
    int64_t k = rel.expr.constant();
    // The operators leave k at 0. For a hand-made x + 2 with upper bound 5, the stored row is x <=
    // 3.
    if (c.lb != BoundedLinearExpression::kNoLower) overflow |= __builtin_sub_overflow(c.lb, k, &c.lb);
    if (c.ub != BoundedLinearExpression::kNoUpper) overflow |= __builtin_sub_overflow(c.ub, k, &c.ub);
    // A constant expression has no owner and is accepted, which gives a row without terms.
    if (rel.expr.is_foreign() || (rel.expr.owner() != nullptr && rel.expr.owner() != data_.get())) {
        data_->faults.emplace_back(kForeign);
    }
    if (overflow) data_->faults.emplace_back(kOverflow);
    // The constraint is stored even when faulty, so that the returned handle names a valid
    // position for OnlyEnforceIf.
    data_->constraints.push_back(std::move(c));
    return Constraint(data_.get(), data_->constraints.size() - 1);
}

Constraint CpModel::AddBoolAnd(const std::vector<BoolVar>& literals) {
    ConstraintData c;
    c.kind = ConstraintData::Kind::bool_and;
    for (const auto& l : literals) add_literal(data_.get(), c.literals, l);
    data_->constraints.push_back(std::move(c));
    return Constraint(data_.get(), data_->constraints.size() - 1);
}

Constraint CpModel::AddBoolOr(const std::vector<BoolVar>& literals) {
    ConstraintData c;
    c.kind = ConstraintData::Kind::bool_or;
    for (const auto& l : literals) add_literal(data_.get(), c.literals, l);
    data_->constraints.push_back(std::move(c));
    return Constraint(data_.get(), data_->constraints.size() - 1);
}

void CpModel::Maximize(const LinearExpr& objective) {
    data_->has_objective = true;
    // A later call replaces the objective, but faults recorded by an earlier one remain. The
    // constant is kept apart from the terms, so Validate's range check does not include it.
    data_->objective = objective.terms();
    data_->objective_offset = objective.constant();
    if (objective.overflows() || !merge_terms(data_->objective)) data_->faults.emplace_back(kOverflow);
    if (objective.is_foreign() || (objective.owner() != nullptr && objective.owner() != data_.get())) {
        data_->faults.emplace_back(kForeign);
    }
}

void CpModel::AddDecisionStrategy(const std::vector<BoolVar>& literals,
                                  DecisionStrategyProto::VariableSelectionStrategy /*selection*/,
                                  DecisionStrategyProto::DomainReductionStrategy value) {
    DecisionStrategy strategy;
    // This preference is about the literal, not its variable: the gecode backend tries 0 first for
    // a negated literal under SELECT_MAX_VALUE.
    strategy.max_first = value == DecisionStrategyProto::SELECT_MAX_VALUE;
    for (const auto& l : literals) add_literal(data_.get(), strategy.literals, l);
    data_->strategies.push_back(std::move(strategy));
}

std::string CpModel::Validate() const {
    const ModelData& m = *data_;
    // This must come first: terms of a faulty expression may hold indices of another model, and
    // the checks below use them to index vars.
    if (!m.faults.empty()) return m.faults.front();
    auto quoted = [&](int var) { return "'" + m.vars[var].name + "'"; };
    for (std::size_t i = 0; i < m.vars.size(); ++i) {
        const VarData& v = m.vars[i];
        if (v.lb > v.ub) {
            return "variable " + quoted(i) + " has an empty domain [" + std::to_string(v.lb) + ", " +
                   std::to_string(v.ub) + "]";
        }
        // The gecode backend casts bounds, coefficients and ranges to int, which these limits keep
        // lossless.
        if (v.lb < -kMaxValue || v.ub > kMaxValue) {
            return "the domain of variable " + quoted(i) + " exceeds +/-" + std::to_string(kMaxValue);
        }
    }
    auto check_terms = [&](const std::vector<LinearExpr::Term>& terms,
                           const std::string& what) -> std::string {
        for (const auto& t : terms) {
            if (t.coeff < -kMaxValue || t.coeff > kMaxValue) {
                return what + " has the coefficient " + std::to_string(t.coeff) + " on " + quoted(t.var) +
                       ", beyond +/-" + std::to_string(kMaxValue);
            }
        }
        // Coefficients that pass one by one can still add up too far: 2000000000 on each of two
        // booleans ranges over [0, 4000000000], beyond 2147483646.
        Activity a = activity(m, terms);
        if (a.min < -kMaxValue || a.max > kMaxValue) {
            return what + " ranges over [" + describe(a.min) + ", " + describe(a.max) + "], beyond +/-" +
                   std::to_string(kMaxValue);
        }
        return {};
    };
    for (std::size_t i = 0; i < m.constraints.size(); ++i) {
        const ConstraintData& c = m.constraints[i];
        // The other kinds hold only literals and have no arithmetic to check. Numbers in the
        // messages count constraints of every kind from 0.
        if (c.kind != ConstraintData::Kind::linear) continue;
        std::string fault = check_terms(c.terms, "constraint #" + std::to_string(i));
        if (!fault.empty()) return fault;
    }
    if (m.has_objective) return check_terms(m.objective, "the objective");
    return {};
}

// --- solver ------------------------------------------------------------------

namespace {
// Each thread has its own request, and threads started by a backend see an empty one. Solve
// therefore copies the caller's into the parameters it passes on.
thread_local std::function<bool()> thread_stop_request;
}

ScopedStopRequest::ScopedStopRequest(std::function<bool()> requested)
    : previous_(std::exchange(thread_stop_request, std::move(requested))) {}

// Puts back what the constructor displaced, so scopes must end on the thread that made them and in
// reverse order.
ScopedStopRequest::~ScopedStopRequest() { thread_stop_request = std::move(previous_); }

CpSolverStatus CpSolver::Solve(const CpModel& model) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    // Earlier results are cleared before anything can throw, so a solve that ends in an exception
    // does not leave the previous solution readable.
    status_ = UNKNOWN;
    solved_ = &model.data();
    values_.clear();
    objective_ = 0;
    first_solution_time_ = -1;
    best_solution_time_ = -1;
    backend_ = backend_name(parameters);

    // Works on a copy: a request taken from the thread must not stay in the public parameters for
    // the next solve.
    SatParameters effective = parameters;
    if (!effective.stop_requested) effective.stop_requested = thread_stop_request;

    SolveResult result;
    // A stop that is already requested wins over validation, so even an invalid model then gives
    // UNKNOWN.
    if (effective.stop_requested && effective.stop_requested()) {
        result.status = UNKNOWN;
    } else if (std::string fault = model.Validate(); !fault.empty()) {
        if (parameters.log_search_progress)
            qInfo().noquote() << "Model invalid:" << QString::fromStdString(fault);
        result.status = MODEL_INVALID;
    } else if (backend_ == "cbc") {
        result = solve_with_cbc_from_start(model.data(), effective);
    } else {
        result = solve_with_gecode(model.data(), effective);
    }

    bool solved = result.status == OPTIMAL || result.status == FEASIBLE;
    if (solved && !satisfies(model.data(), result.values)) {
        // Never hand out an assignment that breaks the model.
        qWarning().noquote() << "The" << QString::fromStdString(backend_)
                             << "backend returned an assignment that violates the model; ignored";
        result.status = UNKNOWN;
        solved = false;
    }
    status_ = result.status;
    if (solved) {
        values_ = std::move(result.values);
        // Computed from the checked values rather than taken from the backend.
        objective_ =
            model.data().has_objective ? static_cast<double>(objective_value(model.data(), values_)) : 0;
        first_solution_time_ = result.first_solution_seconds;
        best_solution_time_ = result.best_solution_seconds;
    }
    wall_time_ = std::chrono::duration<double>(Clock::now() - start).count();
    // Backends leave a time negative when they do not report it; the whole solve's time stands in,
    // which is why wall_time_ is set first.
    if (solved && first_solution_time_ < 0) first_solution_time_ = wall_time_;
    if (solved && best_solution_time_ < 0) best_solution_time_ = wall_time_;
    return status_;
}

std::string CpSolver::StatusName(CpSolverStatus status) const {
    switch (status) {
        case UNKNOWN:
            return "UNKNOWN";
        case MODEL_INVALID:
            return "MODEL_INVALID";
        case FEASIBLE:
            return "FEASIBLE";
        case INFEASIBLE:
            return "INFEASIBLE";
        case OPTIMAL:
            return "OPTIMAL";
    }
    return "UNKNOWN";
}

int64_t CpSolver::Value(const LinearExpr& expr) const {
    // A model without variables is solved by an empty assignment, so emptiness alone is no
    // failure; constant expressions still evaluate then.
    if (values_.empty() && !(status_ == OPTIMAL || status_ == FEASIBLE)) {
        throw std::logic_error("the last solve found no solution");
    }
    if (expr.is_foreign() || (expr.owner() != nullptr && expr.owner() != solved_)) {
        throw std::invalid_argument("the expression uses a variable of another model");
    }
    int64_t v = expr.constant();
    // Repeated variables need no merging here, their products simply add up. The at() throws
    // std::out_of_range for a variable added to the model after the solve.
    for (const auto& t : expr.terms()) v += t.coeff * values_.at(t.var);
    return v;
}

// The literal converts to an expression, so a negated one is read as 1 - value, and Value's
// exceptions apply here too.
bool CpSolver::BooleanValue(BoolVar literal) const { return Value(literal) != 0; }

double CpSolver::ObjectiveValue() const { return objective_; }

}  // namespace tavirel::cp_model
