#pragma once

// The lesson variables and the constraints that the smart generator's batch
// model and the pattern finder's class model build alike. Each model derives
// from LessonModel with its own service and adds what is its own (mode,
// checks, objective, solve, logging). Only the generators' .cpp files include
// this header.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "logic/scheduler/common/solver_pattern.h"
#include "logic/scheduler/common/teacher_selector_v2.h"
#include "logic/scheduler/solver/cp_model.h"
#include "models/classroom.h"
#include "models/subject.h"
#include "models/support/id_list.h"
#include "models/teacher.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::scheduler::lesson_model {

namespace cp = cp_model;

inline std::string num(long long n) { return std::to_string(n); }

inline std::string error_text(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}

inline double wall_seconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Every (class, subject, day, period) of the classes with its candidate
// teachers, stable-sorted by `better` and cut to `cut`. A failed look-up
// leaves its key empty and is passed to `failed(class, subject, day, period,
// error text)` while it is being handled. After each key
// `progress(share of 70, classroom, keys done, all keys)`.
template <class Better, class Failed, class Progress>
CandidateLists candidate_lists(TeacherSelectorV2& selector, ScheduleViewModel& schedule_vm,
                               const std::vector<Classroom>& classrooms, const std::vector<int>& day_ids,
                               int num_slots, bool force_assign, Better&& better, std::size_t cut,
                               Failed&& failed, Progress&& progress) {
    long long total_items = 0;
    for (const auto& c : classrooms)
        total_items +=
            static_cast<long long>(schedule_vm.get_classroom_subjects_by_id(c.id.value_or(0)).size()) *
            static_cast<long long>(day_ids.size()) * num_slots;
    long long processed_items = 0;
    CandidateLists cache;
    for (const auto& classroom : classrooms) {
        const int c_id = classroom.id.value_or(0);
        for (const auto& subject : schedule_vm.get_classroom_subjects_by_id(c_id)) {
            const int sub_id = subject.id.value_or(0);
            for (int d : day_ids) {
                for (int row = 1; row <= num_slots; ++row) {
                    const CandidateKey key{c_id, sub_id, d, row};
                    try {
                        auto teachers =
                            selector.get_available_teachers(subject, d, row, classroom, force_assign);
                        std::stable_sort(teachers.begin(), teachers.end(), better);
                        if (teachers.size() > cut) teachers.resize(cut);
                        cache[key] = std::move(teachers);
                    } catch (...) {
                        failed(c_id, sub_id, d, row, error_text(std::current_exception()));
                        cache[key] = {};
                    }
                    ++processed_items;
                    progress(static_cast<double>(processed_items) / static_cast<double>(total_items) * 70,
                             classroom, processed_items, total_items);
                }
            }
        }
    }
    return cache;
}

// A whole period of one subject with one teacher.
struct FullKey {
    int c, sub, d, s, t;
};
// One half of a period (first or second) of one subject.
struct HalfKey {
    int c, sub, d, s, t;
    bool first;
};
// A period split between two subjects with odd hours, sub1 < sub2.
struct SingleKey {
    int c, sub1, sub2, d, s, t1, t2;
};
template <class K>
struct Var {
    K key;
    cp::BoolVar var;
};

using Cds = std::tuple<int, int, int>;    // class, day, period index
using CSub = std::pair<int, int>;         // class, subject
using CSubD = std::tuple<int, int, int>;  // class, subject, day
using Tds = std::tuple<int, int, int>;    // teacher, day, period index
using Ctsub = std::tuple<int, int, int>;  // class, subject, teacher

// Service: the generator's service (teacher_selector, teacher_vm,
// schedule_vm, day_ids, num_slots, valid_patterns and
// _build_global_available_teachers_cache), read when each stage runs.
template <class Service>
class LessonModel {
protected:
    LessonModel(Service& service, const std::vector<Classroom>& classrooms, bool force_assign)
        : sv_(service), classrooms_(classrooms), force_assign_(force_assign) {}

