#include "logic/scheduler/solver/gecode_backend.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QDebug>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <gecode/int.hh>
#include <gecode/minimodel.hh>
#include <gecode/search.hh>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "logic/scheduler/solver/cbc_backend.h"
#include "logic/scheduler/solver/linear_program.h"

namespace tavirel::cp_model {

namespace {

using Clock = std::chrono::steady_clock;
using namespace Gecode;

// What the search threads, the relaxation thread and the caller share.
struct Progress {
    Clock::time_point start;
    Clock::time_point deadline;
    bool has_deadline = false;
    std::function<bool()> stop_requested;
    // Set when the search may end: the best solution meets the bound of the
    // relaxation, or the relaxation has no solution at all.
    std::atomic<bool> settled{false};
    // Set when the search has ended; the relaxation gives up.
    std::atomic<bool> search_over{false};
    std::atomic<bool> has_best{false};
    std::atomic<int64_t> best{0};
    std::atomic<bool> has_bound{false};
    std::atomic<int64_t> bound{0};
    std::atomic<bool> relaxation_infeasible{false};
    // Since when the best solution has stood unbeaten: its finding, or the
    // start of branch and cut if later. The solve may end once it has stood
    // `unimproved_limit` long while only the next value the objective can
    // take lies between it and the bound: a wider gap still gives better
    // solutions late.
    Clock::duration unimproved_limit = Clock::duration::max();
    std::atomic<Clock::rep> standing_since{0};
    std::atomic<int64_t> next_above_best{0};

    bool past_deadline() const {
        return (has_deadline && Clock::now() >= deadline) || (stop_requested && stop_requested());
    }
    bool proven_optimal() const { return has_best && has_bound && best >= bound; }
    void stands_from(Clock::time_point t) {
        const Clock::rep since = (t - start).count();
        Clock::rep was = standing_since.load();
        while (was < since && !standing_since.compare_exchange_weak(was, since)) {
        }
    }
    bool stood_long_enough() const {
        if (!has_best || !has_bound || unimproved_limit == Clock::duration::max()) return false;
        if (next_above_best < bound) return false;
        return Clock::now() - (start + Clock::duration(standing_since.load())) >= unimproved_limit;
    }
};

// The clock, the stop and the deadline of one solve.
void start_progress(Progress& progress, const SatParameters& parameters) {
    progress.start = Clock::now();
    progress.stop_requested = parameters.stop_requested;
    const double unimproved = parameters.max_time_without_improvement_in_seconds;
    if (std::isfinite(unimproved)) {
        progress.unimproved_limit = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::max(0.0, unimproved)));
    }
    if (!std::isfinite(parameters.max_time_in_seconds)) return;
    progress.has_deadline = true;
    progress.deadline =
        progress.start + std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>(std::max(0.0, parameters.max_time_in_seconds)));
}

// Ends the search at the deadline or once it is settled; read by every
// search thread.
class ProgressStop : public Search::Stop {
public:
    explicit ProgressStop(const Progress& progress) : progress_(progress) {}
    bool stop(const Search::Statistics&, const Search::Options&) override {
        return progress_.settled || progress_.past_deadline() || progress_.stood_long_enough();
    }

private:
    const Progress& progress_;
};

