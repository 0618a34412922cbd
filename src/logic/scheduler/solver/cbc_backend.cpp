#include "logic/scheduler/solver/cbc_backend.h"

#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <CbcSolver.hpp>
#include <CoinPackedMatrix.hpp>
#include <CoinPackedVector.hpp>
#include <OsiClpSolverInterface.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tavirel::cp_model {

namespace {

using Clock = std::chrono::steady_clock;

// One row: lb <= sum(coeff * column) <= ub, written with literals and the
// constant kept apart until the row is finished.
class Row {
public:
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
        for (const auto& e : enforcement) add_literal({e.var, !e.negated}, m);
    }

    void append_to(CoinPackedMatrix& matrix, std::vector<double>& row_lb, std::vector<double>& row_ub,
                   double lb, double ub) const {
        std::vector<int> idx;
        std::vector<double> val;
        for (const auto& [var, coeff] : coeffs_) {
            if (coeff == 0) continue;
            idx.push_back(var);
            val.push_back(coeff);
        }
        matrix.appendRow(static_cast<int>(idx.size()), idx.data(), val.data());
        row_lb.push_back(lb == -COIN_DBL_MAX ? lb : lb - constant_);
        row_ub.push_back(ub == COIN_DBL_MAX ? ub : ub - constant_);
    }

private:
    std::map<int, double> coeffs_;
    double constant_ = 0;
};

class Program {
public:
    explicit Program(const ModelData& model) : model_(model), matrix_(false, 0, 0) {
        matrix_.setDimensions(0, static_cast<int>(model.vars.size()));
        for (const auto& c : model.constraints) add(c);
    }

    bool trivially_infeasible() const { return infeasible_; }
    const CoinPackedMatrix& matrix() const { return matrix_; }
    const std::vector<double>& row_lb() const { return row_lb_; }
    const std::vector<double>& row_ub() const { return row_ub_; }

private:
    // At least one of the literals holds, or an enforcement literal is false.
    void add_clause(const std::vector<Literal>& literals, const std::vector<Literal>& enforcement) {
        if (literals.empty() && enforcement.empty()) {
            infeasible_ = true;
            return;
        }
        Row row;
        for (const auto& l : literals) row.add_literal(l, 1);
        row.add_relaxation(enforcement, 1);
        row.append_to(matrix_, row_lb_, row_ub_, 1, COIN_DBL_MAX);
    }

    void add(const ConstraintData& c) {
        switch (c.kind) {
            case ConstraintData::Kind::bool_or:
                add_clause(c.literals, c.enforcement);
                return;
            case ConstraintData::Kind::bool_and:
                for (const auto& l : c.literals) add_clause({l}, c.enforcement);
                return;
            case ConstraintData::Kind::linear:
                break;
        }
        Activity a = activity(model_, c.terms);
        bool need_lb = c.lb != BoundedLinearExpression::kNoLower && a.min < c.lb;
        bool need_ub = c.ub != BoundedLinearExpression::kNoUpper && a.max > c.ub;
        if (!need_lb && !need_ub) return;
        bool impossible = (c.lb != BoundedLinearExpression::kNoLower && a.max < c.lb) ||
                          (c.ub != BoundedLinearExpression::kNoUpper && a.min > c.ub) || c.lb > c.ub;
        if (impossible) {
            add_clause({}, c.enforcement);
            return;
        }
        auto terms_row = [&] {
            Row row;
            for (const auto& t : c.terms) row.add(t.var, static_cast<double>(t.coeff));
            return row;
        };
        if (c.enforcement.empty()) {
            terms_row().append_to(matrix_, row_lb_, row_ub_,
                                  need_lb ? static_cast<double>(c.lb) : -COIN_DBL_MAX,
                                  need_ub ? static_cast<double>(c.ub) : COIN_DBL_MAX);
            return;
        }
        // sum <= ub + M * (false enforcement literals), M = max - ub;
        // sum >= lb - M * (false enforcement literals), M = lb - min.
        if (need_ub) {
            Row row = terms_row();
            row.add_relaxation(c.enforcement, -static_cast<double>(a.max - c.ub));
            row.append_to(matrix_, row_lb_, row_ub_, -COIN_DBL_MAX, static_cast<double>(c.ub));
        }
        if (need_lb) {
            Row row = terms_row();
            row.add_relaxation(c.enforcement, static_cast<double>(c.lb - a.min));
            row.append_to(matrix_, row_lb_, row_ub_, static_cast<double>(c.lb), COIN_DBL_MAX);
        }
    }

