/*
 * Builds a constraint model that places the weekly lessons of a batch of classes around the
 * classes already accepted, solves it and reads the timetable back. Teacher candidates are chosen
 * first from the accepted patterns and the hours left; each possible lesson then becomes a yes/no
 * variable. The patterns and the hours left are carried from one batch to the next, so batches
 * must be solved one after another, starting from initial_hours. Hours are counted in
 * half-periods: a lesson of a whole period is two. The final check recounts the finished patterns
 * without using the model or the solver.
 */
#include "batch_model.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <tuple>

#include "logic/scheduler/solver/model_data.h"

namespace tavirel::bench {

namespace cp = tavirel::cp_model;

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Tells whether an accepted class outside the batch has this teacher in the period. A lesson in
// one half blocks the whole period, and a day or period missing from a pattern counts as free.
bool busy_in(const Patterns& accepted, const std::set<int>& skip, int teacher, int day, int s) {
    for (const auto& [cid, pattern] : accepted) {
        // Classes of the batch are about to be planned anew, so their old lessons must not block
        // anyone.
        if (skip.count(cid)) continue;
        auto it = pattern.find(day);
        if (it == pattern.end() || s >= static_cast<int>(it->second.size())) continue;
        const Entry& e = it->second[s];
        if (e.t1 == teacher || e.t2 == teacher) return true;
    }
    return false;
}

// Up to three teachers for a class, subject, day and period, best first: a
// group holding the subject with hours left, present and free then, not
// teaching another class at that period.
std::vector<int> candidates(const BenchSchool& school, const Patterns& accepted, const std::set<int>& batch,
                            const HoursLeft& hours, int subject, int day, int s) {
    struct Scored {
        int teacher;
        double score;
    };
    std::vector<Scored> out;
    for (const auto& t : school.teachers) {
        const BenchGroup* g = school.group_for(t.id, subject);
        if (g == nullptr) continue;
        // at() throws for a missing entry, so hours must hold each group of the school, as
        // initial_hours makes it.
        int left = hours.at(t.id).at(g->key);
        if (left <= 0) continue;
        // The day is tested first because free_slots.at throws for a day it doesn't hold.
        if (!t.days.count(day) || !t.free_slots.at(day)[s]) continue;
        if (busy_in(accepted, batch, t.id, day, s)) continue;
        // A main subject usually wins, but many hours left can outweigh it: with more than two
        // days each, a main-subject teacher with 2 hours left scores 10 + 1 + 1 = 12, another with
        // 24 hours left 0 + 1 + 12 = 13.
        double score = (t.main_subjects.count(subject) ? 10 : 0) + (t.days.size() <= 2 ? 2 : 1) + left * 0.5;
        out.push_back({t.id, score});
    }
    // The stable sort keeps teachers of equal score in the school's order, so the same input gives
    // the same candidates.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    std::vector<int> ids;
    // The cap of three holds the model's size down: a pair of subjects sharing a period needs a
    // variable for each pair of teachers, up to nine.
    for (std::size_t i = 0; i < out.size() && i < 3; ++i) ids.push_back(out[i].teacher);
    return ids;
}

// One subject with one teacher for both halves of a period; counts two hours.
struct Full {
    int c, sub, d, s, t;
    cp::BoolVar v;
};
// One subject in one half of a period, worth one hour; first tells which half. The other half may
// stay empty or hold another Half.
struct Half {
    int c, sub, d, s, t;
    bool first;
    cp::BoolVar v;
};
// Two subjects share a period: sub1 with t1 in the first half, sub2 with t2 in the second, one
// hour each.
struct Single {
    int c, sub1, sub2, d, s, t1, t2;
    cp::BoolVar v;
};

}  // namespace

// Each group gets an entry, even one with zero hours, since later lookups use at().
HoursLeft initial_hours(const BenchSchool& school) {
    HoursLeft h;
    for (const auto& t : school.teachers) {
        for (const auto& g : t.groups) h[t.id][g.key] = g.hours;
    }
    return h;
}

