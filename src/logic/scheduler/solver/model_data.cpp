/*
 * Does the exact integer arithmetic on a plain model: the range of a sum, the check of an
 * assignment, and the grid of objective values. satisfies reads enforcement and boolean
 * constraints through literal_true, while objective_floor and next_objective both build on
 * objective_step.
 */
#include "logic/scheduler/solver/model_data.h"

#include <numeric>
#include <utility>

namespace tavirel::cp_model {

Activity activity(const ModelData& model, const std::vector<LinearExpr::Term>& terms) {
    Activity a;
    for (const auto& t : terms) {
        const VarData& v = model.vars[t.var];
        // The product of two 64-bit values can exceed 64 bits, so it is taken in 128.
        __int128 lo = static_cast<__int128>(t.coeff) * v.lb;
        __int128 hi = static_cast<__int128>(t.coeff) * v.ub;
        // A negative coefficient turns the range round: -2 over 1..4 gives -2 and -8, swapped to
        // -8..-2.
        if (lo > hi) std::swap(lo, hi);
        a.min += lo;
        a.max += hi;
    }
    return a;
}

namespace {

bool literal_true(const Literal& l, const std::vector<int64_t>& values) {
    return (values[l.var] != 0) != l.negated;
}

}  // namespace

bool satisfies(const ModelData& model, const std::vector<int64_t>& values) {
    // Checked first, since the loops below index values by variable.
    if (values.size() != model.vars.size()) return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < model.vars[i].lb || values[i] > model.vars[i].ub) return false;
    }
    for (const auto& c : model.constraints) {
        bool enforced = true;
        for (const auto& e : c.enforcement) enforced = enforced && literal_true(e, values);
        // One false enforcement literal lifts the constraint; an empty list always enforces it.
        if (!enforced) continue;
        switch (c.kind) {
            case ConstraintData::Kind::linear: {
                __int128 s = 0;
                for (const auto& t : c.terms) s += static_cast<__int128>(t.coeff) * values[t.var];
                if (s < c.lb || s > c.ub) return false;
                break;
            }
            case ConstraintData::Kind::bool_or: {
                // An empty bool_or therefore fails, while an empty bool_and holds.
                bool any = false;
                for (const auto& l : c.literals) any = any || literal_true(l, values);
                if (!any) return false;
                break;
            }
            case ConstraintData::Kind::bool_and:
                for (const auto& l : c.literals) {
                    if (!literal_true(l, values)) return false;
                }
                break;
        }
    }
    return true;
}

int64_t objective_value(const ModelData& model, const std::vector<int64_t>& values) {
    int64_t s = model.objective_offset;
    for (const auto& t : model.objective) s += t.coeff * values[t.var];
    return s;
}

int64_t objective_step(const ModelData& model) {
    int64_t step = 0;
    // gcd(0, x) is x, so starting from 0 is neutral: coefficients 6 and -4 give 2.
    for (const auto& t : model.objective) step = std::gcd(step, t.coeff < 0 ? -t.coeff : t.coeff);
    return step > 0 ? step : 1;
}

int64_t objective_floor(const ModelData& model, int64_t value) {
    const int64_t step = objective_step(model);
    const int64_t from_offset = value - model.objective_offset;
    // Rounded towards minus infinity, also below the offset.
    int64_t steps = from_offset / step;
    // Division truncates towards zero: with offset 1, step 3 and value -1, -2 / 3 is 0, lowered to
    // -1, and the floor is -2.
    if (from_offset % step != 0 && from_offset < 0) --steps;
    return model.objective_offset + steps * step;
}

int64_t next_objective(const ModelData& model, int64_t value) {
    // With offset 1 and step 3, both 4 and 5 lead to 7.
    return objective_floor(model, value) + objective_step(model);
}

}  // namespace tavirel::cp_model