class ModelSpace : public IntMaximizeSpace {
public:
    // Without `with_objective` the objective's sum is left out (post_objective
    // adds it later): a dive never bounds it, so there it prunes nothing and
    // only costs its posting and a propagation at every decision.
    explicit ModelSpace(const ModelData& model, bool with_objective = true);
    ModelSpace(ModelSpace& other)
        : IntMaximizeSpace(other), model_(other.model_), slot_(other.slot_), asset_(other.asset_) {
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

public:
    void post_objective(const ModelData& model);
    // Branching of one portfolio asset; asset 0 is the plain order.
    void post_branching(unsigned asset, bool strategies);
    // The dives' order by reward (DiveOrder::rewards).
    void post_reward_branching();
    bool slave(const MetaInfo& mi) override;

private:
    const ModelData* model_;
    std::shared_ptr<const std::vector<int>> slot_;  // variable -> position in bools_ or ints_
    unsigned asset_ = 0;
    BoolVarArray bools_;
    IntVarArray ints_;
    Gecode::IntVar objective_;
    std::vector<Gecode::BoolVar> negations_;  // only while posting
    std::vector<char> has_negation_;
};

ModelSpace::ModelSpace(const ModelData& model, bool with_objective) : model_(&model) {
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
    if (with_objective) {
        post_objective(model);
    } else {
        objective_ = Gecode::IntVar(*this, 0, 0);
    }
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

// The assets of the portfolio: how the booleans are chosen and whether the
// asset searches the whole tree or restarts around its last solution. Each
// takes the model's own strategies first, where it has any: the pattern
// finder's class models, whose answers led by them leave rotated copies that
// fit the next classes.
enum class Order { plain, chb, afc };
struct Asset {
    Order order;
    bool neighbourhood;
};
constexpr Asset kAssets[] = {
    {Order::plain, false}, {Order::chb, false}, {Order::chb, true}, {Order::afc, true}};
constexpr unsigned kAssetCount = sizeof kAssets / sizeof kAssets[0];

bool ModelSpace::slave(const MetaInfo& mi) {
    if (mi.type() == MetaInfo::PORTFOLIO) {
        asset_ = mi.asset();
        post_branching(asset_, true);
        return true;
    }
    // A restart: keep most of the last solution and search the rest; the
    // bound on the objective makes every new solution better.
    if (mi.last() == nullptr) return true;
    const auto& last = static_cast<const ModelSpace&>(*mi.last());
    Rnd rnd(static_cast<unsigned>(mi.restart() * 7919 + asset_ * 104729 + 1));
    if (bools_.size() > 0) relax(*this, bools_, last.bools_, rnd, 0.8);
    if (ints_.size() > 0) relax(*this, ints_, last.ints_, rnd, 0.8);
    return false;
}

void ModelSpace::post_branching(unsigned asset, bool strategies) {
    const ModelData& model = *model_;
    auto bv = [&]() {
        switch (kAssets[asset % kAssetCount].order) {
            case Order::chb:
                return BOOL_VAR_CHB_MAX();
            case Order::afc:
                return BOOL_VAR_AFC_MAX(0.99);
            case Order::plain:
                break;
        }
        return BOOL_VAR_NONE();
    };
    // The model's own strategies first, each asset choosing within one by its
    // measure; a run of literals of one polarity is one brancher, so that
    // the plain order stays the order given.
    for (const auto& strategy : model.strategies) {
        if (!strategies) break;
        std::size_t i = 0;
        while (i < strategy.literals.size()) {
            const bool towards_true = strategy.max_first != strategy.literals[i].negated;
            BoolVarArgs run;
            for (; i < strategy.literals.size() &&
                   (strategy.max_first != strategy.literals[i].negated) == towards_true;
                 ++i)
                run << bools_[(*slot_)[strategy.literals[i].var]];
            if (towards_true) {
                branch(*this, run, bv(), BOOL_VAL_MAX());
            } else {
                branch(*this, run, bv(), BOOL_VAL_MIN());
            }
        }
    }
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
    if (up.size() > 0) branch(*this, up, bv(), BOOL_VAL_MAX());
    if (down.size() > 0) branch(*this, down, bv(), BOOL_VAL_MIN());
    if (int_up.size() > 0) branch(*this, int_up, INT_VAR_NONE(), INT_VAL_MAX());
    if (int_down.size() > 0) branch(*this, int_down, INT_VAR_NONE(), INT_VAL_MIN());
    // Auxiliary integers (folded sums) are fixed once the variables are.
    branch(*this, objective_, INT_VAL_MAX());
}

// How long branch and cut waits for the search's first answer.
constexpr auto kWaitForSearch = std::chrono::milliseconds(500);

// That wait for the solves of this thread (ScopedSearchHeadStart).
thread_local std::chrono::milliseconds search_head_start = kWaitForSearch;

// What the branch-and-cut thread hands back: its last result and when it
// started, relative to the start of the solve.
struct Proof {
    SolveResult result;
    double started_seconds = 0;
    bool ran = false;
};

// The prover beside the search. The continuous relaxation comes first: its
// bound proves most solutions optimal at once, and its infeasibility proves
// that there is none. Where the search's best stays below that bound, branch
// and cut goes on to close the gap (or to prove infeasibility), which the
// propagation search alone seldom does on large models; its solution joins
// the search's.
void prove_beside_search(const ModelData& model, const SatParameters& parameters, unsigned threads,
                         std::chrono::milliseconds head_start, Progress& progress, Proof& proof) {
    try {
        LinearProgram program = make_linear_program(model);
        std::function<bool()> give_up = [&] {
            return progress.search_over || progress.settled || progress.past_deadline() ||
                   progress.stood_long_enough();
        };
        Relaxation r = solve_relaxation(program, model, give_up);
        if (r.kind == Relaxation::infeasible) {
            progress.relaxation_infeasible = true;
            progress.settled = true;
            return;
        }
        if (r.kind == Relaxation::bounded && model.has_objective) {
            // Integer coefficients: no solution exceeds the bound rounded down
            // to the objective's step.
            double slack = 1e-6 * std::max(1.0, std::abs(r.max_objective));
            progress.bound =
                objective_floor(model, static_cast<int64_t>(std::floor(r.max_objective + slack)));
            progress.has_bound = true;
            if (progress.proven_optimal()) progress.settled = true;
        }
        if (give_up()) return;

        // Branch and cut proves far sooner when it only has to look above the
        // search's best (its preprocessing then closes most gaps at once), and
        // the search mostly answers within a fraction of a second: it is
        // given that long before branch and cut starts without it. A model
        // without objective ends at the search's first answer: branch and cut
        // started beside it at once would take the search's processors and
        // then hold up the end until it noticed the stop.
        const auto waiting_since = Clock::now();
        auto waited = [&] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - waiting_since);
        };
        while (!progress.has_best && !give_up() && waited() < head_start)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (give_up()) return;

        SatParameters cbc = parameters;
        cbc.log_search_progress = false;
        cbc.num_search_workers = static_cast<int>(std::max(1u, threads));
        cbc.stop_requested = give_up;
        if (progress.has_deadline) {
            cbc.max_time_in_seconds =
                std::max(0.0, std::chrono::duration<double>(progress.deadline - Clock::now()).count());
        }
        // The search's best so far: branch and cut looks only for better ones.
        std::optional<int64_t> above;
        if (model.has_objective && progress.has_best) above = progress.best.load();
        // Branch and cut gets its own time to beat the best so far.
        progress.stands_from(Clock::now());
        proof.started_seconds = std::chrono::duration<double>(Clock::now() - progress.start).count();
        if (parameters.log_search_progress)
            qInfo().noquote() << "gecode: branch and cut starts after" << proof.started_seconds << "s";
        proof.result = solve_with_cbc(model, cbc, above);
        proof.ran = true;
        if (proof.result.status == INFEASIBLE && above) {
            // Nothing beats the search's solution.
            progress.bound = *above;
            progress.has_bound = true;
            progress.settled = true;
        } else if (proof.result.status == INFEASIBLE) {
            progress.relaxation_infeasible = true;
            progress.settled = true;
        } else if (proof.result.status == OPTIMAL) {
            // The optimum is the tightest bound there is.
            progress.bound = model.has_objective ? objective_value(model, proof.result.values) : 0;
            progress.has_bound = true;
            progress.settled = true;
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << "Proving beside the search failed:" << e.what();
    }
}

// Ends a dive at the deadline or on a stop request, past `failures` failures
// (0: no such limit), or past `patience` ones once another dive beside it
// has ended (`others_ended`).
class DiveStop : public Search::Stop {
public:
    DiveStop(const Progress& progress, unsigned long failures, unsigned long patience,
             const std::atomic<bool>* others_ended)
        : progress_(progress), failures_(failures), patience_(patience), others_ended_(others_ended) {}
    bool stop(const Search::Statistics& s, const Search::Options&) override {
        if (progress_.past_deadline()) return true;
        if (failures_ > 0 && s.fail > failures_) return true;
        return others_ended_ != nullptr && s.fail > patience_ && others_ended_->load();
    }

private:
    const Progress& progress_;
    unsigned long failures_;
    unsigned long patience_;
    const std::atomic<bool>* others_ended_;
};

// One search engine per asset, each in a thread of its own.
template <template <class> class Engine>
SEBs engines(const EnginePlan& plan, Search::Stop* stop) {
    const unsigned assets = plan.engines;
    SEBs sebs(static_cast<int>(assets));
    for (unsigned a = 0; a < assets; ++a) {
        Search::Options o;
        o.stop = stop;
        o.c_d = plan.copy_distance;
        // A copy made while recomputing saves work on the next step down, but
        // far apart copies are meant to save memory.
        o.a_d = std::max(Search::Config::a_d, plan.copy_distance / 4);
        if (kAssets[a].neighbourhood) {
            o.cutoff = Search::Cutoff::luby(250);
            sebs[static_cast<int>(a)] = rbs<ModelSpace, Engine>(o);
        } else if constexpr (Engine<ModelSpace>::best) {
            sebs[static_cast<int>(a)] = bab<ModelSpace>(o);
        } else {
            sebs[static_cast<int>(a)] = dfs<ModelSpace>(o);
        }
    }
    return sebs;
}

}  // namespace