// On an answer, replaces the patterns of the batch's classes in accepted and takes their lessons
// off hours. Hours of an earlier solution of these classes are not given back here; a caller that
// solves a class again must do so first.
BatchRun solve_batch(const BenchSchool& school, const std::vector<int>& class_ids, Patterns& accepted,
                     HoursLeft& hours, const BatchOptions& options, const cp::SatParameters& parameters) {
    BatchRun run;
    auto start = Clock::now();
    const int num_slots = school.num_slots;
    const std::set<int> batch(class_ids.begin(), class_ids.end());
    std::map<int, const BenchClass*> classes;
    for (const auto& c : school.classes) classes[c.id] = &c;
    auto hours_of = [&](int sub) { return school.subjects.at(sub).hours; };

    cp::CpModel model;
    std::vector<Full> full;
    std::vector<Half> half;
    std::vector<Single> single;
    // The keys of these three maps are class, day and period.
    std::map<std::tuple<int, int, int>, cp::BoolVar> occupied;
    std::map<std::tuple<int, int, int>, std::vector<cp::BoolVar>> first_half;
    std::map<std::tuple<int, int, int>, std::vector<cp::BoolVar>> second_half;

    for (int c : class_ids) {
        const auto& subjects = classes.at(c)->subject_ids;
        for (int d : school.days) {
            for (int s = 0; s < num_slots; ++s) {
                std::map<int, std::vector<int>> cand;
                for (int sub : subjects) cand[sub] = candidates(school, accepted, batch, hours, sub, d, s);
                auto key = std::make_tuple(c, d, s);
                occupied[key] = model.NewBoolVar("occupied");
                for (int sub : subjects) {
                    for (int t : cand[sub]) {
                        full.push_back({c, sub, d, s, t, model.NewBoolVar("full")});
                        first_half[key].push_back(full.back().v);
                        second_half[key].push_back(full.back().v);
                    }
                    // A subject with an even number of hours is taught in whole periods alone, so
                    // it gets no half-period variables.
                    if (hours_of(sub) % 2 == 0) continue;
                    for (bool first : {true, false}) {
                        for (int t : cand[sub]) {
                            half.push_back({c, sub, d, s, t, first, model.NewBoolVar("half")});
                            (first ? first_half : second_half)[key].push_back(half.back().v);
                        }
                    }
                    for (int sub2 : subjects) {
                        // Takes each pair of subjects once, with the lower id in the first half.
                        // The opposite order is still possible through two Half variables.
                        if (sub2 <= sub || hours_of(sub2) % 2 == 0) continue;
                        for (int t1 : cand[sub]) {
                            for (int t2 : cand[sub2]) {
                                // t1 and t2 may be the same teacher, who then gives both halves.
                                single.push_back({c, sub, sub2, d, s, t1, t2, model.NewBoolVar("single")});
                                first_half[key].push_back(single.back().v);
                                second_half[key].push_back(single.back().v);
                            }
                        }
                    }
                }
            }
        }
    }

    // Each half holds at most one lesson; a period is occupied when its first
    // half is, and a period without any candidate stays unoccupied.
    for (const auto& [key, occ] : occupied) {
        const auto& first = first_half[key];
        const auto& second = second_half[key];
        if (first.empty()) {
            // For any period but the last this contradicts the occ == 1 set further down, so a
            // period that no teacher can fill leaves the model without a solution.
            model.Add(occ == 0);
        } else {
            model.Add(cp::sum(first) <= 1);
            model.Add(cp::sum(first) == occ);
        }
        if (!second.empty()) model.Add(cp::sum(second) <= 1);
    }

    // Weekly hours, and one half-period lesson for an odd number of hours.
    std::map<std::pair<int, int>, cp::LinearExpr> weekly;
    std::map<std::pair<int, int>, cp::LinearExpr> halves;
    for (const auto& v : full) weekly[{v.c, v.sub}] += 2 * v.v;
    for (const auto& v : single) {
        for (int sub : {v.sub1, v.sub2}) {
            weekly[{v.c, sub}] += v.v;
            halves[{v.c, sub}] += v.v;
        }
    }
    for (const auto& v : half) {
        weekly[{v.c, v.sub}] += v.v;
        halves[{v.c, v.sub}] += v.v;
    }
    for (const auto& [key, expr] : weekly) {
        model.Add(expr == hours_of(key.second));
        // With 3 hours the sum 2 * full + half = 3 would also allow three half lessons; the limit
        // of one leaves a whole period and a half. With 4 hours there are two whole periods.
        if (hours_of(key.second) % 2 == 1) {
            model.Add(halves[key] <= 1);
        } else {
            model.Add(halves[key] == 0);
        }
    }

    // A teacher gives at most one lesson in each half of a period.
    std::map<std::tuple<int, int, int>, std::vector<cp::BoolVar>> teacher_first;
    std::map<std::tuple<int, int, int>, std::vector<cp::BoolVar>> teacher_second;
    for (const auto& v : full) {
        // A whole period takes the teacher in both halves. Half lessons take one, so within a
        // batch a teacher may change class in the middle of a period.
        teacher_first[{v.t, v.d, v.s}].push_back(v.v);
        teacher_second[{v.t, v.d, v.s}].push_back(v.v);
    }
    for (const auto& v : single) {
        teacher_first[{v.t1, v.d, v.s}].push_back(v.v);
        teacher_second[{v.t2, v.d, v.s}].push_back(v.v);
    }
    for (const auto& v : half) (v.first ? teacher_first : teacher_second)[{v.t, v.d, v.s}].push_back(v.v);
    for (auto* lists : {&teacher_first, &teacher_second}) {
        for (const auto& [key, vars] : *lists) model.Add(cp::sum(vars) <= 1);
    }

    // Hour budgets of the teachers' groups.
    std::map<std::pair<int, std::string>, cp::LinearExpr> budget;
    // Subjects that fall in the same group of a teacher draw on one common budget.
    auto charge = [&](int t, int sub, const cp::LinearExpr& e) {
        if (const BenchGroup* g = school.group_for(t, sub)) budget[{t, g->key}] += e;
    };
    for (const auto& v : full) charge(v.t, v.sub, 2 * v.v);
    for (const auto& v : single) {
        charge(v.t1, v.sub1, v.v);
        charge(v.t2, v.sub2, v.v);
    }
    for (const auto& v : half) charge(v.t, v.sub, v.v);
    // The candidates were tested just for having some hours left; the real limit is set here. A
    // teacher with 1 hour left may have a whole-period variable, but 2 * v <= 1 holds it at 0.
    for (const auto& [key, expr] : budget) model.Add(expr <= hours.at(key.first).at(key.second));

    // Per-day cap of a subject in a class, in half-periods.
    if (options.avoid_subject_repeat_per_day) {
        // With a cap of 2 a class has a subject for at most one whole period a day, or two halves.
        std::map<std::tuple<int, int, int>, cp::LinearExpr> per_day;
        for (const auto& v : full) per_day[{v.c, v.d, v.sub}] += 2 * v.v;
        for (const auto& v : single) {
            per_day[{v.c, v.d, v.sub1}] += v.v;
            per_day[{v.c, v.d, v.sub2}] += v.v;
        }
        for (const auto& v : half) per_day[{v.c, v.d, v.sub}] += v.v;
        for (const auto& [key, expr] : per_day) model.Add(expr <= options.max_subject_slots_per_day);
    }

    // Every period but the last is occupied; the occupied periods hold the
    // week's hours, one of them half used when the total is odd.
    for (int c : class_ids) {
        int total = 0;
        for (int sub : classes.at(c)->subject_ids) total += hours_of(sub);
        cp::LinearExpr occupied_total;
        for (int d : school.days) {
            for (int s = 0; s < num_slots; ++s) {
                const auto& occ = occupied.at({c, d, s});
                // Together with the sum below this bounds the hours of a class: with 5 days of 4
                // periods, 15 periods are fixed and 20 are the most, so the total must lie between
                // 29 and 40.
                if (s != num_slots - 1) model.Add(occ == 1);
                occupied_total += occ;
            }
        }
        // A total of 29 hours gives 2 * 15 = 30: fifteen periods, one of them half used.
        model.Add(2 * occupied_total == total + total % 2);
    }

    // One teacher per subject and class.
    if (options.enforce_same_teacher_for_subject) {
        // One variable per class, subject and teacher, made when the first lesson of that teacher
        // turns up. Exactly one of them is 1, and v <= 0 rules out the lessons of the other
        // teachers.
        std::map<std::pair<int, int>, std::map<int, cp::BoolVar>> selection;
        auto link = [&](int c, int sub, int t, const cp::BoolVar& v) {
            auto& sel = selection[{c, sub}];
            auto it = sel.find(t);
            if (it == sel.end()) it = sel.emplace(t, model.NewBoolVar("teacher_sel")).first;
            model.Add(v <= it->second);
        };
        for (const auto& v : full) link(v.c, v.sub, v.t, v.v);
        for (const auto& v : single) {
            link(v.c, v.sub1, v.t1, v.v);
            link(v.c, v.sub2, v.t2, v.v);
        }
        for (const auto& v : half) link(v.c, v.sub, v.t, v.v);
        for (const auto& [key, sel] : selection) {
            std::vector<cp::BoolVar> vars;
            for (const auto& [t, v] : sel) vars.push_back(v);
            model.Add(cp::sum(vars) == 1);
        }
    }

    // Objective: early and middle periods occupied, main subjects taught.
    cp::LinearExpr objective;
    for (const auto& [key, occ] : occupied) {
        int s = std::get<2>(key);
        // With 4 periods the weights are 100, 200, 200 and 0. As all periods but the last are
        // fixed as occupied, this part is the same for each solution, 2500 for a class over 5
        // days; the main-subject terms below make the difference.
        int weight = (s > 0 && s < num_slots - 1) ? 200 : (s == 0 ? 100 : 0);
        objective += weight * occ;
    }
    auto main = [&](int t, int sub) { return school.teacher(t)->main_subjects.count(sub) > 0; };
    for (const auto& v : full) {
        if (main(v.t, v.sub)) objective += 20 * v.v;
    }
    for (const auto& v : single) {
        if (main(v.t1, v.sub1)) objective += 10 * v.v;
        if (main(v.t2, v.sub2)) objective += 10 * v.v;
    }
    // Two main-subject halves sharing a period bring 20 as a Single but 10 as two Half variables,
    // so the solver leans to the Single where both are possible.
    for (const auto& v : half) {
        if (main(v.t, v.sub)) objective += 5 * v.v;
    }
    model.Maximize(objective);

    run.variables = model.data().vars.size();
    run.constraints = model.data().constraints.size();
    // Taken before the solver starts, so it covers the choice of candidates as well as the model.
    run.build_seconds = since(start);

    cp::CpSolver solver;
    solver.parameters = parameters;
    run.status = solver.Solve(model);
    run.solve_seconds = solver.WallTime();
    run.first_solution_seconds = solver.TimeToFirstSolution();
    // Without an answer accepted and hours stay as they were, and the caller learns of it from the
    // status.
    if (run.status != cp::OPTIMAL && run.status != cp::FEASIBLE) return run;
    run.objective = solver.ObjectiveValue();

    // Read the lessons back; two half lessons of one period land in one entry.
    for (int c : class_ids) {
        // Old lessons are cleared and each day gets a full row of empty entries, so the loops
        // below can write by index.
        Pattern& p = accepted[c];
        p.clear();
        for (int d : school.days) p[d].assign(num_slots, Entry{});
    }
    auto use = [&](int t, int sub, int h) {
        if (const BenchGroup* g = school.group_for(t, sub)) {
            int& left = hours[t][g->key];
            // The budget constraints already keep the hours from going below zero; the floor just
            // secures it.
            left = std::max(0, left - h);
        }
    };
    for (const auto& v : full) {
        if (!solver.BooleanValue(v.v)) continue;
        accepted[v.c][v.d][v.s] = {v.sub, v.t, v.sub, v.t};
        use(v.t, v.sub, 2);
    }
    for (const auto& v : single) {
        if (!solver.BooleanValue(v.v)) continue;
        accepted[v.c][v.d][v.s] = {v.sub1, v.t1, v.sub2, v.t2};
        use(v.t1, v.sub1, 1);
        use(v.t2, v.sub2, 1);
    }
    for (const auto& v : half) {
        if (!solver.BooleanValue(v.v)) continue;
        // Changes one half of the entry and leaves the other, so that a second Half of the same
        // period isn't lost.
        Entry& e = accepted[v.c][v.d][v.s];
        if (v.first) {
            e.sub1 = v.sub;
            e.t1 = v.t;
        } else {
            e.sub2 = v.sub;
            e.t2 = v.t;
        }
        use(v.t, v.sub, 1);
    }
    return run;
}

