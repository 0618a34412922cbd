#include "logic/scheduler/solver/gecode_backend.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QtGlobal>
#include <chrono>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "logic/scheduler/solver/cp_model.h"

namespace tavirel::cp_model {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kGiB = 1024 * kMiB;

// A model of the shape of a large school's: `rows` rows of `width` booleans
// each, every row at most one, plus a handful of integers and an objective.
ModelData synthetic_model(int rows, int width) {
    CpModel model;
    LinearExpr objective;
    for (int r = 0; r < rows; ++r) {
        std::vector<BoolVar> row;
        for (int i = 0; i < width; ++i) {
            row.push_back(model.NewBoolVar());
            objective += (i % 3) * LinearExpr(row.back());
        }
        model.Add(sum(row) <= 1);
    }
    auto top = model.NewIntVar(0, rows, "top");
    objective -= top;
    model.Maximize(objective);
    return model.data();
}

// What the plan's engines would take in all, by the same measure as the plan.
double planned_bytes(const SearchSize& size, const EnginePlan& plan) {
    const double space = static_cast<double>(size.space_bytes);
    return space * 2 + plan.engines * space * (2 + static_cast<double>(size.depth) / plan.copy_distance) +
           static_cast<double>(size.program_bytes) * plan.prover_threads;
}

TEST(EnginePlanTest, EnginesAndCopiesFollowTheModelAndTheMemory) {
    const SearchSize small = estimate_search_size(synthetic_model(200, 10));
    const SearchSize large = estimate_search_size(synthetic_model(60000, 30));
    ASSERT_GT(large.space_bytes, 100 * small.space_bytes);
    ASSERT_GT(large.depth, small.depth);

    struct Case {
        std::string name;
        SearchSize size;
        std::size_t memory;
        unsigned cores;
        int workers;
        unsigned engines;  // 0: fewer than four
    };
    const std::vector<Case> cases = {
        {"small model, ample memory", small, 8 * kGiB, 8, 8, 4},
        {"small model, one worker", small, 8 * kGiB, 8, 1, 1},
        {"small model, one per core", small, 8 * kGiB, 2, 0, 2},
        {"large model, ample memory", large, 64 * kGiB, 8, 8, 4},
        {"large model, a school computer", large, 1 * kGiB, 8, 8, 0},
        {"large model, almost nothing free", large, 64 * kMiB, 8, 8, 1},
        {"nothing free at all", small, 0, 8, 8, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EnginePlan plan = plan_engines(c.size, c.memory, c.cores, c.workers);
        if (c.engines > 0) {
            EXPECT_EQ(plan.engines, c.engines);
        } else {
            EXPECT_GE(plan.engines, 1u);
            EXPECT_LT(plan.engines, 4u);
        }
        // The threads asked for, and always one to prove beside the search.
        const unsigned threads = c.workers > 0 ? static_cast<unsigned>(c.workers) : c.cores;
        EXPECT_LE(plan.engines, threads);
        EXPECT_GE(plan.prover_threads, 1u);
        EXPECT_LE(plan.prover_threads, std::max(1u, threads - plan.engines));
        // A path keeps a bounded number of copies whatever the model.
        EXPECT_LE(static_cast<double>(c.size.depth) / plan.copy_distance, 64.0);
        EXPECT_GE(plan.copy_distance, 8u);
        // What was planned fits, wherever a single engine can fit at all.
        if (planned_bytes(c.size, EnginePlan{1, 4096, 1}) <= static_cast<double>(c.memory)) {
            EXPECT_LE(planned_bytes(c.size, plan), static_cast<double>(c.memory));
        }
    }
}

TEST(EnginePlanTest, LessMemoryNeverPlansMoreEngines) {
    const SearchSize large = estimate_search_size(synthetic_model(60000, 30));
    EnginePlan previous = plan_engines(large, 64 * kGiB, 8, 8);
    for (std::size_t memory = 32 * kGiB; memory >= 32 * kMiB; memory /= 2) {
        SCOPED_TRACE(std::to_string(memory / kMiB) + " MiB");
        const EnginePlan plan = plan_engines(large, memory, 8, 8);
        EXPECT_LE(plan.engines, previous.engines);
        if (plan.engines == previous.engines) {
            EXPECT_GE(plan.copy_distance, previous.copy_distance);
        }
        previous = plan;
    }
    EXPECT_EQ(previous.engines, 1u);
}

TEST(FirstSolutionTest, OneDiveFindsASolutionOrProvesThereIsNone) {
    struct Case {
        std::string name;
        std::function<void(CpModel&)> build;
        bool stop;
        CpSolverStatus status;
    };
    auto row = [](CpModel& m, int n, int most) {
        std::vector<BoolVar> xs;
        for (int i = 0; i < n; ++i) xs.push_back(m.NewBoolVar());
        m.Add(sum(xs) <= most);
        return xs;
    };
    const std::vector<Case> cases = {
        {"objective: a solution, not yet the best",
         [&](CpModel& m) {
             auto xs = row(m, 6, 2);
             m.Maximize(sum(xs));
         },
         false, FEASIBLE},
        {"no objective: the first solution is the answer", [&](CpModel& m) { m.Add(sum(row(m, 4, 3)) >= 2); },
         false, OPTIMAL},
        {"no solution anywhere in the tree: four pigeons, three holes",
         [&](CpModel& m) {
             std::vector<std::vector<BoolVar>> holes(3);
             for (int p = 0; p < 4; ++p) {
                 auto at = row(m, 3, 1);
                 m.Add(sum(at) == 1);
                 for (int h = 0; h < 3; ++h) holes[h].push_back(at[h]);
             }
             for (const auto& h : holes) m.Add(sum(h) <= 1);
         },
         false, INFEASIBLE},
        {"stopped before it began",
         [&](CpModel& m) {
             auto xs = row(m, 6, 2);
             m.Maximize(sum(xs));
         },
         true, UNKNOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CpModel model;
        c.build(model);
        SatParameters p;
        p.max_time_in_seconds = 60;
        if (c.stop) p.stop_requested = [] { return true; };
        const SolveResult got = first_solution_with_gecode(model.data(), p);
        EXPECT_EQ(got.status, c.status);
        const bool solved = c.status == FEASIBLE || c.status == OPTIMAL;
        EXPECT_EQ(!got.values.empty(), solved);
        if (solved) {
            EXPECT_TRUE(satisfies(model.data(), got.values));
        }
    }
}

TEST(DecisionStrategyTest, TheModelsStrategiesAreDecidedFirstTowardsTheirValue) {
    // Exactly one of x and y, no objective: the first solution is the
    // answer, and without a strategy the search takes x.
    struct Case {
        std::string name;
        std::function<void(CpModel&, BoolVar, BoolVar)> strategies;
        bool x;
    };
    const auto first = DecisionStrategyProto::CHOOSE_FIRST;
    const auto max = DecisionStrategyProto::SELECT_MAX_VALUE;
    const auto min = DecisionStrategyProto::SELECT_MIN_VALUE;
    const std::vector<Case> cases = {
        {"none", [](CpModel&, BoolVar, BoolVar) {}, true},
        {"y towards true", [&](CpModel& m, BoolVar, BoolVar y) { m.AddDecisionStrategy({y}, first, max); },
         false},
        {"x towards false", [&](CpModel& m, BoolVar x, BoolVar) { m.AddDecisionStrategy({x}, first, min); },
         false},
        {"not x towards true",
         [&](CpModel& m, BoolVar x, BoolVar) { m.AddDecisionStrategy({x.Not()}, first, max); }, false},
        {"not y towards false",
         [&](CpModel& m, BoolVar, BoolVar y) { m.AddDecisionStrategy({y.Not()}, first, min); }, false},
        {"y then x",
         [&](CpModel& m, BoolVar x, BoolVar y) {
             m.AddDecisionStrategy({y, x}, first, max);
         },
         false},
        {"an earlier strategy before a later one",
         [&](CpModel& m, BoolVar x, BoolVar y) {
             m.AddDecisionStrategy({y}, first, min);
             m.AddDecisionStrategy({x}, first, min);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CpModel model;
        auto x = model.NewBoolVar("x");
        auto y = model.NewBoolVar("y");
        model.Add(x + y == 1);
        c.strategies(model, x, y);
        // One dive: the portfolio's answer could be the prover's, whose
        // solution ignores the strategies.
        SatParameters p;
        p.max_time_in_seconds = 60;
        const SolveResult got = first_solution_with_gecode(model.data(), p);
        ASSERT_EQ(got.status, OPTIMAL);
        EXPECT_EQ(got.values[0], c.x ? 1 : 0);
    }
}

TEST(DecisionStrategyTest, AmongEquallyGoodAnswersTheOneTheStrategiesLeadToComesBack) {
    // Exactly one of x, y and z, each worth as much: the plain order takes x,
    // the strategies lead elsewhere. The pattern finder's answers led by its
    // strategies leave rotated copies that fit the next classes, so theirs is
    // returned, by one search thread or many.
    const auto first = DecisionStrategyProto::CHOOSE_FIRST;
    const auto max = DecisionStrategyProto::SELECT_MAX_VALUE;
    const auto min = DecisionStrategyProto::SELECT_MIN_VALUE;
    struct Case {
        std::string name;
        std::function<void(CpModel&, BoolVar, BoolVar, BoolVar)> strategies;
        int taken;  // 0, 1, 2: x, y, z
    };
    const std::vector<Case> cases = {
        {"z towards true",
         [&](CpModel& m, BoolVar, BoolVar, BoolVar z) { m.AddDecisionStrategy({z}, first, max); }, 2},
        {"x towards false, then y",
         [&](CpModel& m, BoolVar x, BoolVar y, BoolVar) {
             m.AddDecisionStrategy({x}, first, min);
             m.AddDecisionStrategy({y}, first, max);
         },
         1},
    };
    for (const int workers : {1, 8}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + ", " + std::to_string(workers) + " threads");
            CpModel model;
            auto x = model.NewBoolVar("x");
            auto y = model.NewBoolVar("y");
            auto z = model.NewBoolVar("z");
            model.Add(x + y + z == 1);
            model.Maximize(3 * LinearExpr(x) + 3 * LinearExpr(y) + 3 * LinearExpr(z));
            c.strategies(model, x, y, z);
            SatParameters p;
            p.max_time_in_seconds = 60;
            p.num_search_workers = workers;
            const SolveResult got = solve_with_gecode(model.data(), p);
            ASSERT_EQ(got.status, OPTIMAL);
            EXPECT_EQ(got.values, (std::vector<int64_t>{c.taken == 0, c.taken == 1, c.taken == 2}));
        }
    }
}

TEST(UnimprovedLimitTest, ABestThatStandsLongEnoughEndsTheSolveWithIt) {
    // Pigeons in holes, as many placed as can be: the first dive places one
    // in each hole, the best there is, but the relaxation allows each pigeon
    // a share of a hole (no two share one, pair by pair), so only the search
    // proves it. Twelve holes keep any search from proving it before the
    // relaxation's bound has come.
    struct Case {
        const char* name;
        int pigeons;
        int holes;
        double unimproved;
        CpSolverStatus status;
    };
    const std::vector<Case> cases = {
        {"no limit: proven", 9, 8, std::numeric_limits<double>::infinity(), OPTIMAL},
        {"the best may stand no time at all: ended with it", 13, 12, 0.0, FEASIBLE},
        {"two steps below the relaxation's bound: proven all the same", 10, 8, 0.0, OPTIMAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CpModel model;
        std::vector<std::vector<BoolVar>> at(static_cast<std::size_t>(c.pigeons));
        LinearExpr placed;
        for (auto& pigeon : at) {
            for (int h = 0; h < c.holes; ++h) pigeon.push_back(model.NewBoolVar());
            model.Add(sum(pigeon) <= 1);
            placed += sum(pigeon);
        }
        for (int h = 0; h < c.holes; ++h)
            for (std::size_t p = 0; p < at.size(); ++p)
                for (std::size_t q = p + 1; q < at.size(); ++q) model.Add(at[p][h] + at[q][h] <= 1);
        model.Maximize(placed);
        SatParameters parameters;
        parameters.max_time_in_seconds = 600;
        parameters.num_search_workers = 1;
        parameters.max_time_without_improvement_in_seconds = c.unimproved;
        const SolveResult got = solve_with_gecode(model.data(), parameters);
        EXPECT_EQ(got.status, c.status);
        ASSERT_TRUE(satisfies(model.data(), got.values));
        EXPECT_EQ(objective_value(model.data(), got.values), c.holes);
    }
}

// The messages a solve with log_search_progress writes while it lives, from
// any of its threads.
class SearchLog {
public:
    SearchLog() {
        std::lock_guard lock(mutex());
        lines().clear();
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            std::lock_guard held(mutex());
            lines().push_back(text);
        });
    }
    ~SearchLog() { qInstallMessageHandler(previous_); }
    bool says(const QString& part) const {
        std::lock_guard lock(mutex());
        for (const auto& line : lines())
            if (line.contains(part)) return true;
        return false;
    }

private:
    static QStringList& lines() {
        static QStringList kept;
        return kept;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    QtMessageHandler previous_ = nullptr;
};

TEST(FeasibilitySolveTest, BranchAndCutWaitsForTheSearchAsWithAnObjective) {
    // Without an objective the search's first answer ends the solve; branch
    // and cut beside it only takes its processors, so it waits for the
    // search as for a model with one, and still proves what the search
    // cannot. How soon a search answers depends on the machine: the first
    // case's head start never runs out, the second's model keeps any search
    // busy far beyond the program's.
    struct Case {
        const char* name;
        std::function<void(CpModel&)> build;
        // The program's own head start when empty.
        std::optional<std::chrono::milliseconds> head_start;
        CpSolverStatus status;
        bool branch_and_cut;
    };
    // Each of `rows` items in exactly one of `columns` places, no two in one.
    auto places = [](CpModel& m, int rows, int columns) {
        std::vector<std::vector<BoolVar>> at(static_cast<std::size_t>(rows));
        for (auto& row : at) {
            for (int j = 0; j < columns; ++j) row.push_back(m.NewBoolVar());
            m.Add(sum(row) == 1);
        }
        return at;
    };
    const std::vector<Case> cases = {
        {"eight lessons in eight periods whose costs must add up to one arrangement's: the relaxation "
         "allows it at once, the search answers after some thousand failures and its answer ends the solve",
         [&](CpModel& m) {
             constexpr int kN = 8;
             const auto at = places(m, kN, kN);
             LinearExpr cost;
             int target = 0;
             for (int i = 0; i < kN; ++i) {
                 for (int j = 0; j < kN; ++j) {
                     const unsigned mix =
                         static_cast<unsigned>(i * 131 + j * 71 + i * j * 29 + 1) * 2654435761u;
                     const int w = static_cast<int>(mix >> 12) % 100000 + 1;
                     cost += w * LinearExpr(at[i][j]);
                     if (j == (i * 3 + 3) % kN) target += w;
                 }
             }
             for (int j = 0; j < kN; ++j) {
                 std::vector<BoolVar> column;
                 for (int i = 0; i < kN; ++i) column.push_back(at[i][j]);
                 m.Add(sum(column) == 1);
             }
             m.Add(cost == target);
         },
         std::chrono::milliseconds::max(), OPTIMAL, false},
        {"thirteen pigeons, twelve holes, kept apart pair by pair: the relaxation shares the holes out, "
         "the search would go through the placements for ages, branch and cut proves there is no answer",
         [&](CpModel& m) {
             const auto at = places(m, 13, 12);
             for (int h = 0; h < 12; ++h)
                 for (std::size_t p = 0; p < at.size(); ++p)
                     for (std::size_t q = p + 1; q < at.size(); ++q) m.Add(at[p][h] + at[q][h] <= 1);
         },
         std::nullopt, INFEASIBLE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CpModel model;
        c.build(model);
        SatParameters parameters;
        parameters.max_time_in_seconds = 60;
        parameters.num_search_workers = 1;
        parameters.log_search_progress = true;
        std::optional<ScopedSearchHeadStart> head_start;
        if (c.head_start) head_start.emplace(*c.head_start);
        SearchLog log;
        const SolveResult got = solve_with_gecode(model.data(), parameters);
        ASSERT_EQ(got.status, c.status);
        if (c.status == OPTIMAL) {
            EXPECT_TRUE(satisfies(model.data(), got.values));
        }
        EXPECT_EQ(log.says(QStringLiteral("branch and cut starts")), c.branch_and_cut);
    }
}

TEST(EnginePlanTest, TheMachineGivesSomeMemory) { EXPECT_GT(memory_for_solve(), 0u); }

}  // namespace
}  // namespace tavirel::cp_model
