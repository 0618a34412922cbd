#include "logic/scheduler/v2/services/scheduler_service_v2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "logic/scheduler/common/batch_log_check.h"
#include "logic/scheduler/common/search_order_check.h"
#include "logic/scheduler/common/solver_check.h"
#include "logic/scheduler/common/solver_fixture.h"
#include "logic/scheduler/common/system_info.h"
#include "logic/scheduler/solver/cp_model.h"
#include "logic/scheduler/solver/model_data.h"
#include "support/scoped_env.h"

namespace tavirel::testing {
namespace {

using scheduler::CandidateLists;
using scheduler::GeneratorResult;
using scheduler::PeriodEntry;
using scheduler::v2::SchedulerOptions;
using scheduler::v2::SchedulerServiceV2;

// Five days of two periods (20 halves a week); every case builds its classes
// of grade 7 from the subjects below.
class SchedulerServiceTest : public SolverFixture {
public:
    void SetUp() override {
        SolverFixture::SetUp();
        add_school(2, 2);
    }

    std::unique_ptr<SchedulerServiceV2> service(int batch_size = 5, int max_solver_time = 30) {
        SchedulerOptions options;
        options.max_solver_time = max_solver_time;
        return std::make_unique<SchedulerServiceV2>(
            teacher_vm, schedule_vm, subject_vm, school_vm->get_total_slots_per_day(), options,
            [this](double p, const std::string& m) { reports.emplace_back(p, m); }, batch_size, 3, true, true,
            view_models());
    }

    // One period a day instead of two.
    void add_school_days_one_period() { sql("UPDATE School SET total_slots_per_day = 1"); }

    std::vector<std::pair<double, std::string>> reports;
};

// Model cases run on both backends.
class SchedulerServiceBackendTest : public SchedulerServiceTest,
                                    public ::testing::WithParamInterface<std::string> {
protected:
    ScopedEnv backend{"TAVIREL_SOLVER_BACKEND", GetParam()};
};

TEST_P(SchedulerServiceBackendTest, SolvedBatchesAreSavedAndPassTheIndependentCheck) {
    // Two classes share every teacher, solved in two batches: the second
    // batch must keep clear of the first one's lessons and budgets.
    add_standard_subjects(2);
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 7);
    auto svc = service(1);
    const GeneratorResult result = svc->build_for({classroom(a), classroom(b)});

    EXPECT_TRUE(result.failed_classes.empty());
    EXPECT_EQ(result.patterns.size(), 2u);
    EXPECT_EQ(problems({a, b}), std::vector<std::string>{});
    EXPECT_TRUE(log.contains("دسته 2 با موفقیت حل شد"));
    EXPECT_TRUE(log.contains("زمانبندی تکمیل شد؛ نرخ موفقیت: 100.0%"));
    // The budgets were rebuilt from the stored rows: both classes used all.
    for (const auto& [t, groups] : svc->teacher_selector->teacher_hours_cache)
        for (const auto& [g, left] : groups) EXPECT_EQ(left, 0) << "teacher " << t << " group " << g;
}

TEST_P(SchedulerServiceBackendTest, AClassWithAnOddWeeklyTotalIsSolved) {
    // 4 + 4 + 3 + 3 + 1 = 15 halves: eight periods, one of them half used.
    add_standard_subjects();
    const Lesson art = add_lesson("هنر", 1, 1);
    const int a = add_classroom("الف", 7);
    auto svc = service();
    ASSERT_TRUE(svc->_solve_all_classes({classroom(a)}, false));
    svc->_save_patterns_to_db();

    EXPECT_EQ(problems({a}), std::vector<std::string>{});
    int half_used = 0;
    for (const auto& [day, list] : *svc->valid_patterns->find(a))
        for (const auto& e : list)
            if (e && (!e->sub_id_1 || !e->sub_id_2)) ++half_used;
    EXPECT_EQ(half_used, 1);
    EXPECT_EQ(log.starting_with("ناسازگاری").size(), 0u);
    (void)art;
}

TEST_P(SchedulerServiceBackendTest, TwoHalfLessonsInOnePeriodAreBothKeptAndCharged) {
    add_standard_subjects();
    const int a = add_classroom("الف", 7);
    auto svc = service();
    // Arabic (the larger id) in half 1 and Persian in half 2.
    svc->before_solve = two_half_lessons_in_first_period(a, arabic, persian);
    const auto before = svc->teacher_selector->teacher_hours_cache;
    ASSERT_TRUE(svc->_solve_all_classes({classroom(a)}, false));

    const auto& entry = svc->valid_patterns->find(a)->at(1)[0];
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry, (PeriodEntry{arabic.subject, arabic.teacher, persian.subject, persian.teacher}));
    const auto& after = svc->teacher_selector->teacher_hours_cache;
    const std::string p = std::to_string(persian.subject), r = std::to_string(arabic.subject);
    EXPECT_EQ(after.at(persian.teacher).at(p), 0) << "3 hours, all charged";
    EXPECT_EQ(after.at(arabic.teacher).at(r), 0);
    EXPECT_EQ(before.at(persian.teacher).at(p), 3);

