#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "logic/scheduler/solver/model_data.h"

namespace tavirel::cp_model {

// Solves by constraint propagation and branch-and-bound search.
SolveResult solve_with_gecode(const ModelData& model, const SatParameters& parameters);

// While it lives, branch and cut beside the search of every solve on the
// thread that made it waits `head_start` for the search's first answer
// before it starts without one, instead of the program's half second;
// milliseconds::max() waits until the search ends. For tests, which cannot
// know how soon a machine's search answers. Scopes nest; the inner one holds.
class ScopedSearchHeadStart {
public:
    explicit ScopedSearchHeadStart(std::chrono::milliseconds head_start);
    ~ScopedSearchHeadStart();
    ScopedSearchHeadStart(const ScopedSearchHeadStart&) = delete;
    ScopedSearchHeadStart& operator=(const ScopedSearchHeadStart&) = delete;

private:
    std::chrono::milliseconds previous_;
};

// How a first dive chooses its next decision: the model's decision
// strategies, then the plain order (the model's order, the variables the
// objective rewards most first); the plain order alone; or the variables the
// recent failures involved most, restarting now and then with what those
// failures taught (the strategies left aside); or by reward, where a variable
// that a row sets to the sum of others (a period's occupied flag, the sum of
// its lessons) lends its reward to each of them and comes after them all.
enum class DiveOrder { strategies, plain, conflicts, rewards };

// One propagation dive in `order`, towards the values the objective
// rewards, to the first solution (FEASIBLE, or OPTIMAL for a model without
// objective); INFEASIBLE when the whole tree holds none, UNKNOWN when the
// time, a stop request or more than `max_failures` failures (0: no such
// limit) ended it first.
SolveResult first_solution_with_gecode(const ModelData& model, const SatParameters& parameters,
                                       DiveOrder order = DiveOrder::strategies,
                                       unsigned long max_failures = 0);

// Dives in each of `orders` side by side, the first in the calling thread and
// each other in one of its own, from one posting of the model. Each ends as
// first_solution_with_gecode's does without a failure limit, and also, once
// past `patience` failures, as soon as another has ended with a solution or
// found none in the whole tree. The results follow the order of `orders`.
std::vector<SolveResult> first_solutions_side_by_side(const ModelData& model, const SatParameters& parameters,
                                                      const std::vector<DiveOrder>& orders,
                                                      unsigned long patience);

// What one search takes in memory, from the model's size alone: a copy of its
// search space, the decisions on a search path (each engine keeps copies along
// it), and one copy of its linear program for each branch-and-cut thread.
struct SearchSize {
    std::size_t space_bytes = 0;
    std::size_t depth = 0;
    std::size_t program_bytes = 0;
};
SearchSize estimate_search_size(const ModelData& model);

// How a solve uses the machine: search engines side by side (one branching
// each), how many decisions apart each keeps copies of its path (the rest is
// recomputed, slower but smaller), and the threads of branch and cut beside
// them. A model too large for the memory given runs on fewer engines with
// copies further apart, never on none.
struct EnginePlan {
    unsigned engines = 1;
    unsigned copy_distance = 8;
    unsigned prover_threads = 1;
    bool operator==(const EnginePlan&) const = default;
};
// `workers` as SatParameters::num_search_workers (0: one per core); at most
// four engines, one for each branching of the portfolio.
EnginePlan plan_engines(const SearchSize& size, std::size_t memory_bytes, unsigned cores, int workers);

// The memory a solve may plan on now: a share of what the machine has free,
// within the process's own address-space limit.
std::size_t memory_for_solve();

}  // namespace tavirel::cp_model
