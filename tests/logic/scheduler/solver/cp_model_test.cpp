/*
 * Builds small models through CpModel, solves them with CpSolver and compares the status,
 * objective and variable values with known answers. Where the answer is not obvious by hand, a
 * plain enumeration in the test supplies it, so the reference does not depend on the solver. The
 * parameterised tests take the backend name from GetParam() and start from solver_for_test(),
 * whose limits a test may change before it calls Solve(). Values can be read only after a solve
 * that found a solution, so the status is asserted before them. The last suite stands apart: it
 * leaves the backend unset and checks how the stored setting picks it.
 */
#include "logic/scheduler/solver/cp_model.h"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "config/settings.h"
#include "logic/scheduler/solver/model_data.h"
#include "support/temp_data_dir.h"

namespace tavirel::cp_model {
namespace {

// Every case runs on both backends; they must agree.
class CpModelTest : public ::testing::TestWithParam<std::string> {
protected:
    // Gives a fresh solver for the backend under test, with one worker and a 60 second limit. The
    // limit turns a solve that does not finish into a failed status check instead of a hanging
    // run. Tests about threads or limits override these fields on the returned copy.
    CpSolver solver_for_test() const {
        CpSolver solver;
        solver.parameters.backend = GetParam();
        solver.parameters.num_search_workers = 1;
        solver.parameters.max_time_in_seconds = 60;
        return solver;
    }
};

// Checks the objective, the expression values and the timing figures of one solved model. The
// optimum is 25, reached by items 0, 2 and 3 (10 + 7 + 8) and by items 1, 3 and 4 (13 + 8 + 4),
// both weighing 12. The test therefore compares totals and does not ask which items were taken.
TEST_P(CpModelTest, KnapsackReachesTheKnownOptimum) {
    // Two different item sets reach the best value; the exhaustive search
    // below gives it.
    const std::vector<int> value = {10, 13, 7, 8, 4};
    const std::vector<int> weight = {5, 7, 4, 3, 2};
    CpModel model;
    std::vector<BoolVar> take;
    LinearExpr load;
    LinearExpr gain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        take.push_back(model.NewBoolVar("take" + std::to_string(i)));
        load += weight[i] * take.back();
        gain += value[i] * take.back();
    }
    model.Add(load <= 12);
    model.Maximize(gain);

    int best = 0;
    // Bit i of the mask stands for item i, so 32 masks cover the subsets of five items. Mask 13 is
    // binary 01101, items 0, 2 and 3: weight 5 + 4 + 3 = 12 just fits and the value is 25.
    for (int mask = 0; mask < 32; ++mask) {
        int w = 0;
        int v = 0;
        for (int i = 0; i < 5; ++i) {
            if (mask & (1 << i)) {
                w += weight[i];
                v += value[i];
            }
        }
        if (w <= 12) best = std::max(best, v);
    }

