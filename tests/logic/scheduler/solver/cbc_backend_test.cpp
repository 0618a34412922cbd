#include "logic/scheduler/solver/cbc_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "logic/scheduler/solver/cp_model.h"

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

TEST(CbcFromStartTest, OfEquallyGoodAnswersThePlainOrdersComesBack) {
    // Exactly one of five, each worth as much, the model's strategy leading
    // to the last: the plain order takes the first. Of equally good
    // timetables the plain order's leaves later batches more room.
    const auto first = DecisionStrategyProto::CHOOSE_FIRST;
    const auto max = DecisionStrategyProto::SELECT_MAX_VALUE;
    for (const bool objective : {true, false}) {
        SCOPED_TRACE(objective ? "all worth as much" : "no objective");
        CpModel model;
        std::vector<BoolVar> xs;
        for (int i = 0; i < 5; ++i) xs.push_back(model.NewBoolVar("x" + std::to_string(i)));
        model.Add(sum(xs) == 1);
        model.AddDecisionStrategy({xs.back()}, first, max);
        if (objective) model.Maximize(sum(xs));
        SatParameters parameters;
        parameters.max_time_in_seconds = 30;
        parameters.num_search_workers = 1;
        const SolveResult result = solve_with_cbc_from_start(model.data(), parameters);
        ASSERT_EQ(result.status, OPTIMAL);
        EXPECT_EQ(result.values[0], 1);
    }
}

}  // namespace
}  // namespace tavirel::cp_model
