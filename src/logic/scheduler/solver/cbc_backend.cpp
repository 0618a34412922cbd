#include "logic/scheduler/solver/cbc_backend.h"

#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <CbcSolver.hpp>
#include <ClpEventHandler.hpp>
#include <ClpSimplex.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "logic/scheduler/solver/gecode_backend.h"
#include "logic/scheduler/solver/linear_program.h"

namespace tavirel::cp_model {

namespace {

using Clock = std::chrono::steady_clock;

struct Deadline {
    Clock::time_point start;
    Clock::time_point at;
    bool set = false;
    std::function<bool()> stop_requested;
    // Set once a search or a simplex run was cut short by the deadline.
    std::atomic<bool> hit{false};
    std::mutex mutex;
    double first_solution = -1;
    double last_solution = -1;

    bool passed() {
        if (stop_requested && stop_requested()) {
            hit = true;
            return true;
        }
        if (!set || Clock::now() < at) return false;
        hit = true;
        return true;
    }
};

// Notes the first solution and stops the search at the deadline (the
// search's own limit is checked less often).
class SearchEvents : public CbcEventHandler {
public:
    explicit SearchEvents(std::shared_ptr<Deadline> deadline) : deadline_(std::move(deadline)) {}
    SearchEvents(const SearchEvents& other) : CbcEventHandler(other), deadline_(other.deadline_) {}
    CbcEventHandler* clone() const override { return new SearchEvents(*this); }

    CbcAction event(CbcEvent which) override {
        if (which == solution || which == heuristicSolution) {
            std::lock_guard lock(deadline_->mutex);
            const double now = std::chrono::duration<double>(Clock::now() - deadline_->start).count();
            if (deadline_->first_solution < 0) deadline_->first_solution = now;
            deadline_->last_solution = now;
        }
        return deadline_->passed() ? stop : noAction;
    }

private:
    std::shared_ptr<Deadline> deadline_;
};

// Stops every simplex run past the deadline: the root relaxation and the
// preprocessing of a large program can take longer than the whole limit.
class SimplexEvents : public ClpEventHandler {
public:
    explicit SimplexEvents(std::shared_ptr<Deadline> deadline) : deadline_(std::move(deadline)) {}
    SimplexEvents(const SimplexEvents& other) : ClpEventHandler(other), deadline_(other.deadline_) {}
    ClpEventHandler* clone() const override { return new SimplexEvents(*this); }

    int event(Event which) override {
        if (which == endOfIteration && deadline_->passed()) return 0;
        return -1;
    }

private:
    std::shared_ptr<Deadline> deadline_;
};

int no_callback(CbcModel*, int) { return 0; }

// The failures each first dive may meet before another's end stops it.
constexpr unsigned long kSideBySideFailures = 500;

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

SolveResult solve_with_cbc(const ModelData& model, const SatParameters& parameters,
                           std::optional<int64_t> objective_above) {
    auto start = Clock::now();
    SolveResult result;
    const int n = static_cast<int>(model.vars.size());

    LinearProgram program = make_linear_program(model);
    if (program.infeasible) {
        result.status = INFEASIBLE;
        return result;
    }
    if (n == 0) {
        // Nothing to decide: every remaining row is a constant that holds.
        result.status = OPTIMAL;
        result.first_solution_seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return result;
    }

    std::vector<int> lengths = program.row_lengths();
    CoinPackedMatrix matrix(false, n, program.rows(), static_cast<CoinBigIndex>(program.row_values.size()),
                            program.row_values.data(), program.row_indices.data(), program.row_starts.data(),
                            lengths.data());
    OsiClpSolverInterface lp;
    lp.messageHandler()->setLogLevel(0);
    lp.loadProblem(matrix, program.col_lb.data(), program.col_ub.data(), program.cost.data(),
                   program.row_lb.data(), program.row_ub.data());
    for (int i = 0; i < n; ++i) lp.setInteger(i);
    lp.setObjSense(1.0);

    auto deadline = std::make_shared<Deadline>();
    deadline->start = start;
    deadline->stop_requested = parameters.stop_requested;
    double seconds = -1;
    if (std::isfinite(parameters.max_time_in_seconds)) {
        seconds = std::max(0.0, parameters.max_time_in_seconds);
        deadline->set = true;
        deadline->at =
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }
    SimplexEvents simplex_events(deadline);
    lp.getModelPtr()->passInEventHandler(&simplex_events);

    int threads = parameters.num_search_workers;
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    std::vector<std::string> args = {
        "tavirel", "-log", parameters.log_search_progress ? "1" : "0", "-slog", "0", "-timeMode", "elapsed"};
    if (seconds >= 0) {
        args.insert(args.end(), {"-seconds", number(seconds)});
    }
    if (threads > 1) args.insert(args.end(), {"-threads", std::to_string(threads)});
    if (objective_above && model.has_objective) {
        // The program minimises the negated objective without its constant;
        // half a unit keeps the objective's next value (a step above) inside.
        const int64_t next = next_objective(model, *objective_above);
        const double cutoff = -static_cast<double>(next - model.objective_offset) + 0.5;
        args.insert(args.end(), {"-cutoff", number(cutoff)});
        // Looking only above a known best, mostly to prove there is nothing:
        // probing at every node, strong branching included. Where the best
        // lies a step below what the relaxation allows, the default settings
        // branched for minutes on timetables this proves in about two
        // seconds; searching from nothing, it slows the search down.
        args.insert(args.end(), {"-probing", "forceOnStrong"});
    }
    args.insert(args.end(), {"-solve", "-quit"});
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());

