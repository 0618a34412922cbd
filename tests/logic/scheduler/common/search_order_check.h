#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "logic/scheduler/solver/cp_model.h"
#include "logic/scheduler/solver/model_data.h"

namespace tavirel::testing {

// The search order and the rewards of the model a solver service built, read
// through its before_solve hook.
struct SearchOrderSeen {
    std::vector<cp_model::DecisionStrategy> strategies;
    std::map<std::string, int64_t> reward;  // by variable name
    std::vector<std::string> names;

    std::function<void(cp_model::CpModel&)> hook() {
        return [this](cp_model::CpModel& model) {
            const auto& data = model.data();
            strategies = data.strategies;
            for (const auto& v : data.vars) names.push_back(v.name);
            for (const auto& t : data.objective) reward[data.vars[t.var].name] += t.coeff;
        };
    }

    static bool is_lesson(const std::string& name) {
        return name.rfind("full_", 0) == 0 || name.rfind("half_", 0) == 0 || name.rfind("single_", 0) == 0;
    }
    // The period a lesson occupies: "full_c1_sub2_d1_s0_t3" occupies
    // "occupied_c1_d1_s0"; so does a split period and a half lesson in the
    // first half. Empty for a half lesson in the second half.
    static std::string occupied_by(const std::string& name) {
        if (name.rfind("half_", 0) == 0 && name.ends_with("_firstFalse")) return {};
        const auto c = name.find("_c");
        const auto sub = name.find("_sub");
        const auto d = name.find("_d", sub);
        const auto t = name.find("_t", d);
        return "occupied" + name.substr(c, sub - c) + name.substr(d, t - d);
    }
    int64_t reward_of(const std::string& name) const {
        auto it = reward.find(name);
        return it == reward.end() ? 0 : it->second;
    }
    // A lesson earns its own reward and that of the period it occupies.
    int64_t earned(const std::string& name) const {
        const std::string occupied = occupied_by(name);
        return reward_of(name) + (occupied.empty() ? 0 : reward_of(occupied));
    }

    // Every lesson is decided once, towards taken, those that earn more
    // first; gives the rewards met.
    std::set<int64_t> expect_lessons_decided_by_reward() const {
        std::set<std::string> lessons;
        for (const auto& n : names)
            if (is_lesson(n)) lessons.insert(n);
        std::multiset<std::string> decided;
        std::set<int64_t> levels;
        int64_t previous = std::numeric_limits<int64_t>::max();
        for (const auto& strategy : strategies) {
            EXPECT_TRUE(strategy.max_first);
            for (const auto& l : strategy.literals) {
                EXPECT_FALSE(l.negated);
                const std::string& name = names[static_cast<std::size_t>(l.var)];
                decided.insert(name);
                const int64_t r = earned(name);
                EXPECT_LE(r, previous) << name;
                previous = r;
                levels.insert(r);
            }
        }
        EXPECT_EQ(std::set<std::string>(decided.begin(), decided.end()), lessons);
        EXPECT_EQ(decided.size(), lessons.size()) << "each lesson once";
        return levels;
    }
};

}  // namespace tavirel::testing