// Failures between the restarts of a dive led by conflicts, as the
// portfolio's restarting engines take them.
constexpr unsigned long kConflictRestartScale = 250;

namespace {

// Each variable's reward in the objective, with that of the variable a row
// sets to its sum with others (sum(xs) - y == 0, every coefficient of one
// size, no enforcement) lent to each x; such a y is marked `summed`.
struct Rewards {
    std::vector<int64_t> reward;
    std::vector<char> summed;
};

Rewards rewards_of(const ModelData& model) {
    Rewards r;
    std::vector<int64_t> own(model.vars.size(), 0);
    for (const auto& t : model.objective) own[t.var] = t.coeff;
    r.reward = own;
    r.summed.assign(model.vars.size(), 0);
    for (const auto& c : model.constraints) {
        if (c.kind != ConstraintData::Kind::linear || !c.enforcement.empty() || c.lb != 0 || c.ub != 0 ||
            c.terms.size() < 2)
            continue;
        const int64_t size = std::abs(c.terms.front().coeff);
        int negative = 0;
        bool even = true;
        for (const auto& t : c.terms) {
            even = even && model.vars[t.var].is_bool && std::abs(t.coeff) == size;
            negative += t.coeff < 0 ? 1 : 0;
        }
        const int count = static_cast<int>(c.terms.size());
        if (!even || (negative != 1 && negative != count - 1)) continue;
        // The lone term of its sign is the sum; of two, the one on the
        // right of an equality (x == y comes as x - y).
        const bool lone_negative = negative == 1;
        int sum = -1;
        for (const auto& t : c.terms)
            if ((t.coeff < 0) == lone_negative) sum = t.var;
        if (r.summed[sum]) continue;
        r.summed[sum] = 1;
        for (const auto& t : c.terms)
            if (t.var != sum) r.reward[t.var] += own[sum];
    }
    return r;
}

}  // namespace