    svc->_save_patterns_to_db();
    EXPECT_EQ(problems({a}), std::vector<std::string>{});
}

TEST_P(SchedulerServiceBackendTest, APeriodNobodyCanTeachNeverCountsAsTaught) {
    // Every teacher's second period of day 1 is closed. Were that period
    // counted as taught all the same, the week would still add up with the
    // half lessons of Persian and Arabic standing alone in the second halves
    // of two other last periods.
    add_standard_subjects();
    for (int t : {math.teacher, science.teacher, persian.teacher, arabic.teacher})
        add_availability(t, 1, "1,0");
    const int a = add_classroom("الف", 7);
    auto pushed = service();
    const std::string occupied = "occupied_c" + std::to_string(a) + "_d1_s1";
    pushed->before_solve = [&](cp_model::CpModel& model) {
        const auto& vars = model.data().vars;
        for (int i = 0; i < static_cast<int>(vars.size()); ++i)
            if (vars[static_cast<std::size_t>(i)].name == occupied)
                model.Add(cp_model::LinearExpr(model.GetBoolVarFromProtoIndex(i)) == 1);
    };
    EXPECT_FALSE(pushed->_solve_all_classes({classroom(a)}, false));

    auto svc = service();
    ASSERT_TRUE(svc->_solve_all_classes({classroom(a)}, false));
    EXPECT_FALSE(svc->valid_patterns->find(a)->at(1)[1]);
    EXPECT_EQ(log.starting_with("ناسازگاری").size(), 0u);
    svc->_save_patterns_to_db();
    EXPECT_EQ(problems({a}), std::vector<std::string>{});
}

TEST_P(SchedulerServiceBackendTest, TheRowsThatSpeedUpProofsCutOffNoBestTimetable) {
    // A class's half lessons come in pairs beside its odd-hour subjects, and
    // the objective moves in whole steps: rows every timetable meets. With
    // them or without, each batch below has the same proven optimum.
    struct Case {
        const char* what;
        // Per class (grades 7, 8, 9), the hours of each subject; 0: not taken.
        // Subject k of every class has the same teacher.
        std::vector<std::vector<int>> hours;
        // The first class also takes a one-hour subject nobody teaches; the
        // batch is solved without the checks that would refuse it.
        bool teacherless = false;
        // Forced: the first class also takes a specialised three-hour subject
        // whose only teacher has it outside his main subjects.
        bool forced = false;
    };
    const std::vector<Case> cases = {
        {"no odd-hour subject", {{4, 4, 4}}},
        {"one odd-hour subject", {{4, 4, 3}}},
        {"two odd-hour subjects", {{4, 4, 3, 3}}},
        {"three odd-hour subjects", {{4, 3, 3, 3}}},
        {"classes with one, two and three in one batch", {{4, 4, 3, 0}, {4, 4, 3, 3}, {4, 3, 3, 3}}},
        {"no odd-hour subject beside two with three", {{4, 4, 4, 0}, {4, 3, 3, 3}}},
        {"a subject without a teacher", {{4, 4, 3, 3}}, true},
        {"forced, with a half lesson that earns nothing", {{4, 4, 3, 3}, {4, 4, 3, 3}}, false, true},
    };
    int batch = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM TeacherSubjects");
        sql("DELETE FROM Teachers");
        sql("DELETE FROM Subjects");
        ++batch;
        std::vector<std::string> subjects(c.hours.front().size());
        std::vector<int> needed(c.hours.front().size(), 0);
        for (std::size_t i = 0; i < c.hours.size(); ++i) {
            for (std::size_t k = 0; k < c.hours[i].size(); ++k) {
                if (c.hours[i][k] == 0) continue;
                const int s =
                    add_subject("درس " + std::to_string(k + 1), c.hours[i][k], std::to_string(7 + i));
                subjects[k] += (subjects[k].empty() ? "" : ",") + std::to_string(s);
                needed[k] += c.hours[i][k];
            }
        }
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            const int t = add_teacher("معلم", "دبیر " + std::to_string(k + 1), subjects[k]);
            add_group(t, subjects[k], needed[k]);
        }
        if (c.teacherless) add_subject("بی دبیر", 1, "7");
        if (c.forced) {
            const int physics = add_subject_full("فیزیک", 3, "7", true, "2");
            const int t = add_teacher("معلم", "فیزیک دان", "", "1,2,3,4,5", 40, "2");
            add_group(t, std::to_string(physics), 3);
        }
        std::vector<Classroom> classes;
        for (std::size_t i = 0; i < c.hours.size(); ++i)
            classes.push_back(classroom(add_classroom(
                "کلاس " + std::to_string(batch) + "-" + std::to_string(i), 7 + static_cast<int>(i))));
        // "status objective", or "unsolved status".
        std::vector<std::string> outcomes;
        for (const bool rows : {true, false}) {
            auto svc = service();
            svc->implied_rows = rows;
            svc->rules.prechecks = !c.teacherless;
            svc->solve_stats.emplace_back();
            const bool solved = svc->_solve_all_classes(classes, c.forced);
            const auto& stats = svc->solve_stats.back();
            outcomes.push_back(solved ? stats.status + " " + std::to_string(static_cast<int>(stats.objective))
                                      : "unsolved " + stats.status);
        }
        EXPECT_EQ(outcomes[0], outcomes[1]) << "with the rows, and without";
        EXPECT_TRUE(outcomes[0].starts_with("OPTIMAL ")) << outcomes[0];
    }
}

