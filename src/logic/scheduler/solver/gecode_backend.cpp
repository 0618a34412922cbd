#include "logic/scheduler/solver/gecode_backend.h"

#include <QDebug>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <gecode/int.hh>
#include <gecode/minimodel.hh>
#include <gecode/search.hh>
#include <memory>
#include <optional>
#include <thread>

namespace tavirel::cp_model {

namespace {

using Clock = std::chrono::steady_clock;
using namespace Gecode;

// Search limit by wall clock; read by every search thread.
class DeadlineStop : public Search::Stop {
public:
    explicit DeadlineStop(Clock::time_point deadline) : deadline_(deadline) {}
    bool stop(const Search::Statistics&, const Search::Options&) override {
        return Clock::now() >= deadline_;
    }

private:
    const Clock::time_point deadline_;
};

class ModelSpace : public IntMaximizeSpace {
public:
    explicit ModelSpace(const ModelData& model);
    ModelSpace(ModelSpace& other) : IntMaximizeSpace(other), model_(other.model_), slot_(other.slot_) {
        bools_.update(*this, other.bools_);
        ints_.update(*this, other.ints_);
        objective_.update(*this, other.objective_);
    }
    Space* copy() override { return new ModelSpace(*this); }
    Gecode::IntVar cost() const override { return objective_; }

    std::vector<int64_t> values(const ModelData& model) const {
        std::vector<int64_t> v(model.vars.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            v[i] = model.vars[i].is_bool ? bools_[(*slot_)[i]].val() : ints_[(*slot_)[i]].val();
        }
        return v;
    }

private:
    Gecode::BoolVar literal(const Literal& l);
    // A variable that is true when every enforcement literal is true.
    Gecode::BoolVar control(const std::vector<Literal>& enforcement);
    // At least one of the literals holds.
    void post_clause(const std::vector<Literal>& literals);
    void post_linear(const ConstraintData& c);
    // Gecode view of sum(terms) with bool terms folded into one integer.
    void split_terms(const std::vector<LinearExpr::Term>& terms, IntArgs& int_coeffs, IntVarArgs& int_vars);
    void post_objective(const ModelData& model);
    void post_branching(const ModelData& model);