void ModelSpace::post_reward_branching() {
    const ModelData& model = *model_;
    const Rewards r = rewards_of(model);
    std::vector<int> order(model.vars.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // The sums follow from what they sum.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (r.summed[a] != r.summed[b]) return r.summed[a] < r.summed[b];
        return std::abs(r.reward[a]) > std::abs(r.reward[b]);
    });
    // One brancher per run of one polarity keeps the order given.
    std::vector<int> bools;
    IntVarArgs int_up;
    IntVarArgs int_down;
    for (int v : order) {
        if (model.vars[v].is_bool) {
            bools.push_back(v);
        } else {
            (r.reward[v] > 0 ? int_up : int_down) << ints_[(*slot_)[v]];
        }
    }
    std::size_t i = 0;
    while (i < bools.size()) {
        const bool up = r.reward[bools[i]] >= 0;
        BoolVarArgs run;
        for (; i < bools.size() && (r.reward[bools[i]] >= 0) == up; ++i) run << bools_[(*slot_)[bools[i]]];
        branch(*this, run, BOOL_VAR_NONE(), up ? BOOL_VAL_MAX() : BOOL_VAL_MIN());
    }
    if (int_up.size() > 0) branch(*this, int_up, INT_VAR_NONE(), INT_VAL_MAX());
    if (int_down.size() > 0) branch(*this, int_down, INT_VAR_NONE(), INT_VAL_MIN());
    // Auxiliary integers (folded sums) are fixed once the variables are.
    branch(*this, objective_, INT_VAL_MAX());
}