TEST_P(SchedulerServiceBackendTest, ABatchTakesAnAnswerAsGoodThatLeavesTheNextBatchATimetable) {
    // Class A (grade 7) takes sport (2 halves) from X, who comes on day 1
    // only, and 10 halves of another subject, one period a day: sport stands
    // in the first or the last period of day 1, equally good. Class B (grade
    // 8) takes art from X too, and 8 halves from a teacher away on day 1, so
    // its first period of day 1 can only be X's art. The solver is made to
    // give A sport first on day 1; the next batch then has no timetable.
    struct Case {
        const char* what;
        // X's periods on day 1.
        const char* x_periods;
        // A teacher of A's sport outside his main subjects, every day: A
        // with him earns less than with X.
        bool another_sport_teacher;
        std::vector<std::string> failed;
    };
    const std::vector<Case> cases = {
        {"sport may stand in the last period of day 1", "1,1", false, {}},
        {"only a worse timetable of A leaves B room", "1,0", true, {"ب"}},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"TeacherAvailableSlots", "TeacherSubjects", "Teachers", "Subjects"})
            sql(std::string("DELETE FROM ") + table);
        ++run;
        const int sport = add_subject("ورزش " + std::to_string(run), 2, "7");
        const int art = add_subject("هنر " + std::to_string(run), 2, "8");
        const int x = add_teacher("معلم", "ورزش", std::to_string(sport) + "," + std::to_string(art), "1");
        add_group(x, std::to_string(sport) + "," + std::to_string(art), 4);
        add_availability(x, 1, c.x_periods);
        const Lesson a_rest = add_lesson("ریاضی " + std::to_string(run), 10, 10, "7");
        const int b_rest = add_subject("علوم " + std::to_string(run), 8, "8");
        add_subject_teacher("علوم", b_rest, 8, "2,3,4,5");
        if (c.another_sport_teacher) {
            const int z = add_teacher("معلم", "دوم", "", "1,2,3,4,5");
            add_group(z, std::to_string(sport), 2);
        }
        const int a = add_classroom("الف", 7);
        const int b = add_classroom("ب", 8);
        auto svc = service(1);
        const std::string pinned =
            "full_c" + std::to_string(a) + "_sub" + std::to_string(sport) + "_d1_s0_t" + std::to_string(x);
        svc->before_solve = [&](cp_model::CpModel& model) {
            const auto& vars = model.data().vars;
            for (int i = 0; i < static_cast<int>(vars.size()); ++i)
                if (vars[static_cast<std::size_t>(i)].name == pinned)
                    model.Add(cp_model::LinearExpr(model.GetBoolVarFromProtoIndex(i)) == 1);
        };
        const GeneratorResult result = svc->build_for({classroom(a), classroom(b)});

        std::vector<std::string> failed;
        for (const auto& f : result.failed_classes) failed.push_back(f.name);
        EXPECT_EQ(failed, c.failed);
        ASSERT_EQ(svc->solve_stats.size(), 2u);
        // Five first periods, and 20 for each of A's six lessons from a
        // teacher of his main subject.
        EXPECT_EQ(svc->solve_stats[0].objective, 620) << "A's timetable is as good as the one found";
        EXPECT_EQ(svc->solve_stats[0].status, "OPTIMAL");
        EXPECT_EQ(problems({a}), std::vector<std::string>{});
        if (c.failed.empty()) {
            EXPECT_EQ(problems({b}), std::vector<std::string>{});
            // The look at B while A was solved tells nothing of B's own.
            EXPECT_FALSE(log.contains("کلاس " + std::to_string(b) + " روز 1 زنگ 1" +
                                      " هیچ معلم در دسترسی ندارد و این زنگ نباید خالی بماند."));
        }
        (void)a_rest;
    }
}

