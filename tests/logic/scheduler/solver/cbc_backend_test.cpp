#include "logic/scheduler/solver/cbc_backend.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tavirel::cp_model