namespace {

// One dive in `order` on `space`, posted and propagated without a branching,
// which the dive takes over; `progress` was started when the solve began.
SolveResult dive(const ModelData& model, std::unique_ptr<ModelSpace> space, DiveOrder order,
                 unsigned copy_distance, const Progress& progress, Search::Stop& stop) {
    SolveResult result;
    // The conflict history counts what each propagation prunes, in the order
    // the propagators run: without the objective's sum the order, and so the
    // dive and its answer, would differ.
    if (order == DiveOrder::conflicts) {
        space->post_objective(model);
        if (space->status() == SS_FAILED) {
            result.status = INFEASIBLE;
            return result;
        }
    }
    if (order == DiveOrder::rewards) {
        space->post_reward_branching();
    } else {
        // The portfolio's asset 1 chooses by conflict history.
        space->post_branching(order == DiveOrder::conflicts ? 1 : 0, order == DiveOrder::strategies);
    }
    Search::Options o;
    o.stop = &stop;
    o.c_d = copy_distance;
    o.clone = false;
    // A depth-first dive stays below its first decisions whatever the
    // failures teach; starting again from the top lets what they taught
    // choose those too. The failure limit counts over every restart.
    std::unique_ptr<Search::Base<ModelSpace>> engine;
    if (order == DiveOrder::conflicts) {
        o.cutoff = Search::Cutoff::luby(kConflictRestartScale);
        engine = std::make_unique<RBS<ModelSpace, DFS>>(space.release(), o);
    } else {
        engine = std::make_unique<DFS<ModelSpace>>(space.release(), o);
    }
    std::unique_ptr<ModelSpace> found(engine->next());
    if (found) {
        result.values = found->values(model);
        result.first_solution_seconds = std::chrono::duration<double>(Clock::now() - progress.start).count();
        result.best_solution_seconds = result.first_solution_seconds;
        result.status = model.has_objective ? FEASIBLE : OPTIMAL;
    } else {
        result.status = engine->stopped() ? UNKNOWN : INFEASIBLE;
    }
    return result;
}

unsigned dive_copy_distance(const ModelData& model) {
    return plan_engines(estimate_search_size(model), memory_for_solve(), 1, 1).copy_distance;
}

}  // namespace

SolveResult first_solution_with_gecode(const ModelData& model, const SatParameters& parameters,
                                       DiveOrder order, unsigned long max_failures) {
    Progress progress;
    start_progress(progress, parameters);
    auto root = std::make_unique<ModelSpace>(model, false);
    if (root->status() == SS_FAILED) {
        SolveResult result;
        result.status = INFEASIBLE;
        return result;
    }
    DiveStop stop(progress, max_failures, 0, nullptr);
    return dive(model, std::move(root), order, dive_copy_distance(model), progress, stop);
}

std::vector<SolveResult> first_solutions_side_by_side(const ModelData& model, const SatParameters& parameters,
                                                      const std::vector<DiveOrder>& orders,
                                                      unsigned long patience) {
    std::vector<SolveResult> results(orders.size());
    if (orders.empty()) return results;
    Progress progress;
    start_progress(progress, parameters);
    // The model is posted and propagated once, and copied once before the
    // first dive starts, as a single dive copies it: each dive beside it
    // copies that copy in its own thread, the last takes it as it is. A
    // copy takes about half as long as posting the model.
    std::unique_ptr<ModelSpace> root = std::make_unique<ModelSpace>(model, false);
    if (root->status() == SS_FAILED) {
        for (auto& r : results) r.status = INFEASIBLE;
        return results;
    }
    std::unique_ptr<ModelSpace> spare;
    if (orders.size() > 1) spare.reset(static_cast<ModelSpace*>(root->clone()));
    std::mutex copying;
    std::size_t copies_left = orders.size() - 1;
    const unsigned distance = dive_copy_distance(model);

    std::atomic<bool> one_ended{false};
    std::vector<std::exception_ptr> faults(orders.size());
    auto run = [&](std::size_t i) {
        try {
            std::unique_ptr<ModelSpace> space;
            if (i == 0) {
                space = std::move(root);
            } else {
                std::lock_guard lock(copying);
                if (--copies_left == 0) {
                    space = std::move(spare);
                } else {
                    space.reset(static_cast<ModelSpace*>(spare->clone()));
                }
            }
            DiveStop stop(progress, 0, patience, &one_ended);
            results[i] = dive(model, std::move(space), orders[i], distance, progress, stop);
            if (results[i].status != UNKNOWN) one_ended = true;
        } catch (...) {
            faults[i] = std::current_exception();
            one_ended = true;
        }
    };
    std::vector<std::thread> beside;
    for (std::size_t i = 1; i < orders.size(); ++i) beside.emplace_back(run, i);
    run(0);
    for (auto& t : beside) t.join();
    for (const auto& fault : faults)
        if (fault) std::rethrow_exception(fault);
    return results;
}