    const ModelData& model_;
    CoinPackedMatrix matrix_;
    std::vector<double> row_lb_;
    std::vector<double> row_ub_;
    bool infeasible_ = false;
};

// Notes the first solution and stops the search at the deadline (the
// search's own limit is checked less often).
class Events : public CbcEventHandler {
public:
    struct Shared {
        Clock::time_point start;
        Clock::time_point deadline;
        bool has_deadline = false;
        bool log = false;
        std::mutex mutex;
        double first_solution = -1;
    };

    explicit Events(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    Events(const Events& other) : CbcEventHandler(other), shared_(other.shared_) {}
    CbcEventHandler* clone() const override { return new Events(*this); }

    CbcAction event(CbcEvent which) override {
        if (which == solution || which == heuristicSolution) {
            std::lock_guard lock(shared_->mutex);
            double t = std::chrono::duration<double>(Clock::now() - shared_->start).count();
            if (shared_->first_solution < 0) shared_->first_solution = t;
        }
        if (shared_->has_deadline && Clock::now() >= shared_->deadline) return stop;
        return noAction;
    }

private:
    std::shared_ptr<Shared> shared_;
};

int no_callback(CbcModel*, int) { return 0; }

// The stand-alone driver keeps some state of its own between calls.
std::mutex& driver_mutex() {
    static std::mutex m;
    return m;
}

std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

SolveResult solve_with_cbc(const ModelData& model, const SatParameters& parameters) {
    auto start = Clock::now();
    SolveResult result;
    const int n = static_cast<int>(model.vars.size());

    Program program(model);
    if (program.trivially_infeasible()) {
        result.status = INFEASIBLE;
        return result;
    }
    if (n == 0) {
        // Nothing to decide: every remaining row is a constant that holds.
        result.status = OPTIMAL;
        result.first_solution_seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return result;
    }

    std::vector<double> col_lb(n);
    std::vector<double> col_ub(n);
    std::vector<double> objective(n, 0.0);
    for (int i = 0; i < n; ++i) {
        col_lb[i] = static_cast<double>(model.vars[i].lb);
        col_ub[i] = static_cast<double>(model.vars[i].ub);
    }
    // The program minimises.
    for (const auto& t : model.objective) objective[t.var] = -static_cast<double>(t.coeff);

    OsiClpSolverInterface lp;
    lp.messageHandler()->setLogLevel(0);
    lp.loadProblem(program.matrix(), col_lb.data(), col_ub.data(), objective.data(), program.row_lb().data(),
                   program.row_ub().data());
    for (int i = 0; i < n; ++i) lp.setInteger(i);
    lp.setObjSense(1.0);

    auto shared = std::make_shared<Events::Shared>();
    shared->start = start;
    shared->log = parameters.log_search_progress;
    double seconds = -1;
    if (std::isfinite(parameters.max_time_in_seconds)) {
        seconds = std::max(0.0, parameters.max_time_in_seconds);
        shared->has_deadline = true;
        shared->deadline =
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }

    int threads = parameters.num_search_workers;
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    std::vector<std::string> args = {
        "tavirel", "-log", parameters.log_search_progress ? "1" : "0", "-slog", "0", "-timeMode", "elapsed"};
    if (seconds >= 0) {
        args.insert(args.end(), {"-seconds", number(seconds)});
    }
    if (threads > 1) args.insert(args.end(), {"-threads", std::to_string(threads)});
    args.insert(args.end(), {"-solve", "-quit"});
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());

    {
        std::lock_guard lock(driver_mutex());
        CbcModel cbc(lp);
        cbc.setLogLevel(parameters.log_search_progress ? 1 : 0);
        cbc.messageHandler()->setLogLevel(parameters.log_search_progress ? 1 : 0);
        Events events(shared);
        cbc.passInEventHandler(&events);
        CbcSolverUsefulData data;
        data.noPrinting_ = !parameters.log_search_progress;
        data.useSignalHandler_ = false;
        CbcMain0(cbc, data);
        CbcMain1(static_cast<int>(argv.size()), argv.data(), cbc, no_callback, data);

        const double* best = cbc.bestSolution();
        if (best != nullptr) {
            result.values.resize(n);
            for (int i = 0; i < n; ++i) result.values[i] = static_cast<int64_t>(std::llround(best[i]));
            result.status = cbc.isProvenOptimal() ? OPTIMAL : FEASIBLE;
        } else {
            result.status = cbc.isProvenInfeasible() ? INFEASIBLE : UNKNOWN;
        }
    }
    result.first_solution_seconds = result.values.empty() ? -1 : shared->first_solution;
    return result;
}

}  // namespace tavirel::cp_model