// Returns one line of text for each broken rule, and an empty list when none is found. It looks at
// all the classes together, so it also finds clashes between classes of different batches.
std::vector<std::string> check_timetable(const BenchSchool& school, const Patterns& patterns) {
    std::vector<std::string> faults;
    std::map<std::tuple<int, int, int, int>, int> teacher_half;  // (teacher, day, period, half) -> class
    std::map<std::pair<int, std::string>, int> used;
    for (const auto& [cid, pattern] : patterns) {
        const BenchClass* cls = nullptr;
        for (const auto& c : school.classes) {
            if (c.id == cid) cls = &c;
        }
        std::string where = "class " + std::to_string(cid);
        if (cls == nullptr) {
            faults.push_back(where + ": unknown class");
            // Without the class there are no subject hours to compare with; its lessons are left
            // out of the teacher counts too.
            continue;
        }
        std::map<int, int> halves;
        for (const auto& [d, entries] : pattern) {
            for (int s = 0; s < static_cast<int>(entries.size()); ++s) {
                const Entry& e = entries[s];
                if (s < school.num_slots - 1 && e.sub1 == 0) {
                    faults.push_back(where + ": first half of a non-last period empty");
                }
                for (int h = 0; h < 2; ++h) {
                    int sub = h == 0 ? e.sub1 : e.sub2;
                    int t = h == 0 ? e.t1 : e.t2;
                    if (sub == 0) continue;
                    // Counted before the teacher is checked, so a lesson with a wrong teacher is
                    // reported once and not also as a missing hour.
                    ++halves[sub];
                    const BenchTeacher* teacher = school.teacher(t);
                    if (teacher == nullptr || school.group_for(t, sub) == nullptr) {
                        faults.push_back(where + ": teacher without the subject");
                        // The checks below need the teacher and the group, and one of them is
                        // missing here.
                        continue;
                    }
                    if (!teacher->days.count(d) || !teacher->free_slots.at(d)[s]) {
                        faults.push_back(where + ": teacher " + std::to_string(t) + " absent");
                    }
                    // insert leaves an existing entry alone and reports it through fresh. A class
                    // visits each half once, so an entry already there belongs to another class.
                    auto [it, fresh] = teacher_half.insert({{t, d, s, h}, cid});
                    if (!fresh)
                        faults.push_back(where + ": teacher " + std::to_string(t) + " in two classes");
                    ++used[{t, school.group_for(t, sub)->key}];
                }
            }
        }
        for (int sub : cls->subject_ids) {
            // A subject that was never taught reads as 0 from the map and is reported.
            if (halves[sub] != school.subjects.at(sub).hours) {
                faults.push_back(where + ": subject " + std::to_string(sub) + " has " +
                                 std::to_string(halves[sub]) + " of " +
                                 std::to_string(school.subjects.at(sub).hours) + " hours");
            }
        }
    }
    // Starts again from the school's full budgets, so the result doesn't depend on the hours that
    // solve_batch has been taking off.
    HoursLeft budget = initial_hours(school);
    for (const auto& [key, n] : used) {
        if (n > budget[key.first][key.second]) {
            faults.push_back("teacher " + std::to_string(key.first) + ": over budget");
        }
    }
    return faults;
}

}  // namespace tavirel::bench