TEST_P(SchedulerServiceBackendTest, TheCheckOfTheClassesToComeIsLedByTheRewardsOfTheirOwnBatches) {
    // A (grade 9) is solved first. B (grade 7) takes sport from X, who comes
    // in the two periods of day 1 only, and C (grade 8) takes art from X and
    // eight halves from a teacher away on day 1. B, solved early from A's
    // answer, is made to take sport first on day 1, which leaves C nothing;
    // so B and C are looked at together, and gecode's search of that check
    // takes their lessons in the order their own batches give them, led by
    // what those batches reward. On cbc the check carries no order of its
    // own. At B's turn a timetable as good that leaves C room is taken.
    const int sport = add_subject("ورزش", 2, "7");
    const int art = add_subject("هنر", 2, "8");
    const int x = add_teacher("معلم", "ورزش", std::to_string(sport) + "," + std::to_string(art), "1");
    add_group(x, std::to_string(sport) + "," + std::to_string(art), 4);
    add_availability(x, 1, "1,1");
    add_lesson("ریاضی", 10, 10, "7");
    const int c_rest = add_subject("علوم", 8, "8");
    add_subject_teacher("علوم", c_rest, 8, "2,3,4,5");
    add_lesson("ادبیات", 10, 10, "9");
    const int a = add_classroom("الف", 9);
    const int b = add_classroom("ب", 7);
    const int c = add_classroom("ج", 8);
    auto svc = service(1);
    const std::string pinned =
        "full_c" + std::to_string(b) + "_sub" + std::to_string(sport) + "_d1_s0_t" + std::to_string(x);
    // Each batch's model: its variables and what its objective gives each.
    std::vector<std::pair<std::vector<std::string>, std::map<std::string, int64_t>>> batches;
    svc->before_solve = [&](cp_model::CpModel& model) {
        const auto& data = model.data();
        auto& [names, reward] = batches.emplace_back();
        for (const auto& v : data.vars) names.push_back(v.name);
        for (const auto& t : data.objective) reward[data.vars[t.var].name] += t.coeff;
        for (int i = 0; i < static_cast<int>(data.vars.size()); ++i)
            if (data.vars[static_cast<std::size_t>(i)].name == pinned)
                model.Add(cp_model::LinearExpr(model.GetBoolVarFromProtoIndex(i)) == 1);
    };
    int looked = 0;
    std::vector<std::vector<std::string>> looks;
    std::vector<bool> towards_taken;
    svc->before_look = [&](const cp_model::CpModel& model) {
        ++looked;
        const auto& data = model.data();
        for (const auto& strategy : data.strategies) {
            auto& literals = looks.emplace_back();
            for (const auto& l : strategy.literals) {
                literals.push_back(data.vars[l.var].name);
                towards_taken.push_back(strategy.max_first != l.negated);
            }
        }
    };
    log.clear();
    const GeneratorResult result = svc->build_for({classroom(a), classroom(b), classroom(c)});
    ASSERT_TRUE(result.failed_classes.empty());
    EXPECT_EQ(problems({a, b, c}), std::vector<std::string>{});
    EXPECT_EQ(looked, 2) << "the check of B and C, then B's timetable with room for C";
    // B early, C early (ended before a search), the check and the joint
    // model write nothing; B's answer taken instead is its own.
    EXPECT_EQ(out_of_turn(log.lines(), {{a}, {b}, {c}}), std::vector<std::string>{});
    // A; B early; C at its turn, after B took another timetable. (C early
    // has no teacher for its first period, which ends it before a search.)
    ASSERT_EQ(batches.size(), 3u);

    if (GetParam() == "cbc") {
        EXPECT_TRUE(looks.empty());
        return;
    }
    // B's rewarded variables, most rewarded first, else in the order made.
    // C's candidates in the check were listed before B had a timetable, so
    // its own batch may name others: its lessons are held only to the order
    // of the rewards.
    const auto& [names, reward] = batches[1];
    std::vector<std::string> expected;
    for (const auto& name : names)
        if (reward.count(name) && reward.at(name) > 0) expected.push_back(name);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const auto& x, const auto& y) { return reward.at(x) > reward.at(y); });
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(reward.at(expected.front()), 100) << "a first period comes first";
    ASSERT_EQ(looks.size(), 1u);
    const std::string of_b = "_c" + std::to_string(b) + "_";
    std::vector<std::string> b_looked;
    for (const auto& name : looks[0])
        if (name.find(of_b) != std::string::npos) b_looked.push_back(name);
    EXPECT_EQ(b_looked, expected);
    std::map<std::string, int64_t> known = reward;
    known.insert(batches[2].second.begin(), batches[2].second.end());
    int64_t last = std::numeric_limits<int64_t>::max();
    for (const auto& name : looks[0]) {
        if (!known.count(name)) continue;
        EXPECT_LE(known.at(name), last) << name;
        last = known.at(name);
    }
    EXPECT_LT(b_looked.size(), looks[0].size()) << "C's lessons are looked at too";
    EXPECT_EQ(std::count(towards_taken.begin(), towards_taken.end(), false), 0);
}