    {
        std::lock_guard lock(driver_mutex());
        CbcModel cbc(lp);
        cbc.setLogLevel(parameters.log_search_progress ? 1 : 0);
        cbc.messageHandler()->setLogLevel(parameters.log_search_progress ? 1 : 0);
        SearchEvents events(deadline);
        cbc.passInEventHandler(&events);
        CbcSolverUsefulData data;
        data.noPrinting_ = !parameters.log_search_progress;
        data.useSignalHandler_ = false;
        CbcMain0(cbc, data);
        CbcMain1(static_cast<int>(argv.size()), argv.data(), cbc, no_callback, data);

        // A relaxation cut short can look like a proof; past the deadline no
        // proof is trusted.
        bool cut_short = deadline->hit;
        const double* best = cbc.bestSolution();
        if (best != nullptr) {
            result.values.resize(n);
            for (int i = 0; i < n; ++i) result.values[i] = static_cast<int64_t>(std::llround(best[i]));
            result.status = cbc.isProvenOptimal() && !cut_short ? OPTIMAL : FEASIBLE;
        } else {
            result.status = cbc.isProvenInfeasible() && !cut_short ? INFEASIBLE : UNKNOWN;
        }
    }
    result.first_solution_seconds = result.values.empty() ? -1 : deadline->first_solution;
    result.best_solution_seconds = result.values.empty() ? -1 : deadline->last_solution;
    return result;
}

SolveResult solve_with_cbc_from_start(const ModelData& model, const SatParameters& parameters) {
    const auto start = Clock::now();
    SatParameters dive = parameters;
    dive.max_time_in_seconds = parameters.max_time_in_seconds / 4;
    // The plain order mostly dives to an answer at once, but on some models
    // it is held for seconds below its first decisions; so can the model's
    // strategies, and their answer can be a far worse one. Other dives go
    // side by side with the plain one: led by the model's strategies where it
    // has some; else by the conflicts met (the timetable batches whose
    // teachers have little time left, where the plain order takes thousands
    // of failures or finds nothing in its seconds), and by reward (on the
    // timetable batches it takes a period's lessons before the period's
    // occupied flag, which the plain order sets first and is then held
    // finding them). Each has a few hundred failures before another's end
    // stops it; where none has ended by then, all go on until the first
    // does. The led answer stands unless the plain order's is better.
    std::vector<DiveOrder> orders{DiveOrder::plain};
    if (model.strategies.empty()) {
        orders.insert(orders.end(), {DiveOrder::conflicts, DiveOrder::rewards});
    } else {
        orders.push_back(DiveOrder::strategies);
    }
    const std::vector<SolveResult> dives =
        first_solutions_side_by_side(model, dive, orders, kSideBySideFailures);
    const SolveResult& plain = dives[0];
    // The conflicts' answer leads, the reward order's only where they found
    // none: taken where better, those answers left later batches of thirty
    // classes slower to answer.
    SolveResult led = dives[1];
    if (dives.size() > 2 && led.values.empty() && led.status != INFEASIBLE) led = dives[2];
    // An answer was in hand from the soonest of them.
    double soonest = -1;
    for (const auto& d : dives) {
        if (d.first_solution_seconds >= 0 && (soonest < 0 || d.first_solution_seconds < soonest))
            soonest = d.first_solution_seconds;
    }
    SolveResult first = plain;
    bool led_better = false;
    if (led.status == INFEASIBLE) {
        first = led;
    } else if (plain.status == INFEASIBLE) {
    } else if (!led.values.empty()) {
        led_better = plain.values.empty() ||
                     (model.has_objective &&
                      objective_value(model, led.values) > objective_value(model, plain.values));
        const bool plain_better = !plain.values.empty() && model.has_objective &&
                                  objective_value(model, plain.values) > objective_value(model, led.values);
        if (!plain_better) first = led;
    }
    if (!first.values.empty()) first.first_solution_seconds = soonest;
    // Without an objective the dive's solution is the answer: branch and cut
    // could only find another one.
    if (first.status == INFEASIBLE || first.status == OPTIMAL) return first;

    // Branch and cut gets the time left to look for a better solution than
    // the dive's: with that cutoff its preprocessing closes most gaps at once
    // and the implied rows of the timetable models speed its proof, where
    // from nothing they slow it down. Finding none proves the dive's
    // solution optimal. Where the plain order falls short of the led dive,
    // branch and cut runs from nothing and its answer stands when as good:
    // on the pattern finder's class models the rotated copies of those
    // answers fit the next classes far more often, saving their solves,
    // and the timetable batches after such an answer keep places for more
    // classes.
    const double shift = std::chrono::duration<double>(Clock::now() - start).count();
    SatParameters rest = parameters;
    rest.max_time_in_seconds = std::max(0.0, parameters.max_time_in_seconds - shift);
    std::optional<int64_t> above;
    if (model.has_objective && !first.values.empty() && !led_better)
        above = objective_value(model, first.values);
    SolveResult own = solve_with_cbc(model, rest, above);
    if (first.values.empty()) return own;
    if (above && own.status == INFEASIBLE) {
        first.status = OPTIMAL;
        return first;
    }
    if (!own.values.empty()) {
        const bool as_good = !model.has_objective ||
                             objective_value(model, own.values) >= objective_value(model, first.values);
        if (as_good) {
            own.first_solution_seconds =
                own.first_solution_seconds < 0
                    ? first.first_solution_seconds
                    : std::min(first.first_solution_seconds, own.first_solution_seconds + shift);
            if (own.best_solution_seconds >= 0) own.best_solution_seconds += shift;
            return own;
        }
    }
    first.status = model.has_objective ? FEASIBLE : OPTIMAL;
    return first;
}

}  // namespace tavirel::cp_model
