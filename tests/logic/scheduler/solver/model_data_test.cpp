/*
 * Checks that objective_step finds the spacing of an objective's values, and that objective_floor
 * and next_objective round to that grid.
 */
#include "logic/scheduler/solver/model_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavirel::cp_model {
namespace {

// An objective of 10 x - 15 y + 3: every value it takes is 3 more than a
// multiple of 5, negative ones included.
ModelData stepped_objective() {
    ModelData model;
    model.vars = {{0, 4, false, "x"}, {0, 4, false, "y"}};
    model.has_objective = true;
    model.objective = {{0, 10}, {1, -15}};
    model.objective_offset = 3;
    return model;
}

TEST(ObjectiveStepTest, BoundsFallOnTheValuesTheObjectiveCanTake) {
    const ModelData model = stepped_objective();
    ASSERT_EQ(objective_step(model), 5);
    struct Case {
        int64_t value;
        int64_t floor;
        int64_t next;
    };
    // The offset comes off before rounding and goes back after: 12 - 3 = 9 falls to 5, giving 8.
    // Rounding goes down, not towards zero: -3 - 3 = -6 falls to -10, giving -7. The next value is
    // strictly greater, so 13 gives 18.
    const std::vector<Case> cases = {
        {13, 13, 18}, {17, 13, 18}, {12, 8, 13}, {3, 3, 8}, {-1, -2, 3}, {-2, -2, 3}, {-3, -7, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(objective_floor(model, c.value), c.floor) << c.value;
        EXPECT_EQ(next_objective(model, c.value), c.next) << c.value;
    }
}

TEST(ObjectiveStepTest, AnObjectiveWithoutTermsStepsByOne) {
    ModelData model;
    model.has_objective = true;
    model.objective_offset = 7;
    EXPECT_EQ(objective_step(model), 1);
    EXPECT_EQ(objective_floor(model, 9), 9);
    EXPECT_EQ(next_objective(model, 9), 10);
}

}  // namespace
}  // namespace tavirel::cp_model