TEST_P(SchedulerServiceBackendTest, TheBatchesLookedAtAreSolvedOnceAndReportAtTheirTurns) {
    // B and C are the classes to come of A's answer: B is solved early from
    // it, and C from B's; each is kept, and what it reports comes when its
    // own turn does.
    add_standard_subjects(3);
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 7);
    const int c = add_classroom("ج", 7);
    auto svc = service(1);
    std::vector<std::string> solved;
    svc->before_solve = [&](cp_model::CpModel& model) {
        const auto& vars = model.data().vars;
        solved.push_back(vars.empty() ? std::string() : vars.front().name);
    };
    int looked = 0;
    svc->before_look = [&](const cp_model::CpModel&) { ++looked; };
    log.clear();
    const GeneratorResult result = svc->build_for({classroom(a), classroom(b), classroom(c)});

    ASSERT_TRUE(result.failed_classes.empty());
    EXPECT_EQ(problems({a, b, c}), std::vector<std::string>{});
    EXPECT_EQ(result.patterns.size(), 3u);
    std::vector<std::string> first_vars;
    for (int id : {a, b, c}) first_vars.push_back("occupied_c" + std::to_string(id) + "_d1_s0");
    EXPECT_EQ(solved, first_vars) << "each batch is solved once, in turn";
    EXPECT_EQ(looked, 0);
    ASSERT_EQ(svc->solve_stats.size(), 3u);
    for (const auto& stats : svc->solve_stats) {
        EXPECT_EQ(stats.classes, 1);
        EXPECT_EQ(stats.status, "OPTIMAL");
        EXPECT_EQ(stats.backend, GetParam());
        EXPECT_GT(stats.objective, 0);
        EXPECT_GE(stats.first_solution_seconds, 0);
    }

    // Each batch's start and deep analysis, in the order of the turns.
    std::vector<std::string> order;
    for (const auto& [p, m] : reports) {
        if (m.rfind("Processing batch", 0) == 0 ||
            m.find("شروع برنامه\u200cریزی برای") != std::string::npos || m.rfind("تحلیل عمیق", 0) == 0)
            order.push_back(m);
    }
    const std::string start = " شروع برنامه\u200cریزی برای 1 کلاس";
    const std::string deep = "تحلیل عمیق در حال انجام است، لطفاً شکیبا باشید...";
    EXPECT_EQ(order, (std::vector<std::string>{start, deep, "Processing batch 1/3", start, deep,
                                               "Processing batch 2/3", start, deep, "Processing batch 3/3"}));
    EXPECT_EQ(out_of_turn(log.lines(), {{a}, {b}, {c}}), std::vector<std::string>{});
}

// The remaining cases solve on CBC, which proves these tiny models optimal
// at once.
class SchedulerServiceCbcTest : public SchedulerServiceTest {
protected:
    ScopedEnv backend{"TAVIREL_SOLVER_BACKEND", "cbc"};
};