    CpSolver solver = solver_for_test();
    // An assertion, not an expectation: without a solution the reads below would throw and hide
    // the status that explains the failure.
    ASSERT_EQ(solver.Solve(model), OPTIMAL);
    EXPECT_EQ(solver.ObjectiveValue(), best);
    EXPECT_EQ(solver.Value(gain), best);
    EXPECT_LE(solver.Value(load), 12);
    EXPECT_EQ(solver.StatusName(), "OPTIMAL");
    EXPECT_EQ(solver.BackendName(), GetParam());
    EXPECT_GE(solver.WallTime(), 0.0);
    EXPECT_GE(solver.TimeToFirstSolution(), 0.0);
    // The first solution cannot come after the best one, nor the best one after the end of the
    // solve. When the first solution is already the best, the two times may be equal, hence the
    // non-strict comparison.
    EXPECT_LE(solver.TimeToFirstSolution(), solver.TimeToBestSolution());
    EXPECT_LE(solver.TimeToBestSolution(), solver.WallTime());
}

// Separates a model that is well formed but has no solution from one that is malformed. Validate()
// must return an empty string for each case, and the proof of infeasibility must come from
// Solve().
TEST_P(CpModelTest, InfeasibleModelsAreProvenInfeasible) {
    struct Case {
        const char* what;
        std::function<void(CpModel&)> build;
    };
    // Two cases involve no variable at all. The empty sum is 0, so that relation reads 0 == 1, and
    // an empty disjunction has no literal that could make it true. Both must still come out as
    // infeasible and not as an invalid model.
    const std::vector<Case> cases = {
        {"two booleans cannot sum to three",
         [](CpModel& m) {
             auto a = m.NewBoolVar("a");
             auto b = m.NewBoolVar("b");
             m.Add(a + b == 3);
         }},
        {"a constant relation that is false", [](CpModel& m) { m.Add(sum(std::vector<BoolVar>{}) == 1); }},
        {"an empty disjunction", [](CpModel& m) { m.AddBoolOr({}); }},
        {"a literal and its negation both required",
         [](CpModel& m) {
             auto a = m.NewBoolVar("a");
             m.AddBoolAnd({a, a.Not()});
         }},
        {"four pigeons in three holes",
         [](CpModel& m) {
             // in[p][h] says that pigeon p sits in hole h. Summed over pigeons the placements make
             // 4, summed over holes at most 3, so no assignment fits, although no single
             // constraint is false by itself.
             std::vector<std::vector<BoolVar>> in(4);
             for (int p = 0; p < 4; ++p) {
                 for (int h = 0; h < 3; ++h) in[p].push_back(m.NewBoolVar("in"));
                 m.Add(sum(in[p]) == 1);
             }
             for (int h = 0; h < 3; ++h) {
                 std::vector<BoolVar> hole;
                 for (int p = 0; p < 4; ++p) hole.push_back(in[p][h]);
                 m.Add(sum(hole) <= 1);
             }
             m.Maximize(sum(in[0]));
         }},
        {"an odd cycle, whose relaxation has a solution",
         [](CpModel& m) {
             std::vector<BoolVar> x = {m.NewBoolVar("x0"), m.NewBoolVar("x1"), m.NewBoolVar("x2")};
             m.Add(sum(x) == 2);
             for (int i = 0; i < 3; ++i) m.Add(x[i] + x[(i + 1) % 3] <= 1);
             m.Maximize(x[0]);
         }},
        {"integers whose bounds leave no room",
         [](CpModel& m) {
             auto x = m.NewIntVar(0, 5, "x");
             auto y = m.NewIntVar(0, 5, "y");
             // With x equal to y, the sum needs 2 * x >= 7 and so x >= 4 in integers, while the
             // last relation allows x <= 3. No two of the three relations conflict on their own,
             // so the solver has to combine them.
             m.Add(x + y >= 7);
             m.Add(x - y == 0);
             m.Add(2 * x <= 6);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CpModel model;
        c.build(model);
        EXPECT_EQ(model.Validate(), "");
        CpSolver solver = solver_for_test();
        EXPECT_EQ(solver.Solve(model), INFEASIBLE);
        EXPECT_EQ(solver.StatusName(), "INFEASIBLE");
        // A negative time is how the solver reports that no solution was found.
        EXPECT_LT(solver.TimeToFirstSolution(), 0.0);
        // Even a constant is refused here: the error is about the absent solution, not about the
        // expression.
        EXPECT_THROW(solver.Value(1), std::logic_error);
    }
}

TEST_P(CpModelTest, EnforcementLiteralsIncludingNegatedOnes) {
    // The constraint must bind exactly when all its enforcement literals are true.
    struct Case {
        const char* what;
        bool a;
        bool b;
        bool negate_b;
        bool binds;
    };
    const std::vector<Case> cases = {
        {"a and b true", true, true, false, true},
        {"a true, b false", true, false, false, false},
        {"a true, not b with b false", true, false, true, true},
        {"a true, not b with b true", true, true, true, false},
        {"a false", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CpModel model;
        auto a = model.NewBoolVar("a");
        auto b = model.NewBoolVar("b");
        auto x = model.NewIntVar(0, 10, "x");
        // Both literals are fixed by constraints, so x is the one variable left to the solver and
        // its value depends on whether the enforced bound applies.
        model.Add(a == static_cast<int>(c.a));
        model.Add(b == static_cast<int>(c.b));
        model.Add(x <= 3).OnlyEnforceIf({a, c.negate_b ? b.Not() : b});
        // Maximising pushes x against whatever bound is in force: 3 when the constraint binds, its
        // domain limit 10 when it does not. A constraint enforced too often or too rarely both
        // show up in this one value.
        model.Maximize(x);
        CpSolver solver = solver_for_test();
        ASSERT_EQ(solver.Solve(model), OPTIMAL);
        EXPECT_EQ(solver.Value(x), c.binds ? 3 : 10);
    }

    // A single negated literal, and the pair "sum >= 1 if p, sum == 0 if not p".
    CpModel model;
    auto p = model.NewBoolVar("p");
    std::vector<BoolVar> cols = {model.NewBoolVar("c0"), model.NewBoolVar("c1")};
    model.Add(sum(cols) >= 1).OnlyEnforceIf(p);
    model.Add(sum(cols) == 0).OnlyEnforceIf(p.Not());
    model.Add(sum(cols) <= 1);
    // Choosing c0 forces p to be true, because p false would require the sum to be 0. That costs 3
    // and gains 5, so the optimum is 2 against 0 for leaving everything false. An enforcement lost
    // on the p.Not() side would show as an objective of 5.
    model.Maximize(5 * cols[0] - 3 * p);
    CpSolver solver = solver_for_test();
    ASSERT_EQ(solver.Solve(model), OPTIMAL);
    EXPECT_TRUE(solver.BooleanValue(p));
    EXPECT_FALSE(solver.BooleanValue(p.Not()));
    EXPECT_EQ(solver.Value(p.Not()), 0);
    EXPECT_EQ(solver.Value(cols[0]), 1);
    EXPECT_EQ(solver.ObjectiveValue(), 2);
}

TEST_P(CpModelTest, ConjunctionAndDisjunctionTiedToALiteral) {
    // common <=> (x and y), written as an enforced conjunction and an enforced
    // disjunction of the negations.
    for (int forced = 0; forced < 4; ++forced) {
        bool fx = forced & 1;
        bool fy = forced & 2;
        SCOPED_TRACE(std::to_string(fx) + std::to_string(fy));
        // The two weights pull the literal in opposite directions, so each half of the equivalence
        // is tested under pressure. With x true and y false, weight 10 wants common true and the
        // conjunction must forbid it. With both true, weight -10 wants it false and the
        // disjunction must forbid that.
        for (int weight : {10, -10}) {
            CpModel model;
            auto x = model.NewBoolVar("x");
            auto y = model.NewBoolVar("y");
            auto common = model.NewBoolVar("common");
            model.AddBoolAnd({x, y}).OnlyEnforceIf(common);
            model.AddBoolOr({x.Not(), y.Not()}).OnlyEnforceIf(common.Not());
            model.Add(x == static_cast<int>(fx));
            model.Add(y == static_cast<int>(fy));
            model.Maximize(weight * common);
            CpSolver solver = solver_for_test();
            ASSERT_EQ(solver.Solve(model), OPTIMAL);
            EXPECT_EQ(solver.BooleanValue(common), fx && fy);
        }
    }
}

// The first block checks negative bounds, a strict relation and a constant in the objective. The
// second checks integers that are tied to booleans through enforcement.
TEST_P(CpModelTest, IntegerVariablesWithBoundsAndSpan) {
    {
        CpModel model;
        auto x = model.NewIntVar(-5, 5, "x");
        auto y = model.NewIntVar(2, 10, "y");
        model.Add(x + y <= 7);
        model.Add(x - y >= -4);
        model.Add(y > 2);
        // The optimum is 118 at x = 4, y = 3 (12 + 6 + 100). Were y > 2 treated as y >= 2, the
        // point x = 5, y = 2 would give 119, so an error in the strict bound changes the result.
        // The constant 100 must appear in the objective value too.
        model.Maximize(3 * x + 2 * y + 100);
        // The strict bound y > 2 cuts off the corner x = 5, y = 2.
        int best = std::numeric_limits<int>::min();
        for (int xv = -5; xv <= 5; ++xv) {
            // Starts at 3 because the strict bound on y is built into the loop and not tested in
            // the condition below.
            for (int yv = 3; yv <= 10; ++yv) {
                if (xv + yv <= 7 && xv - yv >= -4) best = std::max(best, 3 * xv + 2 * yv + 100);
            }
        }
        CpSolver solver = solver_for_test();
        ASSERT_EQ(solver.Solve(model), OPTIMAL);
        EXPECT_EQ(solver.ObjectiveValue(), best);
        EXPECT_EQ(solver.Value(3 * x + 2 * y + 100), best);
        EXPECT_GE(solver.Value(x), -5);
        EXPECT_LE(solver.Value(y), 10);
    }
    {
        // First and last present day and the span between them, as in the
        // weekly presence model: present on days 2 and 4 of 5 gives span 3.
        CpModel model;
        const int days = 5;
        std::vector<BoolVar> presence;
        for (int d = 0; d < days; ++d) presence.push_back(model.NewBoolVar("presence" + std::to_string(d)));
        // Days count from 1 in these variables, so presence[d] corresponds to day d + 1. The value
        // 0 is kept for a week without any presence, which is why the domains begin there.
        auto min_day = model.NewIntVar(0, days, "min_day");
        auto max_day = model.NewIntVar(0, days, "max_day");
        auto span = model.NewIntVar(0, days, "span");
        auto is_active = model.NewBoolVar("is_active");
        std::vector<BoolVar> absent;
        for (int d = 0; d < days; ++d) {
            // These constraints bound the first day from above and the last day from below, but do
            // not fix them to present days. The exact values come from the objective: a smaller
            // span pulls min_day up and max_day down until they meet the outermost present days.
            model.Add(min_day <= d + 1).OnlyEnforceIf(presence[d]);
            model.Add(max_day >= d + 1).OnlyEnforceIf(presence[d]);
            absent.push_back(presence[d].Not());
        }
        // Enforced by the whole list, so it binds when all the days are absent. One present day is
        // enough to switch it off.
        model.Add(min_day == 0).OnlyEnforceIf(absent);
        model.Add(max_day == 0).OnlyEnforceIf(absent);
        model.Add(max_day > 0).OnlyEnforceIf(is_active);
        model.Add(max_day == 0).OnlyEnforceIf(is_active.Not());
        model.Add(span == max_day - min_day + 1).OnlyEnforceIf(is_active);
        model.Add(span == 0).OnlyEnforceIf(is_active.Not());
        model.Add(presence[1] == 1);
        model.Add(presence[3] == 1);
        model.Add(sum(presence) <= 2);
        // With days 2 and 4 present, the span is 4 - 2 + 1 = 3 and the objective is -2 * 3 = -6.
        // The solver cannot escape by making is_active false, since that would demand max_day == 0
        // while day 4 requires at least 4.
        model.Maximize(-2 * span);
        CpSolver solver = solver_for_test();
        ASSERT_EQ(solver.Solve(model), OPTIMAL);
        EXPECT_EQ(solver.Value(span), 3);
        EXPECT_EQ(solver.Value(min_day), 2);
        EXPECT_EQ(solver.Value(max_day), 4);
        EXPECT_TRUE(solver.BooleanValue(is_active));
        EXPECT_EQ(solver.ObjectiveValue(), -6);
    }
}

TEST_P(CpModelTest, TiesKeepTheOptimalValue) {
    // Six interchangeable items, any three of them: twenty optimal solutions.
    CpModel model;
    std::vector<BoolVar> x;
    for (int i = 0; i < 6; ++i) x.push_back(model.NewBoolVar("x" + std::to_string(i)));
    model.Add(sum(x) <= 3);
    model.Maximize(4 * sum(x));
    CpSolver solver = solver_for_test();
    // Several workers may arrive at different solutions of equal value. The checks therefore look
    // at the sum and the objective, not at single variables.
    solver.parameters.num_search_workers = 3;
    ASSERT_EQ(solver.Solve(model), OPTIMAL);
    EXPECT_EQ(solver.ObjectiveValue(), 12);
    EXPECT_EQ(solver.Value(sum(x)), 3);
}

TEST_P(CpModelTest, FeasibilityWithoutObjectiveIsOptimal) {
    CpModel model;
    auto a = model.NewBoolVar("a");
    auto b = model.NewBoolVar("b");
    model.AddBoolOr({a, b});
    model.Add(a + b <= 1);
    model.Add(a == 0);
    CpSolver solver = solver_for_test();
    // Without an objective any feasible assignment is as good as another, so finding one is
    // reported as OPTIMAL with an objective value of 0.
    ASSERT_EQ(solver.Solve(model), OPTIMAL);
    EXPECT_FALSE(solver.BooleanValue(a));
    EXPECT_TRUE(solver.BooleanValue(b));
    EXPECT_EQ(solver.ObjectiveValue(), 0);

    // A model without variables is solved by the empty assignment, whichever
    // of the search and the prover beside it gets there first.
    CpModel empty;
    solver.parameters.num_search_workers = 8;
    // Repeated because the result could depend on which thread finishes first, and a single run
    // might miss the bad order. The solver object is reused, so each solve also has to replace the
    // previous result.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(solver.Solve(empty), OPTIMAL) << "solve " << i;
    EXPECT_EQ(solver.Value(7), 7);
}

TEST_P(CpModelTest, DecisionStrategiesNeverChangeTheOptimum) {
    // The strategy leads towards the worse of two exclusive choices.
    CpModel model;
    auto x = model.NewBoolVar("x");
    auto y = model.NewBoolVar("y");
    model.Add(x + y <= 1);
    model.Maximize(x + 2 * y);
    // Selecting the maximum value first means trying x true and y.Not() true, that is y false, for
    // an objective of 1. The optimum is y alone with 2, so the search has to go on past the branch
    // it was led to.
    model.AddDecisionStrategy({x, y.Not()}, DecisionStrategyProto::CHOOSE_FIRST,
                              DecisionStrategyProto::SELECT_MAX_VALUE);
    CpSolver solver = solver_for_test();
    ASSERT_EQ(solver.Solve(model), OPTIMAL);
    EXPECT_FALSE(solver.BooleanValue(x));
    EXPECT_TRUE(solver.BooleanValue(y));
}

TEST_P(CpModelTest, BooleanVariablesAreFoundAgainByIndex) {
    // A caller that only has the model (its variables' names) constrains
    // them through their index.
    CpModel model;
    auto x = model.NewBoolVar("x");
    model.NewIntVar(0, 5, "n");
    auto y = model.NewBoolVar("y");
    model.Add(x + y <= 1);
    model.Maximize(x + 2 * y);
    // Held by reference while the loop adds constraints. The loop creates no variables, so the
    // indices it walks over stay valid.
    const auto& vars = model.data().vars;
    for (int i = 0; i < static_cast<int>(vars.size()); ++i)
        if (vars[static_cast<std::size_t>(i)].name == "y") model.Add(model.GetBoolVarFromProtoIndex(i) == 0);
    EXPECT_EQ(model.GetBoolVarFromProtoIndex(2).Name(), "y");
    // Index 1 is the integer variable n: the lookup accepts booleans only and does not hand out an
    // integer under a boolean type. The next two indices lie just past the end and before the
    // start.
    EXPECT_THROW(model.GetBoolVarFromProtoIndex(1), std::out_of_range);
    EXPECT_THROW(model.GetBoolVarFromProtoIndex(3), std::out_of_range);
    EXPECT_THROW(model.GetBoolVarFromProtoIndex(-1), std::out_of_range);

    CpSolver solver = solver_for_test();
    ASSERT_EQ(solver.Solve(model), OPTIMAL);
    EXPECT_TRUE(solver.BooleanValue(x));
    EXPECT_FALSE(solver.BooleanValue(y));
}

// Building a faulty model must not throw. The fault has to show up later, as a message from
// Validate() and as the MODEL_INVALID status, after which no values can be read.
TEST_P(CpModelTest, InvalidModels) {
    struct Case {
        const char* what;
        std::function<void(CpModel&, CpModel&)> build;
    };
    const std::vector<Case> cases = {
        {"an empty domain", [](CpModel& m, CpModel&) { m.NewIntVar(3, 1, "x"); }},
        {"a domain beyond the representable range",
         [](CpModel& m, CpModel&) { m.NewIntVar(0, int64_t{1} << 40, "x"); }},
        {"a variable of another model",
         [](CpModel& m, CpModel& other) {
             auto x = m.NewBoolVar("x");
             auto y = other.NewBoolVar("y");
             m.Add(x + y <= 1);
         }},
        {"an enforcement literal of another model",
         [](CpModel& m, CpModel& other) {
             auto x = m.NewBoolVar("x");
             m.Add(x == 1).OnlyEnforceIf(other.NewBoolVar("y"));
         }},
        {"an unset variable", [](CpModel& m, CpModel&) { m.AddBoolOr({BoolVar()}); }},
        {"a decision strategy over a variable of another model",
         [](CpModel& m, CpModel& other) {
             m.NewBoolVar("x");
             m.AddDecisionStrategy({other.NewBoolVar("y")}, DecisionStrategyProto::CHOOSE_FIRST,
                                   DecisionStrategyProto::SELECT_MAX_VALUE);
         }},
        {"an objective beyond the representable range",
         [](CpModel& m, CpModel&) { m.Maximize(kMaxValue * m.NewIntVar(0, 10, "x")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CpModel model;
        // Lives as long as the model under test, so variables taken from it still have their owner
        // when Validate() and Solve() run.
        CpModel other;
        c.build(model, other);
        EXPECT_NE(model.Validate(), "");
        CpSolver solver = solver_for_test();
        EXPECT_EQ(solver.Solve(model), MODEL_INVALID);
        EXPECT_EQ(solver.StatusName(), "MODEL_INVALID");
        EXPECT_THROW(solver.Value(1), std::logic_error);
    }
}

TEST_P(CpModelTest, ValuesOfAnotherModelAreRefused) {
    CpModel model;
    auto a = model.NewBoolVar("a");
    model.Add(a == 1);
    CpModel other;
    auto b = other.NewBoolVar("b");
    CpSolver solver = solver_for_test();
    ASSERT_EQ(solver.Solve(model), OPTIMAL);
    EXPECT_EQ(solver.Value(a), 1);
    // Both variables are the first of their own model, so position alone cannot tell them apart.
    // Reading b must fail and not return the value of a.
    EXPECT_THROW(solver.Value(b), std::invalid_argument);
    EXPECT_EQ(a.Name(), "a");
    EXPECT_EQ(a.Not().Name(), "not(a)");
}

// Thirteen pigeons and twelve holes: plain search would enumerate the
// placements for ages, yet both backends must settle it at once.
TEST_P(CpModelTest, CountingArgumentsAreSettledQuickly) {
    // The proof is a sum: the pigeon rows together ask for 13 placements, the hole rows together
    // allow 12. A solver that adds up the rows sees the conflict without trying placements.
    const int pigeons = 13;
    const int holes = 12;
    for (bool maximise : {false, true}) {
        SCOPED_TRACE(maximise ? "as many as fit" : "all of them");
        CpModel model;
        std::vector<std::vector<BoolVar>> in(pigeons);
        LinearExpr placed;
        for (int p = 0; p < pigeons; ++p) {
            for (int h = 0; h < holes; ++h) in[p].push_back(model.NewBoolVar("in"));
            // Allowing a pigeon to stay out makes the model feasible with an optimum of 12.
            // Requiring a place for each makes the same counts contradictory, so one bound is
            // tested both as an optimality proof and as an infeasibility proof.
            if (maximise) {
                model.Add(sum(in[p]) <= 1);
            } else {
                model.Add(sum(in[p]) == 1);
            }
            placed += sum(in[p]);
        }
        for (int h = 0; h < holes; ++h) {
            std::vector<BoolVar> hole;
            for (int p = 0; p < pigeons; ++p) hole.push_back(in[p][h]);
            model.Add(sum(hole) <= 1);
        }
        model.Maximize(placed);
        CpSolver solver = solver_for_test();
        solver.parameters.max_time_in_seconds = 20;
        solver.parameters.num_search_workers = 2;
        // Ended by the limit, the status would say so.
        CpSolverStatus status = solver.Solve(model);
        if (maximise) {
            ASSERT_EQ(status, OPTIMAL);
            EXPECT_EQ(solver.ObjectiveValue(), holes);
        } else {
            EXPECT_EQ(status, INFEASIBLE);
        }
    }
}

// Odd cycles: every triangle holds one chosen vertex though its relaxation
// holds one and a half, and propagation alone cannot see it. The solve must
// still end proven, not at its time limit.
TEST_P(CpModelTest, GapsBetweenRelaxationAndOptimumAreClosed) {
    const int triangles = 40;
    CpModel model;
    LinearExpr chosen;
    for (int t = 0; t < triangles; ++t) {
        std::vector<BoolVar> v = {model.NewBoolVar("a"), model.NewBoolVar("b"), model.NewBoolVar("c")};
        // Setting all three vertices to one half satisfies these pair constraints and counts 1.5
        // per triangle. Over 40 triangles the relaxation reaches 60 while the integer optimum is
        // 40, so the proof has to close a gap of 20.
        for (int i = 0; i < 3; ++i) model.Add(LinearExpr(v[i]) + v[(i + 1) % 3] <= 1);
        chosen += sum(v);
    }
    model.Maximize(chosen);
    CpSolver solver = solver_for_test();
    solver.parameters.num_search_workers = 2;
    ASSERT_EQ(solver.Solve(model), OPTIMAL) << solver.StatusName();
    EXPECT_EQ(solver.ObjectiveValue(), triangles);
}

// Market-split instances: equality rows with random coefficients that no
// search settles quickly.
void build_market_split(CpModel& model, int rows, int cols, unsigned seed) {
    // A fixed seed repeats the same instance from run to run. The distribution's algorithm is left
    // to the standard library, so another library may draw other coefficients from the same seed.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> coeff(0, 99);
    std::vector<BoolVar> x;
    for (int j = 0; j < cols; ++j) x.push_back(model.NewBoolVar("x" + std::to_string(j)));
    LinearExpr objective;
    for (int i = 0; i < rows; ++i) {
        LinearExpr row;
        int total = 0;
        for (int j = 0; j < cols; ++j) {
            int a = coeff(rng);
            total += a;
            row += a * x[j];
        }
        // Slack variables keep the model feasible; the objective punishes them.
        auto over = model.NewIntVar(0, total, "over" + std::to_string(i));
        auto under = model.NewIntVar(0, total, "under" + std::to_string(i));
        // With a total of 101 the target is 50, and a row sum of 60 needs over = 10. A row sum
        // lies between 0 and total, so its distance from the target fits the slack range and each
        // choice of x can be completed to a solution.
        model.Add(row + under - over == total / 2);
        objective -= over;
        objective -= under;
    }
    model.Maximize(objective);
}

TEST_P(CpModelTest, TimeLimitIsHonoured) {
    CpModel model;
    build_market_split(model, 6, 60, 7);
    CpSolver solver = solver_for_test();
    solver.parameters.max_time_in_seconds = 1.0;
    solver.parameters.num_search_workers = 2;
    // A steady clock does not jump when the system time is changed, so the elapsed time can be
    // compared with the limit.
    auto start = std::chrono::steady_clock::now();
    CpSolverStatus status = solver.Solve(model);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Which of the two it is depends on whether a solution turned up within the second. Either
    // shows that the solve ended without a proof.
    EXPECT_TRUE(status == FEASIBLE || status == UNKNOWN) << solver.StatusName();
    // Slightly below the limit of one second, to leave room for differences in how time is
    // measured.
    EXPECT_GE(elapsed, 0.9);
    // Ended by the limit, not by the model, whose search goes on for hours;
    // how soon after it depends on the machine's load.
    EXPECT_LT(elapsed, 60.0);
}

// A stop request ends a search that has no time limit; it is read by the
// search threads and the relaxation alike.
TEST_P(CpModelTest, StopRequestEndsASearchWithoutATimeLimit) {
    CpModel model;
    build_market_split(model, 6, 60, 7);
    CpSolver solver = solver_for_test();
    solver.parameters.num_search_workers = 2;
    // Atomic because the stopper thread writes it while the solve reads it through the callback.
    // The callback holds it by reference, so it must outlive the solve.
    std::atomic<bool> stop{false};
    solver.parameters.stop_requested = [&stop] { return stop.load(); };
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
    });
    CpSolverStatus status = solver.Solve(model);
    // Join before checking anything: leaving the test with the thread still joinable would
    // terminate the whole program, and the thread writes to a local variable.
    stopper.join();
    EXPECT_TRUE(status == FEASIBLE || status == UNKNOWN) << solver.StatusName();
}

// A few classes, teachers and periods: every lesson of a class gets one
// period, no class holds two lessons in a period, no teacher teaches two
// classes at once; teachers prefer some periods.
TEST_P(CpModelTest, SmallTimetableAssignment) {
    const int classes = 3;
    const int periods = 4;
    // lessons[c] = teacher of each lesson of class c
    const std::vector<std::vector<int>> lessons = {{0, 0, 1}, {0, 1, 2}, {1, 2, 2}};
    const int teachers = 3;
    // Teacher 2 is away in period 0.
    auto available = [](int t, int p) { return !(t == 2 && p == 0); };
    auto preference = [](int t, int p) { return (t + p) % 3; };

    CpModel model;
    std::map<std::tuple<int, int, int>, BoolVar> at;  // (class, lesson, period)
    LinearExpr objective;
    for (int c = 0; c < classes; ++c) {
        for (int l = 0; l < static_cast<int>(lessons[c].size()); ++l) {
            std::vector<BoolVar> options;
            for (int p = 0; p < periods; ++p) {
                // An unavailable period gets no variable at all, so no constraint is needed to
                // forbid it and the key is missing from the map.
                if (!available(lessons[c][l], p)) continue;
                auto v = model.NewBoolVar("at");
                at[{c, l, p}] = v;
                options.push_back(v);
                objective += preference(lessons[c][l], p) * v;
            }
            model.Add(sum(options) == 1);
        }
        // Must follow the lesson loop of this class, because it collects variables already stored
        // in the map. Run earlier, it would miss lessons and leave clashes possible.
        for (int p = 0; p < periods; ++p) {
            std::vector<BoolVar> in_period;
            for (const auto& [key, v] : at) {
                if (std::get<0>(key) == c && std::get<2>(key) == p) in_period.push_back(v);
            }
            model.Add(sum(in_period) <= 1);
        }
    }
    // Runs after all classes are entered, since a teacher's lessons are spread over several of
    // them.
    for (int t = 0; t < teachers; ++t) {
        for (int p = 0; p < periods; ++p) {
            std::vector<BoolVar> busy;
            for (const auto& [key, v] : at) {
                auto [c, l, pp] = key;
                if (pp == p && lessons[c][l] == t) busy.push_back(v);
            }
            model.Add(sum(busy) <= 1);
        }
    }
    model.Maximize(objective);

    // Exhaustive optimum: each lesson picks a period.
    std::vector<std::pair<int, int>> all;
    for (int c = 0; c < classes; ++c) {
        for (int l = 0; l < static_cast<int>(lessons[c].size()); ++l) all.push_back({c, l});
    }
    std::vector<int> chosen(all.size());
    int best = -1;
    // Places the lessons one after another and tries each period that does not clash with those
    // before. The score is carried down as an argument, so backtracking needs no undo step.
    std::function<void(std::size_t, int)> search = [&](std::size_t i, int score) {
        if (i == all.size()) {
            best = std::max(best, score);
            return;
        }
        auto [c, l] = all[i];
        for (int p = 0; p < periods; ++p) {
            if (!available(lessons[c][l], p)) continue;
            bool clash = false;
            // Looks at entries before i only. Later entries of chosen may still hold periods from
            // an abandoned branch and are overwritten before they are read.
            for (std::size_t k = 0; k < i; ++k) {
                auto [c2, l2] = all[k];
                if (chosen[k] == p && (c2 == c || lessons[c2][l2] == lessons[c][l])) clash = true;
            }
            if (clash) continue;
            chosen[i] = p;
            search(i + 1, score + preference(lessons[c][l], p));
        }
    };
    search(0, 0);
    // Preferences are never negative, so a complete timetable scores at least 0, and -1 means that
    // none exists. This guards the example data before the solver is judged by it.
    ASSERT_GE(best, 0);

    CpSolver solver = solver_for_test();
    solver.parameters.num_search_workers = 2;
    ASSERT_EQ(solver.Solve(model), OPTIMAL);
    EXPECT_EQ(solver.ObjectiveValue(), best);
    // Check the timetable read back, independently of the model.
    std::map<std::pair<int, int>, int> class_busy;
    std::map<std::pair<int, int>, int> teacher_busy;
    for (const auto& [key, v] : at) {
        if (!solver.BooleanValue(v)) continue;
        auto [c, l, p] = key;
        EXPECT_TRUE(available(lessons[c][l], p));
        // The counter is raised first and must then be 1, so a second lesson in the same slot
        // fails here with a count of 2. The size check after the loop requires nine used class
        // periods, as many as there are lessons.
        EXPECT_EQ(++class_busy[std::make_pair(c, p)], 1);
        EXPECT_EQ(++teacher_busy[std::make_pair(lessons[c][l], p)], 1);
    }
    EXPECT_EQ(class_busy.size(), all.size());
}

// Random small models against exhaustive enumeration: the optimum (or the
// absence of any solution) must match on both backends.
struct RandomModel {
    struct Lit {
        int var;
        bool negated;
    };
    struct Linear {
        std::vector<std::pair<int, int>> terms;  // (var, coeff)
        int op;                                  // 0 ==, 1 <=, 2 >=
        int rhs;
        std::vector<Lit> enforcement;
    };
    struct Clause {
        bool conjunction;
        std::vector<Lit> lits;
        std::vector<Lit> enforcement;
    };
    // Assignments are vectors with the booleans first and the integers behind them. With 3
    // booleans, index 2 is the last boolean and index 3 the first integer. Literals refer to
    // booleans only.
    int bools = 0;
    int ints = 0;  // integers in [-2, 2], after the booleans
    std::vector<Linear> linears;
    std::vector<Clause> clauses;
    // Empty means that the model asks for feasibility alone. The terms may name a variable twice,
    // in which case the coefficients add up.
    std::optional<std::vector<std::pair<int, int>>> objective;

    // The comparison flips the value for a negated literal: a variable at 1 gives true plainly and
    // false when negated.
    static bool lit_value(const Lit& l, const std::vector<int>& v) { return (v[l.var] != 0) != l.negated; }
    // True for an empty list, so a constraint without enforcement literals binds in every
    // assignment.
    static bool all_true(const std::vector<Lit>& lits, const std::vector<int>& v) {
        return std::all_of(lits.begin(), lits.end(), [&](const Lit& l) { return lit_value(l, v); });
    }

    // Evaluates the constraints directly on an assignment, without any solver code. The test uses
    // it both to find the reference optimum and to check the solution that the solver returns.
    bool holds(const std::vector<int>& v) const {
        for (const auto& c : linears) {
            if (!all_true(c.enforcement, v)) continue;
            int s = 0;
            for (auto [var, coeff] : c.terms) s += coeff * v[var];
            if ((c.op == 0 && s != c.rhs) || (c.op == 1 && s > c.rhs) || (c.op == 2 && s < c.rhs))
                return false;
        }
        for (const auto& c : clauses) {
            if (!all_true(c.enforcement, v)) continue;
            bool any =
                std::any_of(c.lits.begin(), c.lits.end(), [&](const Lit& l) { return lit_value(l, v); });
            // A conjunction fails as soon as one literal is false, a disjunction when none is
            // true.
            if (c.conjunction ? !all_true(c.lits, v) : !any) return false;
        }
        return true;
    }
    // Returns 0 without an objective, so all feasible assignments tie.
    int score(const std::vector<int>& v) const {
        int s = 0;
        if (objective) {
            for (auto [var, coeff] : *objective) s += coeff * v[var];
        }
        return s;
    }
};

// Keeps the models small enough to enumerate: at most 6 booleans and 2 integers of five values
// each, so 64 * 25 = 1600 assignments. Repeated variables, zero coefficients and contradictory
// enforcement literals can occur and test degenerate constraints.
RandomModel random_model(std::mt19937& rng) {
    // Each call advances the shared generator, so adding, removing or reordering calls changes the
    // models of all later rounds. The braced lists below evaluate their elements from left to
    // right, which keeps the order of draws fixed.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    RandomModel m;
    m.bools = pick(2, 6);
    m.ints = pick(0, 2);
    int vars = m.bools + m.ints;
    auto lits = [&](int n) {
        std::vector<RandomModel::Lit> out;
        for (int i = 0; i < n; ++i) out.push_back({pick(0, m.bools - 1), pick(0, 1) == 1});
        return out;
    };
    for (int i = pick(1, 4); i > 0; --i) {
        RandomModel::Linear c;
        for (int k = pick(1, 4); k > 0; --k) c.terms.push_back({pick(0, vars - 1), pick(-3, 3)});
        c.op = pick(0, 2);
        c.rhs = pick(-3, 4);
        c.enforcement = lits(pick(0, 2));
        m.linears.push_back(c);
    }
    for (int i = pick(0, 2); i > 0; --i) {
        m.clauses.push_back({pick(0, 1) == 1, lits(pick(1, 3)), lits(pick(0, 2))});
    }
    // Three models in four get an objective, the rest test feasibility.
    if (pick(0, 3) > 0) {
        std::vector<std::pair<int, int>> obj;
        for (int k = pick(1, 5); k > 0; --k) obj.push_back({pick(0, vars - 1), pick(-4, 4)});
        m.objective = obj;
    }
    return m;
}

TEST_P(CpModelTest, RandomSmallModelsMatchExhaustiveSearch) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RandomModel drawn = random_model(rng);
        int vars = drawn.bools + drawn.ints;

        // Stays empty if no assignment satisfies the constraints, which is then the proof that the
        // solver must answer INFEASIBLE.
        std::optional<int> best;
        std::vector<int> v(vars, 0);
        // Assigns one variable per level and checks the constraints once the vector is complete.
        // The bounds must match the domains given to the solver's variables further down.
        std::function<void(int)> enumerate = [&](int i) {
            if (i == vars) {
                if (drawn.holds(v))
                    best = std::max(best.value_or(std::numeric_limits<int>::min()), drawn.score(v));
                return;
            }
            int lo = i < drawn.bools ? 0 : -2;
            int hi = i < drawn.bools ? 1 : 2;
            for (int x = lo; x <= hi; ++x) {
                v[i] = x;
                enumerate(i + 1);
            }
        };
        enumerate(0);

        CpModel model;
        std::vector<BoolVar> b;
        // Holds the variables in the order used by the drawn model, so the same index works for
        // enumeration, constraints and reading back. The separate list b keeps the booleans as
        // literals, since negation and enforcement need them in that form.
        std::vector<LinearExpr> var;
        for (int i = 0; i < drawn.bools; ++i) {
            b.push_back(model.NewBoolVar("b" + std::to_string(i)));
            var.push_back(b.back());
        }
        for (int i = 0; i < drawn.ints; ++i) var.push_back(model.NewIntVar(-2, 2, "i" + std::to_string(i)));
        auto lits = [&](const std::vector<RandomModel::Lit>& in) {
            std::vector<BoolVar> out;
            for (const auto& l : in) out.push_back(l.negated ? b[l.var].Not() : b[l.var]);
            return out;
        };
        for (const auto& c : drawn.linears) {
            LinearExpr e;
            for (auto [x, coeff] : c.terms) e += coeff * var[x];
            Constraint added = c.op == 0   ? model.Add(e == c.rhs)
                               : c.op == 1 ? model.Add(e <= c.rhs)
                                           : model.Add(e >= c.rhs);
            if (!c.enforcement.empty()) added.OnlyEnforceIf(lits(c.enforcement));
        }
        for (const auto& c : drawn.clauses) {
            Constraint added = c.conjunction ? model.AddBoolAnd(lits(c.lits)) : model.AddBoolOr(lits(c.lits));
            // Called even with an empty list, unlike for the linear constraints above. An empty
            // list must leave the clause unconditional, as holds() assumes.
            added.OnlyEnforceIf(lits(c.enforcement));
        }
        if (drawn.objective) {
            LinearExpr obj;
            for (auto [x, coeff] : *drawn.objective) obj += coeff * var[x];
            model.Maximize(obj);
        }

        CpSolver solver = solver_for_test();
        CpSolverStatus status = solver.Solve(model);
        if (!best) {
            EXPECT_EQ(status, INFEASIBLE);
            continue;
        }
        ASSERT_EQ(status, OPTIMAL);
        std::vector<int> got(vars);
        // Several assignments may share the optimum, so the solver's choice is checked by its
        // validity and score and not compared with the enumerated one.
        for (int i = 0; i < vars; ++i) got[i] = static_cast<int>(solver.Value(var[i]));
        EXPECT_TRUE(drawn.holds(got));
        EXPECT_EQ(drawn.score(got), *best);
        if (drawn.objective) {
            EXPECT_EQ(solver.ObjectiveValue(), *best);
        }
    }
}

// The parameter serves both as the backend name and as the suffix of the test name. GoogleTest
// accepts only letters, digits and underscores there, so a backend with another character in its
// name would need a mapping.
INSTANTIATE_TEST_SUITE_P(Backends, CpModelTest, ::testing::Values("gecode", "cbc"),
                         [](const auto& info) { return info.param; });

// The backend comes from the setting when the parameters name none.
class SolverBackendSettingTest : public testing::DataDirTest {};

// Solves a trivial model after each change of the setting and reads back which backend ran. Case
// and surrounding blanks must not matter, and an unknown name must lead to the default backend
// instead of an error.
TEST_F(SolverBackendSettingTest, SettingChoosesTheBackend) {
    struct Case {
        const char* value;
        std::string expected;
    };
    const std::string fallback = config::setting_default(config::setting_keys::solver_backend);
    // The null entry has to stay first: settings written by later entries are not cleared between
    // cases, so the unset state exists only before the first write.
    const std::vector<Case> cases = {
        {nullptr, fallback}, {"cbc", "cbc"}, {" Gecode ", "gecode"}, {"no-such-solver", fallback}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value != nullptr) {
            config::set_setting(config::setting_keys::solver_backend, c.value);
        }
        CpModel model;
        auto a = model.NewBoolVar("a");
        model.Maximize(a);
        // The backend parameter is left alone on purpose, because a name given there would take
        // the place of the setting.
        CpSolver solver;
        solver.parameters.num_search_workers = 1;
        ASSERT_EQ(solver.Solve(model), OPTIMAL);
        EXPECT_EQ(solver.BackendName(), c.expected);
        EXPECT_TRUE(solver.BooleanValue(a));
    }
}

}  // namespace
}  // namespace tavirel::cp_model