    const std::vector<CandidateEntry>& candidates(int c, int sub, int d, int s) const {
        static const std::vector<CandidateEntry> none;
        auto it = available_teachers_cache_.find({c, sub, d, s + 1});
        return it == available_teachers_cache_.end() ? none : it->second;
    }
    const Teacher* teacher_of(int c, int sub, int d, int s, int t) const {
        for (const auto& entry : candidates(c, sub, d, s))
            if (entry.teacher.id == t) return &entry.teacher;
        return nullptr;
    }
    std::optional<std::string> group_of(int teacher_id, int subject_id) {
        const std::pair<int, int> key{teacher_id, subject_id};
        auto it = groups_.find(key);
        if (it == groups_.end())
            it = groups_.emplace(key, sv_.teacher_selector->_find_group_for_subject(teacher_id, subject_id))
                     .first;
        return it->second;
    }
    std::string subject_name(const std::map<int, Subject>& subjects, int id) const {
        auto it = subjects.find(id);
        return it == subjects.end() ? "Subject_" + num(id) : it->second.name.value_or("");
    }
    // The teacher's last name, or the id when the teacher is not stored.
    std::string teacher_name(int id) {
        auto it = teacher_names_.find(id);
        if (it == teacher_names_.end()) {
            const auto t = sv_.teacher_vm->get_teacher(id);
            it = teacher_names_.emplace(id, t ? t->last_name.value_or("") : num(id)).first;
        }
        return it->second;
    }
    int class_hours(int c) const {
        int h = 0;
        for (const auto& s : subjects_per_class_.at(c)) h += s.hours.value_or(0);
        return h;
    }

    // The periods of the model's classes in a week.
    long long period_count() const {
        return static_cast<long long>(classroom_ids_.size()) * static_cast<long long>(sv_.day_ids.size()) *
               sv_.num_slots;
    }
    // An empty week (every period of every working day) for each class.
    Patterns empty_weeks() const {
        Patterns weeks;
        for (int c : classroom_ids_) {
            Pattern pattern;
            for (int d : sv_.day_ids)
                pattern[d] = std::vector<PeriodSlot>(static_cast<std::size_t>(sv_.num_slots));
            weeks.insert_or_assign(c, std::move(pattern));
        }
        return weeks;
    }

    // The classes, their subjects and the candidate teachers of every period;
    // those of `known` are taken from it as they stand.
    void load_classes(const CandidateLists* known = nullptr) {
        std::set<int> listed;
        if (known != nullptr)
            for (const auto& [key, entries] : *known) listed.insert(std::get<0>(key));
        std::vector<Classroom> unknown;
        for (const auto& c : classrooms_) {
            const int id = c.id.value_or(0);
            classroom_ids_.push_back(id);
            subjects_per_class_[id] = sv_.schedule_vm->get_classroom_subjects_by_id(id);
            if (!listed.count(id)) unknown.push_back(c);
        }
        available_teachers_cache_ = sv_._build_global_available_teachers_cache(unknown, force_assign_);
        if (known == nullptr) return;
        for (const auto& [key, entries] : *known) {
            if (std::find(classroom_ids_.begin(), classroom_ids_.end(), std::get<0>(key)) !=
                classroom_ids_.end())
                available_teachers_cache_.emplace(key, entries);
        }
    }