    const ModelData* model_;
    std::shared_ptr<const std::vector<int>> slot_;  // variable -> position in bools_ or ints_
    BoolVarArray bools_;
    IntVarArray ints_;
    Gecode::IntVar objective_;
    std::vector<Gecode::BoolVar> negations_;  // only while posting
    std::vector<char> has_negation_;
};

ModelSpace::ModelSpace(const ModelData& model) : model_(&model) {
    int nb = 0;
    int ni = 0;
    auto positions = std::make_shared<std::vector<int>>(model.vars.size());
    for (std::size_t i = 0; i < model.vars.size(); ++i) (*positions)[i] = model.vars[i].is_bool ? nb++ : ni++;
    slot_ = positions;
    bools_ = BoolVarArray(*this, nb, 0, 1);
    ints_ = IntVarArray(*this, ni);
    for (std::size_t i = 0; i < model.vars.size(); ++i) {
        if (!model.vars[i].is_bool) {
            ints_[(*slot_)[i]] =
                Gecode::IntVar(*this, static_cast<int>(model.vars[i].lb), static_cast<int>(model.vars[i].ub));
        }
    }
    negations_.resize(model.vars.size());
    has_negation_.assign(model.vars.size(), 0);

    for (const auto& c : model.constraints) {
        if (failed()) break;
        switch (c.kind) {
            case ConstraintData::Kind::linear:
                post_linear(c);
                break;
            case ConstraintData::Kind::bool_or: {
                std::vector<Literal> lits = c.literals;
                for (const auto& e : c.enforcement) lits.push_back({e.var, !e.negated});
                post_clause(lits);
                break;
            }
            case ConstraintData::Kind::bool_and:
                for (const auto& l : c.literals) {
                    std::vector<Literal> lits{l};
                    for (const auto& e : c.enforcement) lits.push_back({e.var, !e.negated});
                    post_clause(lits);
                }
                break;
        }
    }
    post_objective(model);
    post_branching(model);
    negations_.clear();
    has_negation_.clear();
}

Gecode::BoolVar ModelSpace::literal(const Literal& l) {
    Gecode::BoolVar x = bools_[(*slot_)[l.var]];
    if (!l.negated) return x;
    if (!has_negation_[l.var]) {
        Gecode::BoolVar n(*this, 0, 1);
        rel(*this, x, IRT_NQ, n);
        negations_[l.var] = n;
        has_negation_[l.var] = 1;
    }
    return negations_[l.var];
}

Gecode::BoolVar ModelSpace::control(const std::vector<Literal>& enforcement) {
    if (enforcement.size() == 1) return literal(enforcement.front());
    BoolVarArgs pos;
    BoolVarArgs neg;
    for (const auto& e : enforcement) (e.negated ? neg : pos) << bools_[(*slot_)[e.var]];
    Gecode::BoolVar r(*this, 0, 1);
    clause(*this, BOT_AND, pos, neg, r);
    return r;
}

void ModelSpace::post_clause(const std::vector<Literal>& literals) {
    BoolVarArgs pos;
    BoolVarArgs neg;
    for (const auto& l : literals) (l.negated ? neg : pos) << bools_[(*slot_)[l.var]];
    clause(*this, BOT_OR, pos, neg, 1);
}

void ModelSpace::split_terms(const std::vector<LinearExpr::Term>& terms, IntArgs& int_coeffs,
                             IntVarArgs& int_vars) {
    IntArgs bool_coeffs;
    BoolVarArgs bool_vars;
    std::vector<LinearExpr::Term> bool_terms;
    for (const auto& t : terms) {
        if (model_->vars[t.var].is_bool) {
            bool_coeffs << static_cast<int>(t.coeff);
            bool_vars << bools_[(*slot_)[t.var]];
            bool_terms.push_back(t);
        } else {
            int_coeffs << static_cast<int>(t.coeff);
            int_vars << ints_[(*slot_)[t.var]];
        }
    }
    if (bool_vars.size() > 0) {
        Activity a = activity(*model_, bool_terms);
        Gecode::IntVar z(*this, static_cast<int>(a.min), static_cast<int>(a.max));
        linear(*this, bool_coeffs, bool_vars, IRT_EQ, z);
        int_coeffs << 1;
        int_vars << z;
    }
}

void ModelSpace::post_linear(const ConstraintData& c) {
    Activity a = activity(*model_, c.terms);
    bool need_lb = c.lb != BoundedLinearExpression::kNoLower && a.min < c.lb;
    bool need_ub = c.ub != BoundedLinearExpression::kNoUpper && a.max > c.ub;
    if (!need_lb && !need_ub) return;  // holds for every assignment
    bool impossible = (c.lb != BoundedLinearExpression::kNoLower && a.max < c.lb) ||
                      (c.ub != BoundedLinearExpression::kNoUpper && a.min > c.ub) || c.lb > c.ub;
    if (impossible) {
        // Only an enforcement literal being false can satisfy it.
        std::vector<Literal> lits;
        for (const auto& e : c.enforcement) lits.push_back({e.var, !e.negated});
        post_clause(lits);
        return;
    }
    // Within the activity range, so the bounds fit in an int.
    int lb = static_cast<int>(c.lb == BoundedLinearExpression::kNoLower ? 0 : c.lb);
    int ub = static_cast<int>(c.ub == BoundedLinearExpression::kNoUpper ? 0 : c.ub);
    bool all_bool = std::all_of(c.terms.begin(), c.terms.end(),
                                [&](const auto& t) { return model_->vars[t.var].is_bool; });

    auto post = [&](IntRelType irt, int rhs, const Reify* r) {
        if (all_bool) {
            IntArgs coeffs;
            BoolVarArgs vars;
            for (const auto& t : c.terms) {
                coeffs << static_cast<int>(t.coeff);
                vars << bools_[(*slot_)[t.var]];
            }
            if (r != nullptr) {
                linear(*this, coeffs, vars, irt, rhs, *r);
            } else {
                linear(*this, coeffs, vars, irt, rhs);
            }
        } else {
            IntArgs coeffs;
            IntVarArgs vars;
            split_terms(c.terms, coeffs, vars);
            if (r != nullptr) {
                linear(*this, coeffs, vars, irt, rhs, *r);
            } else {
                linear(*this, coeffs, vars, irt, rhs);
            }
        }
    };

    std::optional<Reify> reify;
    if (!c.enforcement.empty()) reify = Reify(control(c.enforcement), RM_IMP);
    const Reify* r = reify ? &*reify : nullptr;
    if (need_lb && need_ub && lb == ub) {
        post(IRT_EQ, lb, r);
        return;
    }
    if (need_lb) post(IRT_GQ, lb, r);
    if (need_ub) post(IRT_LQ, ub, r);
}

void ModelSpace::post_objective(const ModelData& model) {
    if (!model.has_objective) {
        objective_ = Gecode::IntVar(*this, 0, 0);
        return;
    }
    Activity a = activity(model, model.objective);
    objective_ = Gecode::IntVar(*this, static_cast<int>(a.min), static_cast<int>(a.max));
    if (model.objective.empty()) return;
    IntArgs coeffs;
    IntVarArgs vars;
    split_terms(model.objective, coeffs, vars);
    linear(*this, coeffs, vars, IRT_EQ, objective_);
}

void ModelSpace::post_branching(const ModelData& model) {
    // Variables the objective rewards most are decided first, towards the
    // rewarded value; the rest follow in the order of the model.
    std::vector<int64_t> weight(model.vars.size(), 0);
    for (const auto& t : model.objective) weight[t.var] = t.coeff;
    std::vector<int> order(model.vars.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return std::abs(weight[a]) > std::abs(weight[b]); });