TEST_F(SchedulerServiceCbcTest, OneBatchKeepsTeachersApartAndGivesEachSubjectOneTeacher) {
    add_standard_subjects(2);
    // A second mathematics teacher with hours for both classes: each class
    // still gets all its mathematics from one of the two.
    const int other = add_subject_teacher("دوم", math.subject, 8);
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 7);
    auto svc = service(2);
    const GeneratorResult result = svc->build_for({classroom(a), classroom(b)});
    ASSERT_TRUE(result.failed_classes.empty());
    EXPECT_EQ(problems({a, b}), std::vector<std::string>{});
    for (int c : {a, b}) {
        std::set<int> math_teachers;
        for (const auto& cell : schedule_vm->get_classroom_schedule(c)) {
            if (cell.subject_id_1 == math.subject) math_teachers.insert(*cell.teacher_id_1);
            if (cell.subject_id_2 == math.subject) math_teachers.insert(*cell.teacher_id_2);
        }
        EXPECT_EQ(math_teachers.size(), 1u) << "class " << c;
    }
    EXPECT_TRUE(log.contains("محدودیت اعمال معلم یکسان برای درس اعمال شد."));
    (void)other;
}

TEST_F(SchedulerServiceCbcTest, TheBatchModelLeavesTheSearchOrderToTheSolver) {
    // Which of a batch's equally good timetables comes back decides what the
    // later batches can still place; an order of the batch model's own
    // (lessons that earn most first) leaves them without a timetable far
    // more often than the solver's orders.
    add_standard_subjects(2);
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 7);
    auto svc = service(2);
    SearchOrderSeen seen;
    svc->before_solve = seen.hook();
    ASSERT_TRUE(svc->_solve_all_classes({classroom(a), classroom(b)}, false));

    EXPECT_FALSE(seen.names.empty()) << "the model was seen";
    EXPECT_TRUE(seen.strategies.empty());
}

