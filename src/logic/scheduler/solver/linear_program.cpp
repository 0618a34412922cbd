/*
 * Turns a model into a linear program and bounds its objective with Clp's simplex method. Builder
 * copies the variables' domains and the negated objective into columns, then gathers each
 * constraint's terms in a Row, which moves its constant into the bounds and appends itself to the
 * compressed arrays. Clp gets those arrays as they stand, so row_starts, row_lb and row_ub must
 * grow together, one entry per row. A contradiction that no enforcement literal can lift becomes a
 * flag instead of a row, and solve_relaxation reads it before it sets up Clp.
 */
#include "logic/scheduler/solver/linear_program.h"

#include <ClpEventHandler.hpp>
#include <ClpSimplex.hpp>
#include <ClpSolve.hpp>
#include <CoinPackedMatrix.hpp>
#include <cmath>
#include <map>
#include <type_traits>
#include <utility>

namespace tavirel::cp_model {

// row_starts holds int but is handed to Coin as an array of CoinBigIndex, which some Coin builds
// make 64 bits wide.
static_assert(std::is_same_v<CoinBigIndex, int>);

namespace {

// One row: lb <= sum(coeff * column) <= ub, written with literals and the
// constant kept apart until the row is finished.
class Row {
public:
    // Repeated variables add up, so a row has one entry per column: the clause x or not x ends
    // with coefficient 0 and constant 1.
    void add(int var, double coeff) { coeffs_[var] += coeff; }
    // coeff * literal, a negated literal being 1 - var.
    void add_literal(const Literal& l, double coeff) {
        if (l.negated) {
            constant_ += coeff;
            add(l.var, -coeff);
        } else {
            add(l.var, coeff);
        }
    }
    void add_constant(double c) { constant_ += c; }
    // Adds M * (number of enforcement literals that are false).
    void add_relaxation(const std::vector<Literal>& enforcement, double m) {
        // The flipped literal is 1 exactly when the enforcement literal is false, so each false
        // one shifts the sum by m.
        for (const auto& e : enforcement) add_literal({e.var, !e.negated}, m);
    }

    // Appends the row in compressed form.
    void append_to(LinearProgram& p, double lb, double ub) const {
        // The start is recorded even if every coefficient cancels out; such a row stays, empty,
        // and keeps starts and bounds aligned.
        p.row_starts.push_back(static_cast<int>(p.row_indices.size()));
        for (const auto& [var, coeff] : coeffs_) {
            if (coeff == 0) continue;
            p.row_indices.push_back(var);
            p.row_values.push_back(coeff);
        }
        // The clause a or not b reads a + 1 - b >= 1 and is stored as a - b >= 0. An infinite
        // bound is not shifted, so it still means no bound.
        p.row_lb.push_back(lb == -LinearProgram::kInfinity ? lb : lb - constant_);
        p.row_ub.push_back(ub == LinearProgram::kInfinity ? ub : ub - constant_);
    }

private:
    std::map<int, double> coeffs_;
    double constant_ = 0;
};

class Builder {
public:
    explicit Builder(const ModelData& model) : model_(model) {}

    LinearProgram build() {
        const int n = static_cast<int>(model_.vars.size());
        p_.col_lb.resize(n);
        p_.col_ub.resize(n);
        p_.cost.assign(n, 0.0);
        for (int i = 0; i < n; ++i) {
            p_.col_lb[i] = static_cast<double>(model_.vars[i].lb);
            p_.col_ub[i] = static_cast<double>(model_.vars[i].ub);
        }
        for (const auto& t : model_.objective) p_.cost[t.var] = -static_cast<double>(t.coeff);
        for (const auto& c : model_.constraints) add(c);
        // Moving p_ out empties the builder, so build() is good for one call.
        return std::move(p_);
    }

private:
    // At least one of the literals holds, or an enforcement literal is false.
    void add_clause(const std::vector<Literal>& literals, const std::vector<Literal>& enforcement) {
        if (literals.empty() && enforcement.empty()) {
            p_.infeasible = true;
            return;
        }
        Row row;
        for (const auto& l : literals) row.add_literal(l, 1);
        row.add_relaxation(enforcement, 1);
        append(row, 1, LinearProgram::kInfinity);
    }

