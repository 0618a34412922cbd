#include "logic/scheduler/solver/cbc_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "logic/scheduler/solver/cp_model.h"
#include "logic/scheduler/solver/gecode_backend.h"

namespace tavirel::cp_model {
namespace {

TEST(CbcAboveTest, OnlyBetterSolutionsAreSoughtAndNoneOfThemIsSkipped) {
    // Objective values 1, 6 and 11: a step of 5 from the offset.
    CpModel model;
    auto x = model.NewBoolVar("x");
    auto y = model.NewBoolVar("y");
    model.Add(LinearExpr(x) + y <= 1);
    model.Maximize(5 * LinearExpr(x) + 10 * LinearExpr(y) + 1);
    SatParameters parameters;
    parameters.max_time_in_seconds = 30;
    parameters.num_search_workers = 1;

    struct Case {
        std::string name;
        std::optional<int64_t> above;
        CpSolverStatus status;
        int64_t objective;  // of the solution, when there is one
    };
    const std::vector<Case> cases = {
        {"no bound", std::nullopt, OPTIMAL, 11},
        {"below a value off the step", 4, OPTIMAL, 11},
        {"just below the optimum, off the step", 10, OPTIMAL, 11},
        {"at the optimum", 11, INFEASIBLE, 0},
        {"above the optimum, off the step", 12, INFEASIBLE, 0},
    };
    for (const auto& c : cases) {
        const SolveResult result = solve_with_cbc(model.data(), parameters, c.above);
        EXPECT_EQ(result.status, c.status) << c.name;
        if (c.status == OPTIMAL) {
            EXPECT_EQ(objective_value(model.data(), result.values), c.objective) << c.name;
        }
    }
}

TEST(CbcFromStartTest, TheDivesSolutionIsProvenOptimalOrBettered) {
    // The dive takes the most rewarded variables first; branch and cut then
    // looks only for something better.
    struct Case {
        std::string name;
        std::function<void(CpModel&)> build;
        CpSolverStatus status;
        int64_t objective;  // of the solution, when there is one
    };
    const std::vector<Case> cases = {
        {"the dive's solution is the best",
         [](CpModel& m) {
             auto x = m.NewBoolVar("x");
             auto y = m.NewBoolVar("y");
             m.Add(LinearExpr(x) + y <= 1);
             m.Maximize(10 * LinearExpr(x) + 5 * LinearExpr(y));
         },
         OPTIMAL, 10},
        {"two lesser ones beat the dive's one",
         [](CpModel& m) {
             auto a = m.NewBoolVar("a");
             auto b = m.NewBoolVar("b");
             auto c = m.NewBoolVar("c");
             m.Add(LinearExpr(a) + b <= 1);
             m.Add(LinearExpr(a) + c <= 1);
             m.Maximize(3 * LinearExpr(a) + 2 * LinearExpr(b) + 2 * LinearExpr(c));
         },
         OPTIMAL, 4},
        {"no solution",
         [](CpModel& m) {
             auto x = m.NewBoolVar("x");
             m.Add(2 * LinearExpr(x) == 1);
             m.Maximize(LinearExpr(x));
         },
         INFEASIBLE, 0},
    };
    SatParameters parameters;
    parameters.max_time_in_seconds = 30;
    parameters.num_search_workers = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CpModel model;
        c.build(model);
        const SolveResult result = solve_with_cbc_from_start(model.data(), parameters);
        EXPECT_EQ(result.status, c.status);
        if (c.status == OPTIMAL) {
            EXPECT_TRUE(satisfies(model.data(), result.values));
            EXPECT_EQ(objective_value(model.data(), result.values), c.objective);
        }
    }
}

TEST(CbcFromStartTest, TheStrategiesAnswerStandsUnlessThePlainOrdersIsBetter) {
    // Exactly one of five: the plain order takes the most rewarded, the
    // first of equals; the model's strategy leads to the last. Where the
    // strategy first sets switches that only a long search proves wrong
    // (nine pigeons for eight holes), the plain order's answer comes back.
    const auto first = DecisionStrategyProto::CHOOSE_FIRST;
    const auto max = DecisionStrategyProto::SELECT_MAX_VALUE;
    struct Case {
        std::string name;
        std::vector<int64_t> worth;  // empty: no objective
        bool dead_end;
        int taken;  // which of the five
    };
    const std::vector<Case> cases = {
        {"led at once, all worth as much", {1, 1, 1, 1, 1}, false, 4},
        {"led at once, no objective", {}, false, 4},
        {"led at once to less than the plain order's", {2, 1, 1, 1, 1}, false, 0},
        {"led into a long search", {1, 1, 1, 1, 1}, true, 0},
        {"led into a long search, no objective", {}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CpModel model;
        std::vector<BoolVar> xs;
        for (int i = 0; i < 5; ++i) xs.push_back(model.NewBoolVar("x" + std::to_string(i)));
        model.Add(sum(xs) == 1);
        std::vector<BoolVar> led;
        if (c.dead_end) {
            std::vector<std::vector<BoolVar>> holes(8);
            for (int p = 0; p < 9; ++p) {
                std::vector<BoolVar> at;
                for (int h = 0; h < 8; ++h) {
                    at.push_back(model.NewBoolVar("p" + std::to_string(p) + "h" + std::to_string(h)));
                    holes[h].push_back(at.back());
                }
                led.push_back(model.NewBoolVar("pigeon" + std::to_string(p)));
                model.Add(sum(at) == 1).OnlyEnforceIf(led.back());
            }
            for (const auto& h : holes) model.Add(sum(h) <= 1);
        }
        led.push_back(xs.back());
        model.AddDecisionStrategy(led, first, max);
        if (!c.worth.empty()) {
            LinearExpr objective;
            for (std::size_t i = 0; i < xs.size(); ++i) objective += c.worth[i] * LinearExpr(xs[i]);
            model.Maximize(objective);
        }
        SatParameters parameters;
        parameters.max_time_in_seconds = 30;
        parameters.num_search_workers = 1;
        const SolveResult result = solve_with_cbc_from_start(model.data(), parameters);
        ASSERT_EQ(result.status, OPTIMAL);
        EXPECT_TRUE(satisfies(model.data(), result.values));
        EXPECT_EQ(result.values[static_cast<std::size_t>(c.taken)], 1);
    }
}

// Pigeons, each switched on first, for a hole fewer: the plain order sets
// every switch and then tries the holes' arrangements one after another,
// while an answer lies one switch off.
CpModel switched_pigeons(bool with_objective, int pigeons = 9) {
    CpModel model;
    const int holes = pigeons - 1;
    std::vector<BoolVar> on;
    for (int p = 0; p < pigeons; ++p) on.push_back(model.NewBoolVar("on" + std::to_string(p)));
    std::vector<std::vector<BoolVar>> in_hole(holes);
    for (int p = 0; p < pigeons; ++p) {
        std::vector<BoolVar> at;
        for (int h = 0; h < holes; ++h) {
            at.push_back(model.NewBoolVar("p" + std::to_string(p) + "h" + std::to_string(h)));
            in_hole[h].push_back(at.back());
        }
        model.Add(sum(at) == 1).OnlyEnforceIf(on[p]);
        model.Add(sum(at) == 0).OnlyEnforceIf(on[p].Not());
    }
    for (const auto& h : in_hole) model.Add(sum(h) <= 1);
    if (with_objective) model.Maximize(sum(on));
    return model;
}

TEST(CbcFromStartTest, TheConflictLedDiveGetsPastWhatHoldsThePlainOrder) {
    SatParameters parameters;
    parameters.max_time_in_seconds = 30;
    parameters.num_search_workers = 1;
    for (const bool with_objective : {false, true}) {
        SCOPED_TRACE(with_objective ? "with an objective" : "without an objective");
        const CpModel model = switched_pigeons(with_objective);
        EXPECT_EQ(first_solution_with_gecode(model.data(), parameters, DiveOrder::plain, 500).status,
                  UNKNOWN);
        const SolveResult led =
            first_solution_with_gecode(model.data(), parameters, DiveOrder::conflicts, 500);
        ASSERT_FALSE(led.values.empty());
        EXPECT_TRUE(satisfies(model.data(), led.values));
    }
}

TEST(CbcFromStartTest, WhereNeitherDiveAnsweredSoonBothGoOn) {
    // Twelve pigeons: the conflicts too need more than a few hundred
    // failures, then the plain order would be held for the dive's whole
    // time. Without an objective the dive's answer is the one returned:
    // every hole taken. Branch and cut alone answers with the switches off.
    const int pigeons = 12;
    const CpModel model = switched_pigeons(false, pigeons);
    SatParameters parameters;
    // The dives' quarter of it far beyond what they take on any machine.
    parameters.max_time_in_seconds = 120;
    parameters.num_search_workers = 1;
    ASSERT_EQ(first_solution_with_gecode(model.data(), parameters, DiveOrder::conflicts, 500).status,
              UNKNOWN);
    const SolveResult result = solve_with_cbc_from_start(model.data(), parameters);
    ASSERT_EQ(result.status, OPTIMAL);
    EXPECT_TRUE(satisfies(model.data(), result.values));
    int64_t on = 0;
    for (int p = 0; p < pigeons; ++p) on += result.values[static_cast<std::size_t>(p)];
    EXPECT_EQ(on, pigeons - 1);
}

// Pigeons for a hole fewer, each counted where it sits: a pigeon's flag is
// the sum of its places, worth 3 in the objective, and each place taken
// costs `place_cost`.
CpModel counted_pigeons(int place_cost = 0, int pigeons = 9) {
    CpModel model;
    const int holes = pigeons - 1;
    std::vector<BoolVar> sits;
    std::vector<BoolVar> places;
    std::vector<std::vector<BoolVar>> in_hole(holes);
    for (int p = 0; p < pigeons; ++p) {
        sits.push_back(model.NewBoolVar("sits" + std::to_string(p)));
        std::vector<BoolVar> at;
        for (int h = 0; h < holes; ++h) {
            at.push_back(model.NewBoolVar("p" + std::to_string(p) + "h" + std::to_string(h)));
            in_hole[h].push_back(at.back());
            places.push_back(at.back());
        }
        model.Add(sum(at) == sits.back());
    }
    for (const auto& h : in_hole) model.Add(sum(h) <= 1);
    model.Maximize(3 * sum(sits) - place_cost * sum(places));
    return model;
}

TEST(CbcFromStartTest, TheRewardOrderTakesWhatARewardedSumCountsBeforeTheSum) {
    // The plain order sets every rewarded flag first, then tries the holes'
    // arrangements one after another. By reward the places come first, each
    // worth its flag's reward less its cost, so towards taken; the flags
    // follow, and the last pigeon is left out at once.
    SatParameters parameters;
    parameters.max_time_in_seconds = 30;
    parameters.num_search_workers = 1;
    struct Case {
        std::string name;
        int place_cost;
        int64_t objective;
    };
    const std::vector<Case> cases = {
        {"places cost nothing", 0, 24},
        {"places cost less than a flag earns", 1, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CpModel model = counted_pigeons(c.place_cost);
        EXPECT_EQ(first_solution_with_gecode(model.data(), parameters, DiveOrder::plain, 500).status,
                  UNKNOWN);
        const SolveResult by_reward =
            first_solution_with_gecode(model.data(), parameters, DiveOrder::rewards, 1);
        ASSERT_EQ(by_reward.status, FEASIBLE);
        EXPECT_TRUE(satisfies(model.data(), by_reward.values));
        EXPECT_EQ(objective_value(model.data(), by_reward.values), c.objective);
    }
}

TEST(SideBySideDivesTest, EachEndsAtItsAnswerOrPastItsPatienceOnceAnotherHasEnded) {
    // Nine switched pigeons hold the plain order past a few hundred
    // failures, the conflicts take it through them; twelve hold both that
    // long, so they go on until the conflicts answer.
    struct Case {
        std::string name;
        std::function<CpModel()> build;
        std::vector<DiveOrder> orders;
        bool stop;
        std::vector<CpSolverStatus> statuses;
    };
    const auto one_of_two = [] {
        CpModel m;
        m.Add(LinearExpr(m.NewBoolVar("x")) + m.NewBoolVar("y") == 1);
        return m;
    };
    const auto plain = DiveOrder::plain;
    const auto conflicts = DiveOrder::conflicts;
    const std::vector<Case> cases = {
        {"both answer at once", one_of_two, {plain, conflicts}, false, {OPTIMAL, OPTIMAL}},
        {"the plain order held, the conflicts answer",
         [] { return switched_pigeons(false); },
         {plain, conflicts},
         false,
         {UNKNOWN, OPTIMAL}},
        {"the same dives the other way round",
         [] { return switched_pigeons(false); },
         {conflicts, plain},
         false,
         {OPTIMAL, UNKNOWN}},
        {"with an objective",
         [] { return switched_pigeons(true); },
         {plain, conflicts},
         false,
         {UNKNOWN, FEASIBLE}},
        {"three dives, the reward order's answers",
         [] { return counted_pigeons(); },
         {plain, DiveOrder::rewards, plain},
         false,
         {UNKNOWN, FEASIBLE, UNKNOWN}},
        {"both held past their patience",
         [] { return switched_pigeons(false, 12); },
         {plain, conflicts},
         false,
         {UNKNOWN, OPTIMAL}},
        {"no solution",
         [] {
             CpModel m;
             m.Add(2 * LinearExpr(m.NewBoolVar("x")) == 1);
             return m;
         },
         {plain, conflicts},
         false,
         {INFEASIBLE, INFEASIBLE}},
        {"a stop request",
         [] { return switched_pigeons(false); },
         {plain, conflicts},
         true,
         {UNKNOWN, UNKNOWN}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CpModel model = c.build();
        SatParameters parameters;
        parameters.max_time_in_seconds = 30;
        if (c.stop) parameters.stop_requested = [] { return true; };
        const std::vector<SolveResult> got =
            first_solutions_side_by_side(model.data(), parameters, c.orders, 500);
        ASSERT_EQ(got.size(), c.orders.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].status, c.statuses[i]) << "dive " << i;
            const bool solved = c.statuses[i] == OPTIMAL || c.statuses[i] == FEASIBLE;
            EXPECT_EQ(!got[i].values.empty(), solved) << "dive " << i;
            if (solved) {
                EXPECT_TRUE(satisfies(model.data(), got[i].values)) << "dive " << i;
            }
        }
    }
}

}  // namespace
}  // namespace tavirel::cp_model