TEST_F(SchedulerServiceCbcTest, WhatCannotBeSolvedIsAnsweredWithoutSearching) {
    struct Case {
        const char* what;
        std::function<void(SchedulerServiceCbcTest&)> build;
        const char* warning;  // a piece of the warning line
    };
    const std::vector<Case> cases = {
        {"nobody teaches on day 3, whose first period must hold a lesson",
         [](SchedulerServiceCbcTest& t) {
             t.add_standard_subjects();
             t.sql("UPDATE Teachers SET available_days = '1,2,4,5'");
         },
         "هیچ معلم در دسترسی ندارد"},
        {"on day 3 only the teacher of a subject without hours comes",
         [](SchedulerServiceCbcTest& t) {
             t.add_standard_subjects();
             t.sql("UPDATE Teachers SET available_days = '1,2,4,5'");
             t.add_lesson("هنر", 0, 4);
         },
         "هیچ معلم در دسترسی ندارد"},
        {"mathematics needs two periods but its teacher comes on one day, with a cap of three halves",
         [](SchedulerServiceCbcTest& t) {
             t.add_standard_subjects();
             t.sql("UPDATE Teachers SET available_days = '1' WHERE id = ?", {t.math.teacher});
         },
         "درس ریاضی با 4 ساعت"},
        {"a subject whose only teacher has no group for it",
         [](SchedulerServiceCbcTest& t) {
             t.add_standard_subjects();
             const int s = t.add_subject("هنر", 2, "7");
             t.add_teacher("معلم", "بی گروه", std::to_string(s));
         },
         "درس هنر با 2 ساعت"},
        {"the mathematics teacher has 2 of its 4 hours left",
         [](SchedulerServiceCbcTest& t) {
             t.add_standard_subjects();
             t.sql("UPDATE TeacherSubjects SET allocated_hours = 2 WHERE teacher_id = ?", {t.math.teacher});
         },
         "ساعت در گروه خود مانده دارند"},
        {"8 hours cannot keep every first period of a day taught",
         [](SchedulerServiceCbcTest& t) {
             t.math = t.add_lesson("ریاضی", 4, 4);
             t.science = t.add_lesson("علوم", 4, 4);
         },
         "ساعت هفتگی با 5 روز و 2 زنگ جور نمی\u200cشود"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM TeacherSubjects");
        sql("DELETE FROM Teachers");
        sql("DELETE FROM Subjects");
        log.clear();
        c.build(*this);
        const int a = add_classroom(std::string("کلاس ") + c.what, 7);
        auto svc = service(5, 600);
        EXPECT_FALSE(svc->_solve_all_classes({classroom(a)}, false));
        EXPECT_FALSE(log.contains("شروع برنامه\u200cریزی...")) << "no solver ran";
        bool warned = false;
        for (const auto& l : log.lines()) warned = warned || l.find(c.warning) != std::string::npos;
        EXPECT_TRUE(warned);
        EXPECT_TRUE(svc->valid_patterns->empty());
    }
}

TEST_F(SchedulerServiceCbcTest, ASubjectWithoutTeachersFailsItsClassInsteadOfLosingItsHours) {
    // Art has no teacher and the other teachers come on day 1 only, so days
    // 2 to 5 have no lesson to hold: counting those periods as occupied
    // would "solve" the class without its art hours.
    add_school_days_one_period();
    const Lesson m = add_lesson("ریاضی", 2, 2);
    sql("UPDATE Teachers SET available_days = '1'");
    const int s = add_subject("هنر", 2, "7");
    const int a = add_classroom("الف", 7);
    auto svc = service();
    EXPECT_FALSE(svc->_solve_all_classes({classroom(a)}, false));
    EXPECT_TRUE(svc->valid_patterns->empty());
    (void)m;
    (void)s;
}

TEST_F(SchedulerServiceCbcTest, MemoryAboveTheThresholdStopsTheBatchBeforeAnythingIsBuilt) {
    add_standard_subjects();
    const int a = add_classroom("الف", 7);
    for (double percent : {96.0, 95.0}) {
        SCOPED_TRACE(percent);
        scheduler::SystemProbe probe = scheduler::default_system_probe();
        probe.memory_percent = [percent] { return percent; };
        scheduler::ScopedSystemProbe scoped(probe);
        reports.clear();
        log.clear();
        auto svc = service();
        const bool solved = svc->_solve_all_classes({classroom(a)}, false);
        if (percent > 95) {
            EXPECT_FALSE(solved);
            EXPECT_TRUE(log.contains("حد حافظه فراتر رفت: استفاده کنونی 96.0% > آستانه 95%"));
            ASSERT_FALSE(reports.empty());
            EXPECT_EQ(reports.back().first, 0.0);
            EXPECT_EQ(
                reports.back().second,
                "توقف به خاطر پر شدن مموری، کامپیوتر ظرفیت پردازش نداشت، برنامه\u200cهای دیگر را ببندید و دوباره "
                "امتحان کنید.");
        } else {
            EXPECT_TRUE(solved);
        }
    }
}

TEST_F(SchedulerServiceCbcTest, MoreHoursThanTheBatchHasPeriodsFailWithTheCapacityWarning) {
    add_standard_subjects();
    add_lesson("هنر", 7, 7);  // 21 > 20
    const int a = add_classroom("الف", 7);
    auto svc = service();
    EXPECT_FALSE(svc->_solve_all_classes({classroom(a)}, false));
    EXPECT_TRUE(log.contains("کل ساعات مورد نیاز از ظرفیت فراتر رفت: مورد نیاز=21، ظرفیت=20"));
}

TEST_F(SchedulerServiceCbcTest, ForcedModeLetsAPriorityMajorTeachSpecialisedSubjectsAndLiftsTheCap) {
    // Physics is specialised and its only teacher studied its priority
    // major without having it among his main subjects.
    add_standard_subjects();
    const int physics = add_subject_full("فیزیک", 2, "7", true, "2");
    const int t = add_teacher("معلم", "فیزیک دان", "", "1,2,3,4,5", 40, "2");
    add_group(t, std::to_string(physics), 2);
    const int a = add_classroom("الف", 7);
    auto svc = service();
    EXPECT_FALSE(svc->_solve_all_classes({classroom(a)}, false));
    EXPECT_EQ(svc->max_subject_slots_per_day, 3);

    log.clear();
    EXPECT_TRUE(svc->_solve_all_classes({classroom(a)}, true));
    EXPECT_EQ(svc->max_subject_slots_per_day, 4);
    EXPECT_TRUE(svc->avoid_subject_repeat_per_day) << "the service's own setting stays";
    EXPECT_TRUE(log.starting_with("محدودیت اجتناب از تکرار درس در روز فعال شد").empty());
    svc->_save_patterns_to_db();
    EXPECT_EQ(problems({a}), std::vector<std::string>{});
}

TEST_F(SchedulerServiceCbcTest, CandidateListsCoverEveryKeyAndAFailingLookupLeavesItsKeyEmpty) {
    add_standard_subjects();
    const int a = add_classroom("الف", 7);
    auto svc = service();
    const CandidateLists lists = svc->_build_global_available_teachers_cache({classroom(a)}, false);
    EXPECT_EQ(lists.size(), 4u * 5 * 2);
    EXPECT_EQ(reports.size(), 40u);
    EXPECT_DOUBLE_EQ(reports.back().first, 70.0);
    EXPECT_EQ(reports.back().second, "در حال آماده سازی کلاس الف: 40/40");
    const auto& first = lists.at({a, math.subject, 1, 1});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].teacher.id, math.teacher);

    // Without the groups table every look-up of the teacher model fails.
    sql("DROP TABLE TeacherSubjects");
    reports.clear();
    const CandidateLists broken = svc->_build_global_available_teachers_cache({classroom(a)}, false);
    EXPECT_EQ(broken.size(), 40u);
    for (const auto& [key, list] : broken) EXPECT_TRUE(list.empty());
    EXPECT_EQ(reports.size(), 40u);
    EXPECT_EQ(
        log.starting_with("Error fetching teachers for class=" + std::to_string(a) + ", subject=").size(),
        40u);
}