    BoolVarArgs up;
    BoolVarArgs down;
    IntVarArgs int_up;
    IntVarArgs int_down;
    for (int v : order) {
        if (model.vars[v].is_bool) {
            (weight[v] >= 0 ? up : down) << bools_[(*slot_)[v]];
        } else {
            (weight[v] > 0 ? int_up : int_down) << ints_[(*slot_)[v]];
        }
    }
    if (up.size() > 0) branch(*this, up, BOOL_VAR_NONE(), BOOL_VAL_MAX());
    if (down.size() > 0) branch(*this, down, BOOL_VAR_NONE(), BOOL_VAL_MIN());
    if (int_up.size() > 0) branch(*this, int_up, INT_VAR_NONE(), INT_VAL_MAX());
    if (int_down.size() > 0) branch(*this, int_down, INT_VAR_NONE(), INT_VAL_MIN());
    // Auxiliary integers (folded sums) are fixed once the variables are.
    branch(*this, objective_, INT_VAL_MAX());
}

double threads_for(int workers) {
    if (workers > 0) return workers;
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : n;
}

}  // namespace

SolveResult solve_with_gecode(const ModelData& model, const SatParameters& parameters) {
    auto start = Clock::now();
    SolveResult result;
    auto root = std::make_unique<ModelSpace>(model);
    if (root->status() == SS_FAILED) {
        result.status = INFEASIBLE;
        return result;
    }

    Search::Options options;
    options.threads = threads_for(parameters.num_search_workers);
    std::unique_ptr<DeadlineStop> stop;
    if (std::isfinite(parameters.max_time_in_seconds)) {
        double seconds = std::max(0.0, parameters.max_time_in_seconds);
        auto deadline =
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        stop = std::make_unique<DeadlineStop>(deadline);
        options.stop = stop.get();
    }

    std::unique_ptr<ModelSpace> best;
    auto take = [&](ModelSpace* s) {
        best.reset(s);
        if (result.first_solution_seconds < 0) {
            result.first_solution_seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        if (parameters.log_search_progress) {
            qInfo().noquote() << "gecode: solution" << (model.has_objective ? best->cost().val() : 0)
                              << "after" << std::chrono::duration<double>(Clock::now() - start).count()
                              << "s";
        }
    };

    bool stopped = false;
    if (model.has_objective) {
        BAB<ModelSpace> engine(root.get(), options);
        while (ModelSpace* s = engine.next()) take(s);
        stopped = engine.stopped();
    } else {
        DFS<ModelSpace> engine(root.get(), options);
        if (ModelSpace* s = engine.next()) take(s);
        stopped = !best && engine.stopped();
    }

    if (best) {
        result.values = best->values(model);
        result.status = stopped ? FEASIBLE : OPTIMAL;
    } else {
        result.status = stopped ? UNKNOWN : INFEASIBLE;
    }
    return result;
}

}  // namespace tavirel::cp_model