SearchSize estimate_search_size(const ModelData& model) {
    // Bytes per item of a copy, and of a program, as measured on the
    // timetable and presence models, with room to spare.
    constexpr std::size_t kPerBool = 48;
    constexpr std::size_t kPerInt = 96;
    constexpr std::size_t kPerConstraint = 160;
    constexpr std::size_t kPerTerm = 40;
    constexpr std::size_t kProgramPerEntry = 64;
    constexpr std::size_t kProgramPerLine = 160;
    std::size_t bools = 0;
    for (const auto& v : model.vars) bools += v.is_bool ? 1 : 0;
    const std::size_t ints = model.vars.size() - bools;
    std::size_t entries = model.objective.size();
    for (const auto& c : model.constraints)
        entries += c.terms.size() + c.literals.size() + c.enforcement.size();
    SearchSize size;
    size.space_bytes =
        kPerBool * bools + kPerInt * ints + kPerConstraint * model.constraints.size() + kPerTerm * entries;
    // Propagation decides most variables: the deepest paths measured ran
    // about one decision for every ten or twelve variables.
    size.depth = model.vars.size() / 8 + 1;
    size.program_bytes =
        kProgramPerEntry * entries + kProgramPerLine * (model.vars.size() + model.constraints.size());
    return size;
}

EnginePlan plan_engines(const SearchSize& size, std::size_t memory_bytes, unsigned cores, int workers) {
    const unsigned threads = workers > 0 ? static_cast<unsigned>(workers) : std::max(1u, cores);
    const unsigned most = std::clamp(threads, 1u, kAssetCount);
    const double space = static_cast<double>(size.space_bytes);
    const double memory = static_cast<double>(memory_bytes);
    // The root and the best solution so far; each engine its current space,
    // its best and a copy on its path every `distance` decisions.
    auto search_bytes = [&](unsigned engines, unsigned distance) {
        const double path = static_cast<double>(size.depth) / distance;
        return space * 2 + engines * space * (2 + path);
    };
    auto plan = [&](unsigned engines, unsigned distance) {
        EnginePlan p{engines, distance, 1};
        const double left = memory - search_bytes(engines, distance);
        const double program = std::max(1.0, static_cast<double>(size.program_bytes));
        const unsigned spare = threads > engines ? threads - engines : 1;
        const double fit = std::floor(left / program);
        p.prover_threads =
            std::clamp(static_cast<unsigned>(std::min<double>(spare, std::max(fit, 1.0))), 1u, spare);
        return p;
    };
    // A path keeps at most 64 copies: on the presence model copies every 64
    // decisions searched as many nodes as copies every 8, in a fifth of the
    // memory. Copies further apart first, up to one every 256 decisions past
    // that; then fewer engines; a single engine takes them as far apart as it
    // must.
    unsigned nearest = 8;
    while (nearest < 4096 && size.depth / nearest > 64) nearest *= 2;
    auto fits = [&](unsigned engines, unsigned distance) {
        return search_bytes(engines, distance) + static_cast<double>(size.program_bytes) <= memory;
    };
    for (unsigned engines = most; engines >= 1; --engines) {
        for (unsigned distance = nearest; distance <= std::max(nearest, 256u); distance *= 2) {
            if (fits(engines, distance)) return plan(engines, distance);
        }
    }
    unsigned distance = std::max(nearest, 256u);
    while (distance < 4096 && !fits(1, distance)) distance *= 2;
    return plan(1, distance);
}

std::size_t memory_for_solve() {
    std::size_t available = 0;
    std::ifstream meminfo("/proc/meminfo");
    for (std::string line; std::getline(meminfo, line);) {
        if (line.rfind("MemAvailable:", 0) != 0) continue;
        std::istringstream in(line.substr(13));
        std::size_t kib = 0;
        in >> kib;
        available = kib * 1024;
    }
    if (available == 0) {
        const long pages = sysconf(_SC_AVPHYS_PAGES);
        const long page = sysconf(_SC_PAGESIZE);
        if (pages > 0 && page > 0)
            available = static_cast<std::size_t>(pages) * static_cast<std::size_t>(page);
    }
    // Half of what is free: the program, the system and the user's other work
    // keep the rest.
    std::size_t share = available / 2;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        std::size_t used = 0;
        std::ifstream statm("/proc/self/statm");
        statm >> used;
        used *= static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        // Threads reserve address space well beyond what they touch.
        const std::size_t room = limit.rlim_cur > used ? (limit.rlim_cur - used) / 2 : 0;
        share = std::min(share, room);
    }
    return share;
}