TEST_F(SchedulerServiceCbcTest, AFailedBatchIsReportedWhileTheOthersAreSolvedAndStored) {
    // Grade 8 takes a subject nobody teaches, so the middle batch fails.
    add_standard_subjects(3);
    sql("UPDATE Subjects SET applicable_grades = '7,8'");
    add_subject("هنر", 2, "8");
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 8);
    const int c = add_classroom("ج", 7);
    auto svc = service(1);
    const GeneratorResult result = svc->build_for({classroom(a), classroom(b), classroom(c)});
    ASSERT_EQ(result.failed_classes.size(), 1u);
    EXPECT_EQ(result.failed_classes[0], (scheduler::FailedClass{b, "ب"}));
    EXPECT_TRUE(result.patterns.contains(a));
    EXPECT_TRUE(result.patterns.contains(c));
    EXPECT_FALSE(result.patterns.contains(b));
    EXPECT_EQ(problems({a, c}), std::vector<std::string>{});
    EXPECT_TRUE(log.contains("دسته 2 ناموفق بود"));
    EXPECT_TRUE(log.contains("زمانبندی تکمیل شد؛ نرخ موفقیت: 66.7%"));
    int batch_reports = 0;
    for (const auto& [p, m] : reports)
        if (m.rfind("Processing batch ", 0) == 0) ++batch_reports;
    EXPECT_EQ(batch_reports, 3);
    EXPECT_EQ(svc->current_batch, 0);

    // A second call starts afresh and leaves the first result alone.
    const GeneratorResult again = svc->build_for({});
    EXPECT_TRUE(again.patterns.empty());
    EXPECT_EQ(reports.back(), (std::pair<double, std::string>{0.0, "کلاسی برای برنامه\u200cریزی نیست."}));
    EXPECT_EQ(result.patterns.size(), 2u);
}

TEST_F(SchedulerServiceCbcTest, SavingAClassReplacesWhatAnEarlierRunLeftInItsWeek) {
    add_standard_subjects();
    const int a = add_classroom("الف", 7);
    // A teacher without groups is never a candidate; his old lessons fill
    // every period, with the second halves locked.
    const int old = add_teacher("معلم", "قدیمی", "");
    sql("UPDATE Schedules SET subject_id_1 = ?, teacher_id_1 = ?, is_forbidden_slot_2 = 1",
        {math.subject, old});
    auto svc = service();
    ASSERT_TRUE(svc->build_for({classroom(a)}).failed_classes.empty());
    EXPECT_EQ(problems({a}), std::vector<std::string>{});
    for (const auto& cell : schedule_vm->get_classroom_schedule(a)) {
        EXPECT_NE(cell.teacher_id_1, old);
        if (cell.subject_id_2) {
            EXPECT_FALSE(cell.is_forbidden_slot_2) << cell.day_id.value() << "." << *cell.slot;
        }
    }
}

TEST_F(SchedulerServiceCbcTest, SavingAgainWritesOnlyAClassWhoseCellsChangedSince) {
    add_standard_subjects();
    const int a = add_classroom("الف", 7);
    const int old = add_teacher("معلم", "قدیمی", "");
    auto svc = service();
    ASSERT_TRUE(svc->build_for({classroom(a)}).failed_classes.empty());
    const auto saved = schedule_vm->get_classroom_schedule(a);
    svc->_save_patterns_to_db();
    EXPECT_EQ(schedule_vm->get_classroom_schedule(a), saved);
    set_cell(a, 1, 1, math.subject, math.subject, old, old, true, true);
    svc->_save_patterns_to_db();
    EXPECT_EQ(schedule_vm->get_classroom_schedule(a), saved);
    EXPECT_EQ(problems({a}), std::vector<std::string>{});
    // Every save reports the class, written or not.
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                            [](const auto& r) { return r.second == "کلاس الف ذخیره شد"; }),
              3);
}

INSTANTIATE_TEST_SUITE_P(Backends, SchedulerServiceBackendTest, ::testing::Values("gecode", "cbc"));

}  // namespace
}  // namespace tavirel::testing