    // An occupied flag per period, and per candidate a whole lesson, and for
    // subjects with odd hours a half lesson in either half and a split period
    // with each other such subject.
    void add_variables() {
        const char* const truth[] = {"False", "True"};
        for (int c : classroom_ids_) {
            const auto& subjects = subjects_per_class_.at(c);
            for (int d : sv_.day_ids) {
                for (int s = 0; s < sv_.num_slots; ++s) {
                    const Cds at{c, d, s};
                    slot_occupied_[at] =
                        model_.NewBoolVar("occupied_c" + num(c) + "_d" + num(d) + "_s" + num(s));
                    for (const auto& subject : subjects) {
                        const int sub = subject.id.value_or(0);
                        const auto& teachers = candidates(c, sub, d, s);
                        for (const auto& entry : teachers) {
                            const int t = entry.teacher.id.value_or(0);
                            full_at_[at].push_back(assign_full_.size());
                            full_of_[{c, sub}].push_back(assign_full_.size());
                            assign_full_.push_back(
                                {{c, sub, d, s, t},
                                 model_.NewBoolVar("full_c" + num(c) + "_sub" + num(sub) + "_d" + num(d) +
                                                   "_s" + num(s) + "_t" + num(t))});
                        }
                        if (subject.hours.value_or(0) % 2 == 0) continue;
                        for (bool first : {true, false}) {
                            for (const auto& entry : teachers) {
                                const int t = entry.teacher.id.value_or(0);
                                half_at_[at].push_back(assign_half_.size());
                                half_of_[{c, sub}].push_back(assign_half_.size());
                                assign_half_.push_back(
                                    {{c, sub, d, s, t, first},
                                     model_.NewBoolVar("half_c" + num(c) + "_sub" + num(sub) + "_d" + num(d) +
                                                       "_s" + num(s) + "_t" + num(t) + "_first" +
                                                       truth[first])});
                            }
                        }
                        for (const auto& subject2 : subjects) {
                            const int sub2 = subject2.id.value_or(0);
                            if (sub2 <= sub || subject2.hours.value_or(0) % 2 == 0) continue;
                            const auto& teachers2 = candidates(c, sub2, d, s);
                            for (const auto& e1 : teachers) {
                                const int t1 = e1.teacher.id.value_or(0);
                                for (const auto& e2 : teachers2) {
                                    const int t2 = e2.teacher.id.value_or(0);
                                    single_at_[at].push_back(assign_single_.size());
                                    single1_of_[{c, sub}].push_back(assign_single_.size());
                                    single2_of_[{c, sub2}].push_back(assign_single_.size());
                                    assign_single_.push_back(
                                        {{c, sub, sub2, d, s, t1, t2},
                                         model_.NewBoolVar("single_c" + num(c) + "_sub1" + num(sub) +
                                                           "_sub2" + num(sub2) + "_d" + num(d) + "_s" +
                                                           num(s) + "_t1" + num(t1) + "_t2" + num(t2))});
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // At most one lesson in each half of a period; the first half's lesson
    // is the period's occupied flag. With `no_first_half_frees`, a period
    // where no lesson can stand in the first half is held unoccupied.
    void add_occupancy(bool no_first_half_frees) {
        for (const auto& [at, occupied] : slot_occupied_) {
            std::vector<cp::BoolVar> first;
            std::vector<cp::BoolVar> second;
            if (auto it = full_at_.find(at); it != full_at_.end())
                for (std::size_t i : it->second) {
                    first.push_back(assign_full_[i].var);
                    second.push_back(assign_full_[i].var);
                }
            if (auto it = single_at_.find(at); it != single_at_.end())
                for (std::size_t i : it->second) {
                    first.push_back(assign_single_[i].var);
                    second.push_back(assign_single_[i].var);
                }
            if (auto it = half_at_.find(at); it != half_at_.end())
                for (std::size_t i : it->second)
                    (assign_half_[i].key.first ? first : second).push_back(assign_half_[i].var);
            if (!first.empty()) {
                model_.Add(cp::sum(first) <= 1);
                model_.Add(cp::sum(first) == occupied);
            } else if (no_first_half_frees) {
                model_.Add(cp::LinearExpr(occupied) == 0);
            }
            if (!second.empty()) model_.Add(cp::sum(second) <= 1);
        }
    }

    // Each subject gets exactly its hours in halves, with at most one half
    // lesson (none for even hours). A subject without any lesson variable is
    // passed to `without_lessons`; false from it stops here with false.
    bool add_subject_hours(const std::function<bool(int c, const Subject& subject)>& without_lessons) {
        for (int c : classroom_ids_) {
            for (const auto& subject : subjects_per_class_.at(c)) {
                const int sub = subject.id.value_or(0);
                const int hours = subject.hours.value_or(0);
                cp::LinearExpr total;
                cp::LinearExpr halves;
                bool any = false;
                auto add = [&](const std::map<CSub, std::vector<std::size_t>>& index, const auto& family,
                               int weight) {
                    auto it = index.find({c, sub});
                    if (it == index.end()) return;
                    for (std::size_t i : it->second) {
                        any = true;
                        total += weight * cp::LinearExpr(family[i].var);
                        if (weight == 1) halves += family[i].var;
                    }
                };
                add(full_of_, assign_full_, 2);
                add(single1_of_, assign_single_, 1);
                add(single2_of_, assign_single_, 1);
                add(half_of_, assign_half_, 1);
                if (!any) {
                    if (!without_lessons(c, subject)) return false;
                    continue;
                }
                model_.Add(total == hours);
                if (hours % 2 != 0) {
                    model_.Add(halves <= 1);
                } else {
                    model_.Add(halves == 0);
                }
            }
        }
        return true;
    }

    // A teacher stands in at most one class in each half of a period,
    // counting the halves that classes solved earlier in the run (not those
    // of this model) already give the teachers of this model.
    void add_teacher_clashes() {
        std::map<Tds, std::vector<cp::BoolVar>> first;
        std::map<Tds, std::vector<cp::BoolVar>> second;
        std::set<int> all_teacher_ids;
        for (const auto& v : assign_full_) {
            all_teacher_ids.insert(v.key.t);
            first[{v.key.t, v.key.d, v.key.s}].push_back(v.var);
            second[{v.key.t, v.key.d, v.key.s}].push_back(v.var);
        }
        for (const auto& v : assign_single_) {
            all_teacher_ids.insert(v.key.t1);
            all_teacher_ids.insert(v.key.t2);
            first[{v.key.t1, v.key.d, v.key.s}].push_back(v.var);
            second[{v.key.t2, v.key.d, v.key.s}].push_back(v.var);
        }
        for (const auto& v : assign_half_) {
            all_teacher_ids.insert(v.key.t);
            (v.key.first ? first : second)[{v.key.t, v.key.d, v.key.s}].push_back(v.var);
        }
        const std::set<int> own(classroom_ids_.begin(), classroom_ids_.end());
        for (const auto& [prev_c, pattern] : *sv_.valid_patterns) {
            if (own.count(prev_c)) continue;
            for (int d : sv_.day_ids) {
                auto day = pattern.find(d);
                if (day == pattern.end()) continue;
                for (int s = 0; s < sv_.num_slots && s < static_cast<int>(day->second.size()); ++s) {
                    const auto& entry = day->second[static_cast<std::size_t>(s)];
                    if (!entry) continue;
                    auto fix = [&](const std::optional<int>& t, int half,
                                   std::map<Tds, std::vector<cp::BoolVar>>& lists) {
                        if (!t || !all_teacher_ids.count(*t)) return;
                        auto prev = model_.NewBoolVar("prev_c" + num(prev_c) + "_d" + num(d) + "_s" + num(s) +
                                                      "_t" + num(*t) + "_" + num(half));
                        model_.Add(cp::LinearExpr(prev) == 1);
                        lists[{*t, d, s}].push_back(prev);
                    };
                    fix(entry->t_id_1, 1, first);
                    fix(entry->t_id_2, 2, second);
                }
            }
        }
        for (const auto& [key, vars] : first) model_.Add(cp::sum(vars) <= 1);
        for (const auto& [key, vars] : second) model_.Add(cp::sum(vars) <= 1);
    }

    // A teacher's lessons in each of its groups stay within the hours left
    // in that group; `added` hears of each bound (teacher, group, hours).
    void add_group_budgets(const std::function<void(int t, const std::string& group, int max_hours)>& added) {
        const HoursCache teacher_hours = sv_.teacher_selector->teacher_hours_cache;
        // Lessons per teacher, in half-periods: (variable, weight, subject).
        struct Use {
            cp::BoolVar var;
            int weight;
            int subject;
        };
        std::map<int, std::vector<Use>> uses;
        for (const auto& v : assign_full_) uses[v.key.t].push_back({v.var, 2, v.key.sub});
        for (const auto& v : assign_single_) {
            uses[v.key.t1].push_back({v.var, 1, v.key.sub1});
            uses[v.key.t2].push_back({v.var, 1, v.key.sub2});
        }
        for (const auto& v : assign_half_) uses[v.key.t].push_back({v.var, 1, v.key.sub});
        for (const auto& [t, groups] : teacher_hours) {
            auto it = uses.find(t);
            if (it == uses.end()) continue;
            for (const auto& [g, max_hours] : groups) {
                cp::LinearExpr load;
                bool any = false;
                for (const auto& use : it->second) {
                    if (group_of(t, use.subject) != g) continue;
                    load += use.weight * cp::LinearExpr(use.var);
                    any = true;
                }
                if (!any) continue;
                model_.Add(load <= max_hours);
                if (added) added(t, g, max_hours);
            }
        }
    }

    // Per class with half lessons, its subjects with odd hours (those that
    // have half lessons).
    std::map<int, int> odd_subjects_per_class() const {
        std::set<CSub> odd;
        for (const auto& v : assign_half_) odd.insert({v.key.c, v.key.sub});
        std::map<int, int> count;
        for (const auto& [c, sub] : odd) ++count[c];
        return count;
    }

    // A subject with odd hours gives one of them as a half lesson or in a
    // split period, and a split period serves two such subjects: so a class
    // has as many half lessons as it has such subjects, give or take an even
    // number. Written out, this lets branch and cut see at once that an
    // objective only an odd number of half lessons could reach is out of
    // reach; without it a proof that the best lies one half lesson below the
    // relaxation's bound could take a minute.
    void add_half_parity() {
        std::map<int, cp::LinearExpr> halves;
        for (const auto& v : assign_half_) halves[v.key.c] += v.var;
        for (const auto& [c, odd] : odd_subjects_per_class()) {
            const cp::IntVar pairs = model_.NewIntVar(0, odd / 2, "paired_halves_c" + num(c));
            model_.Add(halves.at(c) == 2 * cp::LinearExpr(pairs) + odd % 2);
        }
    }

    // Where every half lesson earns `half` and everything else in
    // `objective` earns a multiple of twice that, the half lessons' parity
    // (add_half_parity) makes the objective move in steps of 2 * `half`.
    // Written out as `objective` = 2 * `half` * steps + a fixed rest, branch
    // and cut sees it too, and does not branch for a minute to rule out a
    // value between two of those steps.
    void add_objective_steps(const cp::LinearExpr& objective, int64_t half) {
        if (half <= 0 || assign_half_.empty()) return;
        const int64_t step = 2 * half;
        std::map<int, int64_t> coeff;
        for (const auto& t : objective.terms()) coeff[t.var] += t.coeff;
        std::set<int> halves;
        for (const auto& v : assign_half_) halves.insert(v.var.index());
        int64_t least = objective.constant();
        int64_t most = objective.constant();
        for (const auto& [var, c] : coeff) {
            if (((c % step) + step) % step != (halves.count(var) ? half : 0)) return;
            (c < 0 ? least : most) += c;
        }
        for (int var : halves)
            if (!coeff.count(var)) return;
        // A class with an odd number of odd-hour subjects has an odd number
        // of half lessons.
        int64_t odd_classes = 0;
        for (const auto& [c, odd] : odd_subjects_per_class()) odd_classes += odd % 2;
        const int64_t rest = (((half * (odd_classes % 2) + objective.constant()) % step) + step) % step;
        auto steps_to = [&](int64_t value) { return (value - rest) / step; };
        const cp::IntVar steps = model_.NewIntVar(steps_to(least) - 1, steps_to(most) + 1, "objective_steps");
        model_.Add(objective == step * cp::LinearExpr(steps) + rest);
    }

    // At most `cap` halves of one subject on one day of a class.
    void add_day_caps(int cap) {
        std::map<CSubD, cp::LinearExpr> per_day;
        for (const auto& v : assign_full_)
            per_day[{v.key.c, v.key.sub, v.key.d}] += 2 * cp::LinearExpr(v.var);
        for (const auto& v : assign_single_) {
            per_day[{v.key.c, v.key.sub1, v.key.d}] += v.var;
            per_day[{v.key.c, v.key.sub2, v.key.d}] += v.var;
        }
        for (const auto& v : assign_half_) per_day[{v.key.c, v.key.sub, v.key.d}] += v.var;
        for (const auto& [key, load] : per_day) model_.Add(load <= cap);
    }

    // All lessons of a subject in a class go to one of its candidate
    // teachers: exactly one is chosen with `exactly_one`, else at most one.
    // A subject without any candidate is passed to `no_teacher`.
    void add_same_teacher(bool exactly_one, const std::function<void(int c, int sub)>& no_teacher) {
        for (int c : classroom_ids_) {
            for (const auto& subject : subjects_per_class_.at(c)) {
                const int sub = subject.id.value_or(0);
                // (variable, its teacher) of every lesson of the subject.
                std::vector<std::pair<cp::BoolVar, int>> lessons;
                auto gather = [&](const std::map<CSub, std::vector<std::size_t>>& index, const auto& family,
                                  auto&& teacher) {
                    auto it = index.find({c, sub});
                    if (it == index.end()) return;
                    for (std::size_t i : it->second)
                        lessons.emplace_back(family[i].var, teacher(family[i].key));
                };
                gather(full_of_, assign_full_, [](const FullKey& k) { return k.t; });
                gather(single1_of_, assign_single_, [](const SingleKey& k) { return k.t1; });
                gather(single2_of_, assign_single_, [](const SingleKey& k) { return k.t2; });
                gather(half_of_, assign_half_, [](const HalfKey& k) { return k.t; });
                std::set<int> teacher_ids;
                for (const auto& l : lessons) teacher_ids.insert(l.second);
                if (teacher_ids.empty()) {
                    if (no_teacher) no_teacher(c, sub);
                    continue;
                }
                std::map<int, cp::BoolVar> tid_to_var;
                std::vector<cp::BoolVar> all;
                for (int t : teacher_ids) {
                    tid_to_var[t] =
                        model_.NewBoolVar("teacher_sel_c" + num(c) + "_s" + num(sub) + "_t" + num(t));
                    all.push_back(tid_to_var[t]);
                    chosen_teacher_.emplace(Ctsub{c, sub, t}, tid_to_var[t]);
                }
                if (exactly_one) {
                    model_.Add(cp::sum(all) == 1);
                } else {
                    model_.Add(cp::sum(all) <= 1);
                }
                for (const auto& [var, t] : lessons) model_.Add(cp::LinearExpr(var) <= tid_to_var.at(t));
            }
        }
    }

    // Whether the teacher has the subject among its main subjects.
    static bool teaches_main(const Teacher* t, int sub) {
        if (t == nullptr) return false;
        const auto ids = IdList(t->main_subject_ids).ids();
        return std::find(ids.begin(), ids.end(), sub) != ids.end();
    }
    // Objective terms for lessons given in a teacher's main subject: `full`
    // per whole lesson and `half` per half lesson; `single(variable, terms)`
    // adds those of the split periods, between the two.
    // The classes held in `unscored_` earn nothing.
    template <class Single>
    void add_main_subject_terms(std::vector<cp::LinearExpr>& terms, int full, int half, Single&& single) {
        for (const auto& v : assign_full_) {
            const auto& k = v.key;
            if (unscored_.count(k.c)) continue;
            if (teaches_main(teacher_of(k.c, k.sub, k.d, k.s, k.t), k.sub))
                terms.push_back(full * cp::LinearExpr(v.var));
        }
        for (const auto& v : assign_single_)
            if (!unscored_.count(v.key.c)) single(v, terms);
        for (const auto& v : assign_half_) {
            const auto& k = v.key;
            if (unscored_.count(k.c)) continue;
            if (teaches_main(teacher_of(k.c, k.sub, k.d, k.s, k.t), k.sub))
                terms.push_back(half * cp::LinearExpr(v.var));
        }
    }

    // Lessons are decided before anything else, those that earn most first,
    // towards taken: a lesson earns its own weight in `objective` and, when it
    // takes the first half, that of the period it occupies. Taken in the
    // model's plain order the search would fill the unrewarded last period as
    // readily as the others and take long to move lessons out of it, or to
    // find the last few points below the bound.
    void add_search_order(const cp::LinearExpr& objective) {
        std::map<int, int64_t> reward;
        for (const auto& t : objective.terms()) reward[t.var] += t.coeff;
        auto reward_of = [&](const cp::BoolVar& v) {
            auto it = reward.find(v.index());
            return it == reward.end() ? int64_t{0} : it->second;
        };
        // Within one level, in the order the variables were made.
        std::map<int64_t, std::map<int, cp::BoolVar>, std::greater<>> levels;
        auto add = [&](const cp::BoolVar& lesson, const Cds& at, bool first_half) {
            const int64_t occupied = first_half ? reward_of(slot_occupied_.at(at)) : 0;
            levels[reward_of(lesson) + occupied].emplace(lesson.index(), lesson);
        };
        for (const auto& v : assign_full_) add(v.var, {v.key.c, v.key.d, v.key.s}, true);
        for (const auto& v : assign_single_) add(v.var, {v.key.c, v.key.d, v.key.s}, true);
        for (const auto& v : assign_half_) add(v.var, {v.key.c, v.key.d, v.key.s}, v.key.first);
        for (const auto& [level, lessons] : levels) {
            std::vector<cp::BoolVar> literals;
            literals.reserve(lessons.size());
            for (const auto& [index, var] : lessons) literals.push_back(var);
            model_.AddDecisionStrategy(literals, cp::DecisionStrategyProto::CHOOSE_FIRST,
                                       cp::DecisionStrategyProto::SELECT_MAX_VALUE);
        }
    }

    // The first variable of `family` at `at` (through `index`) that
    // `chosen` takes, or nullptr.
    template <class K, class Chosen>
    static const Var<K>* first_chosen(const std::map<Cds, std::vector<std::size_t>>& index,
                                      const std::vector<Var<K>>& family, const Cds& at, Chosen&& chosen) {
        auto it = index.find(at);
        if (it == index.end()) return nullptr;
        for (std::size_t i : it->second)
            if (chosen(family[i].var)) return &family[i];
        return nullptr;
    }
    // The first chosen half lesson in each half of the period at `at`.
    template <class Chosen>
    void chosen_halves(const Cds& at, Chosen&& chosen, const Var<HalfKey>* (&halves)[2]) const {
        halves[0] = halves[1] = nullptr;
        auto it = half_at_.find(at);
        if (it == half_at_.end()) return;
        for (std::size_t i : it->second) {
            const auto& v = assign_half_[i];
            const int h = v.key.first ? 0 : 1;
            if (halves[h] == nullptr && chosen(v.var)) halves[h] = &v;
        }
    }

    Service& sv_;
    const std::vector<Classroom>& classrooms_;
    const bool force_assign_;

    std::vector<int> classroom_ids_;
    std::map<int, std::vector<Subject>> subjects_per_class_;
    CandidateLists available_teachers_cache_;
    cp::CpModel model_;

    std::map<Cds, cp::BoolVar> slot_occupied_;
    std::vector<Var<FullKey>> assign_full_;
    std::vector<Var<SingleKey>> assign_single_;
    std::vector<Var<HalfKey>> assign_half_;
    // Indexes into the three families, in creation order.
    std::map<Cds, std::vector<std::size_t>> full_at_, single_at_, half_at_;
    std::map<CSub, std::vector<std::size_t>> full_of_, single1_of_, single2_of_, half_of_;
    // The teacher choices of add_same_teacher, by class, subject and teacher.
    std::map<Ctsub, cp::BoolVar> chosen_teacher_;
    // Classes in the model only so that its answer leaves them a timetable:
    // no objective terms of their own.
    std::set<int> unscored_;

private:
    std::map<std::pair<int, int>, std::optional<std::string>> groups_;
    std::map<int, std::string> teacher_names_;
};

}  // namespace tavirel::scheduler::lesson_model