ScopedSearchHeadStart::ScopedSearchHeadStart(std::chrono::milliseconds head_start)
    : previous_(std::exchange(search_head_start, head_start)) {}

ScopedSearchHeadStart::~ScopedSearchHeadStart() { search_head_start = previous_; }

SolveResult solve_with_gecode(const ModelData& model, const SatParameters& parameters) {
    SolveResult result;
    Progress progress;
    start_progress(progress, parameters);
    auto root = std::make_unique<ModelSpace>(model);
    if (root->status() == SS_FAILED) {
        result.status = INFEASIBLE;
        return result;
    }

    // A portfolio of branchings, one search thread each.
    ProgressStop stop(progress);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const EnginePlan plan =
        plan_engines(estimate_search_size(model), memory_for_solve(), cores, parameters.num_search_workers);
    if (parameters.log_search_progress) {
        qInfo().noquote() << "gecode:" << plan.engines << "engines, a copy every" << plan.copy_distance
                          << "decisions," << plan.prover_threads << "threads of branch and cut";
    }
    Search::Options options;
    options.assets = plan.engines;
    options.threads = options.assets;
    options.stop = &stop;

    std::unique_ptr<ModelSpace> best;
    auto offer = [&](ModelSpace* s) {
        // Assets do not share their bounds; keep the best of all.
        if (best && model.has_objective && s->cost().val() <= best->cost().val()) {
            delete s;
            return;
        }
        best.reset(s);
        double now = std::chrono::duration<double>(Clock::now() - progress.start).count();
        if (result.first_solution_seconds < 0) result.first_solution_seconds = now;
        result.best_solution_seconds = now;
        if (model.has_objective) {
            progress.best = best->cost().val();
            progress.next_above_best = next_objective(model, best->cost().val());
            progress.stands_from(Clock::now());
            progress.has_best = true;
            if (progress.proven_optimal()) progress.settled = true;
        }
        if (parameters.log_search_progress) {
            qInfo().noquote() << "gecode: solution" << (model.has_objective ? best->cost().val() : 0)
                              << "after" << now << "s";
        }
    };

    Proof proof;
    std::thread prover(prove_beside_search, std::cref(model), std::cref(parameters), plan.prover_threads,
                       search_head_start, std::ref(progress), std::ref(proof));
    bool stopped = false;
    try {
        if (model.has_objective) {
            SEBs sebs = engines<BAB>(plan, &stop);
            PBS<ModelSpace, BAB> engine(root.get(), sebs, options);
            while (ModelSpace* s = engine.next()) offer(s);
            stopped = engine.stopped();
        } else {
            SEBs sebs = engines<DFS>(plan, &stop);
            PBS<ModelSpace, DFS> engine(root.get(), sebs, options);
            if (ModelSpace* s = engine.next()) offer(s);
            stopped = !best && engine.stopped();
        }
    } catch (...) {
        progress.search_over = true;
        prover.join();
        throw;
    }
    progress.search_over = true;
    prover.join();

    // The prover's solution wins only when it is better, or the search has none.
    const SolveResult& found = proof.result;
    // A model without variables is solved by the empty assignment.
    const bool prover_solved = proof.ran && found.values.size() == model.vars.size() &&
                               (found.status == OPTIMAL || found.status == FEASIBLE) &&
                               satisfies(model, found.values);
    const bool prover_better =
        prover_solved &&
        (!best || (model.has_objective && objective_value(model, found.values) > best->cost().val()));
    const bool proven = progress.proven_optimal() || (prover_solved && found.status == OPTIMAL);
    if (prover_better) {
        result.values = found.values;
        auto shifted = [&](double t) { return t < 0 ? -1.0 : t + proof.started_seconds; };
        const double first = shifted(found.first_solution_seconds);
        if (result.first_solution_seconds < 0 || (first >= 0 && first < result.first_solution_seconds))
            result.first_solution_seconds = first;
        result.best_solution_seconds = shifted(found.best_solution_seconds);
        result.status = proven ? OPTIMAL : FEASIBLE;
    } else if (best) {
        result.values = best->values(model);
        result.status = (!stopped || proven) ? OPTIMAL : FEASIBLE;
    } else if (!stopped || progress.relaxation_infeasible) {
        result.status = INFEASIBLE;
    } else {
        result.status = UNKNOWN;
    }
    return result;
}

}  // namespace tavirel::cp_model