    void add(const ConstraintData& c) {
        switch (c.kind) {
            case ConstraintData::Kind::bool_or:
                add_clause(c.literals, c.enforcement);
                return;
            case ConstraintData::Kind::bool_and:
                // One clause per literal: e implying a and b gives a - e >= 0 and b - e >= 0, a
                // tighter relaxation than a + b - 2e >= 0.
                for (const auto& l : c.literals) add_clause({l}, c.enforcement);
                return;
            case ConstraintData::Kind::linear:
                break;
        }
        Activity a = activity(model_, c.terms);
        // A side that the domains already guarantee needs no row; an absent bound is ruled out
        // before it is compared.
        bool need_lb = c.lb != BoundedLinearExpression::kNoLower && a.min < c.lb;
        bool need_ub = c.ub != BoundedLinearExpression::kNoUpper && a.max > c.ub;
        if (!need_lb && !need_ub) return;
        bool impossible = (c.lb != BoundedLinearExpression::kNoLower && a.max < c.lb) ||
                          (c.ub != BoundedLinearExpression::kNoUpper && a.min > c.ub) || c.lb > c.ub;
        if (impossible) {
            // With no literals left, the clause says that some enforcement literal must be false;
            // without enforcement it marks the whole program infeasible.
            add_clause({}, c.enforcement);
            return;
        }
        auto terms_row = [&] {
            Row row;
            for (const auto& t : c.terms) row.add(t.var, static_cast<double>(t.coeff));
            return row;
        };
        if (c.enforcement.empty()) {
            append(terms_row(), need_lb ? static_cast<double>(c.lb) : -LinearProgram::kInfinity,
                   need_ub ? static_cast<double>(c.ub) : LinearProgram::kInfinity);
            return;
        }
        // sum <= ub + M * (false enforcement literals), M = max - ub;
        // sum >= lb - M * (false enforcement literals), M = lb - min.
        if (need_ub) {
            Row row = terms_row();
            // For x + y <= 3 with both in 0..5, M is 10 - 3 = 7 and the stored row is x + y + 7e
            // <= 10: e = 1 restores the bound 3, e = 0 allows the full range.
            row.add_relaxation(c.enforcement, -static_cast<double>(a.max - c.ub));
            append(row, -LinearProgram::kInfinity, static_cast<double>(c.ub));
        }
        if (need_lb) {
            Row row = terms_row();
            row.add_relaxation(c.enforcement, static_cast<double>(c.lb - a.min));
            append(row, static_cast<double>(c.lb), LinearProgram::kInfinity);
        }
    }

    void append(const Row& row, double lb, double ub) { row.append_to(p_, lb, ub); }

    const ModelData& model_;
    LinearProgram p_;
};

// Gives up the simplex run when asked to.
class StopEvents : public ClpEventHandler {
public:
    explicit StopEvents(const std::function<bool()>& stop) : stop_(stop) {}
    // Clp keeps a clone of the handler it is given. Clones share the reference to the caller's
    // function, which must outlive the solve.
    StopEvents(const StopEvents& other) : ClpEventHandler(other), stop_(other.stop_) {}
    ClpEventHandler* clone() const override { return new StopEvents(*this); }
    // Clp carries on at -1 and ends the run at another value, so the stop request is polled once
    // per iteration.
    int event(Event which) override { return which == endOfIteration && stop_() ? 0 : -1; }

private:
    const std::function<bool()>& stop_;
};

}  // namespace

std::vector<int> LinearProgram::row_lengths() const {
    std::vector<int> lengths(row_starts.size());
    for (std::size_t i = 0; i < row_starts.size(); ++i) {
        int end = i + 1 < row_starts.size() ? row_starts[i + 1] : static_cast<int>(row_indices.size());
        // Starts 0, 2, 5 with 6 entries give lengths 2, 3 and 1; the last row ends where the
        // entries do.
        lengths[i] = end - row_starts[i];
    }
    return lengths;
}

LinearProgram make_linear_program(const ModelData& model) { return Builder(model).build(); }

Relaxation solve_relaxation(const LinearProgram& p, const ModelData& model,
                            const std::function<bool()>& stop) {
    Relaxation r;
    if (p.infeasible) {
        r.kind = Relaxation::infeasible;
        return r;
    }
    std::vector<int> lengths = p.row_lengths();
    CoinPackedMatrix matrix(false, p.columns(), p.rows(), static_cast<CoinBigIndex>(p.row_values.size()),
                            p.row_values.data(), p.row_indices.data(), p.row_starts.data(), lengths.data());
    ClpSimplex lp;
    lp.setLogLevel(0);
    lp.loadProblem(matrix, p.col_lb.data(), p.col_ub.data(), p.cost.data(), p.row_lb.data(), p.row_ub.data());
    StopEvents events(stop);
    lp.passInEventHandler(&events);
    ClpSolve options;
    options.setSolveType(ClpSolve::usePrimal);
    options.setPresolveType(ClpSolve::presolveOn);
    lp.initialSolve(options);
    // Asked again after the run: once a stop is requested the answer stays unknown, whatever
    // status Clp reports.
    if (stop()) return r;
    if (lp.isProvenOptimal()) {
        r.kind = Relaxation::bounded;
        // Clp minimised the negated objective without the offset: a minimum of -12 with offset 3
        // is a bound of 15.
        r.max_objective = -lp.objectiveValue() + static_cast<double>(model.objective_offset);
    } else if (lp.isProvenPrimalInfeasible()) {
        r.kind = Relaxation::infeasible;
    }
    return r;
}

}  // namespace tavirel::cp_model
