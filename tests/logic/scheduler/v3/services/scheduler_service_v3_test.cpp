/*
 * Tests the service that finds a weekly pattern for one class, hands rotated copies of it to the
 * following classes and stores the result. Some cases call build_for, which runs the whole path:
 * order the classes, solve or copy, try failures again relaxed and then forced, save. Others call
 * a single step, such as solving, rotating, validating or saving, and read the state the service
 * shares between them: valid_patterns, the selector's teacher_hours_cache and solve_stats. Rows
 * are stored before a service is made, and the cases check the answers, the log lines, the
 * progress reports and the week read back from the database.
 */
#include "logic/scheduler/v3/services/scheduler_service_v3.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "logic/scheduler/common/search_order_check.h"
#include "logic/scheduler/common/system_info.h"
#include "logic/scheduler/solver/cp_model.h"
#include "logic/scheduler/solver/model_data.h"
#include "logic/scheduler/v3/pattern_fixture.h"
#include "support/scoped_env.h"

namespace tavirel::testing {
namespace {

using scheduler::GeneratorResult;
using scheduler::Pattern;
using scheduler::PeriodEntry;
using scheduler::PeriodSlot;
using scheduler::v3::SchedulerOptions;
using scheduler::v3::SchedulerServiceV3;

class PatternFinderTest : public PatternFixture {
public:
    // The number of periods is read from the school here, so a test that changes the school does
    // so first. The callback writes to the fixture's reports, which outlive a service made in a
    // test body.
    std::unique_ptr<SchedulerServiceV3> service(int max_solver_time = 30) {
        SchedulerOptions options;
        options.max_solver_time = max_solver_time;
        return std::make_unique<SchedulerServiceV3>(
            teacher_vm, schedule_vm, subject_vm, school_vm->get_total_slots_per_day(), options,
            [this](double p, const std::string& m) { reports.emplace_back(p, m); }, view_models());
    }
    int reports_of(const std::string& message) const {
        int n = 0;
        // The comparison yields a bool that is added as 0 or 1. Only the text has to match; the
        // percentage is ignored.
        for (const auto& r : reports) n += r.second == message;
        return n;
    }
    // The teachers that teach the subject in the class's stored week.
    std::set<int> teachers_of(int classroom_id, int subject_id) {
        std::set<int> out;
        for (const auto& cell : schedule_vm->get_classroom_schedule(classroom_id)) {
            if (cell.subject_id_1 == subject_id) out.insert(*cell.teacher_id_1);
            if (cell.subject_id_2 == subject_id) out.insert(*cell.teacher_id_2);
        }
        return out;
    }

    std::vector<std::pair<double, std::string>> reports;
};

class PatternFinderBackendTest : public PatternFinderTest, public ::testing::WithParamInterface<std::string> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can be used in
    // a member initialiser. The backend is thus chosen before any service exists.
    ScopedEnv backend{"TAVIREL_SOLVER_BACKEND", GetParam()};
};

TEST_P(PatternFinderBackendTest, TheFirstClassIsSolvedAndTheOthersGetRotatedCopies) {
    // Two teachers a subject: the three classes of one base use up every
    // period of its teachers' days, the fourth needs the others.
    add_full_week(4, true);
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 7);
    const int c = add_classroom("ج", 7);
    const int d = add_classroom("د", 7);
    // Gecode finds these weeks at once but would search long to prove them
    // best; a found week is taken when the time is up.
    auto svc = service(4);
    const GeneratorResult result = svc->build_for({classroom(a), classroom(b), classroom(c), classroom(d)});

    EXPECT_TRUE(result.failed_classes.empty());
    EXPECT_EQ(result.patterns.size(), 4u);
    EXPECT_EQ(problems({a, b, c, d}), std::vector<std::string>{});
    // Three periods a day allow two copies of a base; the fourth class is
    // solved anew and becomes the next base.
    ASSERT_EQ(svc->solve_stats.size(), 2u);
    EXPECT_EQ(svc->solve_stats[0].classroom_id, a);
    EXPECT_EQ(svc->solve_stats[1].classroom_id, d);
    EXPECT_EQ(svc->rotations_accepted, 2);
    // The copies are compared with a fresh rotation of the first week, which shows that the second
    // and third class get shifts 1 and 2 of the same base and not a copy of a copy.
    EXPECT_EQ(*result.patterns.find(b), svc->_rotate_pattern(*result.patterns.find(a), 1));
    EXPECT_EQ(*result.patterns.find(c), svc->_rotate_pattern(*result.patterns.find(a), 2));
    // One such report for each solved base, a and d; the two copies add none.
    EXPECT_EQ(reports_of("یک الگوی جدید برای برنامه تولید شد..."), 2);
    EXPECT_TRUE(log.contains("استفاده از الگوی چرخیده برای کلاس " + std::to_string(b)));
    EXPECT_TRUE(log.contains("زمانبندی تکمیل شد؛ نرخ موفقیت: 100.0%"));
    // After the last class the hours left are counted from the stored rows.
    int left = 0;
    for (const auto& [t, groups] : svc->teacher_selector->teacher_hours_cache)
        for (const auto& [g, h] : groups) left += h;
    // Five subjects with two teachers of 6 x 4 = 24 hours give 240. Four classes of 30 hours use
    // 120, so 120 are left.
    EXPECT_EQ(left, 5 * 2 * 24 - 4 * 30);
}

TEST_P(PatternFinderBackendTest, TwoHalfLessonsInOnePeriodAreBothKeptAndCharged) {
    add_lesson("ریاضی", 4, 4);
    const Lesson persian = add_lesson("ادبیات", 3, 3);
    const Lesson arabic = add_lesson("عربی", 3, 3);
    const int a = add_classroom("الف", 7);
    auto svc = service();
    // Arabic (the larger id) in the first half, Persian in the second.
    svc->before_solve = two_half_lessons_in_first_period(a, arabic, persian);
    ASSERT_TRUE(svc->_solve_all_classes({classroom(a)}, false));

    // valid_patterns is read by class, day and period. Days are keyed by their id, periods by an
    // index from 0, so this is the first period of day 1.
    const PeriodSlot& entry = svc->valid_patterns->find(a)->at(1)[0];
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry, (PeriodEntry{arabic.subject, arabic.teacher, persian.subject, persian.teacher}));
    const auto& left = svc->teacher_selector->teacher_hours_cache;
    // An odd number of hours needs a half lesson beside the full ones: 3 is 2 + 1. If only one of
    // the two halves sharing a period were charged, one of these counts would end at 1 instead of
    // 0.
    EXPECT_EQ(left.at(persian.teacher).at(std::to_string(persian.subject)), 0) << "3 hours, all charged";
    EXPECT_EQ(left.at(arabic.teacher).at(std::to_string(arabic.subject)), 0);
    // _solve_all_classes leaves the result in valid_patterns; the explicit save puts it into the
    // database, which is where problems() looks.
    svc->_save_patterns_to_db();
    EXPECT_EQ(problems({a}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Backends, PatternFinderBackendTest, ::testing::Values("gecode", "cbc"));

// The remaining cases solve on CBC, which proves these tiny models optimal
// at once.
class PatternFinderCbcTest : public PatternFinderTest {
protected:
    ScopedEnv backend{"TAVIREL_SOLVER_BACKEND", "cbc"};
};

TEST_F(PatternFinderCbcTest, ACopyThatDoesNotFitIsReplacedByTheClassSolvedAlone) {
    // Each class has a mathematics teacher of its own.
    add_full_week(2);
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 7);
    // The teacher of the first class is barred from the second. Any copy of the first week carries
    // him along, so it has to be rejected whatever its shift.
    sql("UPDATE Teachers SET limited_to_classrooms = ? WHERE id = ?",
        {std::to_string(a), lessons[0].teacher});
    const int second = add_subject_teacher("دوم", lessons[0].subject, 6);
    sql("UPDATE Teachers SET limited_to_classrooms = ? WHERE id = ?", {std::to_string(b), second});
    auto svc = service();
    const GeneratorResult result = svc->build_for({classroom(a), classroom(b)});

    EXPECT_TRUE(result.failed_classes.empty());
    // One solve for the first class and one for the second after its copy was rejected. A rejected
    // copy does not count as an accepted rotation.
    EXPECT_EQ(svc->solve_stats.size(), 2u);
    EXPECT_EQ(svc->rotations_accepted, 0);
    EXPECT_TRUE(log.contains("الگوی چرخیده برای کلاس " + std::to_string(b) +
                             " نامعتبر است، جداگانه حل می\u200cشود."));
    EXPECT_EQ(teachers_of(a, lessons[0].subject), std::set<int>{lessons[0].teacher});
    // The replacement comes from a new solve with the candidates of this class, so the second
    // class has its own teacher and none of the first one's lessons.
    EXPECT_EQ(teachers_of(b, lessons[0].subject), std::set<int>{second});
    EXPECT_EQ(problems({a, b}), std::vector<std::string>{});
    // Solved alone, not from a copy: no "new pattern" report for it.
    EXPECT_EQ(reports_of("یک الگوی جدید برای برنامه تولید شد..."), 1);
}

TEST_F(PatternFinderCbcTest, ACopyMayNotTakeMoreOfAGroupThanItHasLeftOverTheWeek) {
    // Mathematics has 6 + 2 hours for two classes of 6: after the first class
    // 2 are left, enough for every single period of a copy but not for its
    // week. The second class cannot be placed at all.
    add_full_week(2);
    sql("UPDATE TeacherSubjects SET allocated_hours = 8 WHERE teacher_id = ?", {lessons[0].teacher});
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 7);
    auto svc = service();
    // The copy fails because the week needs 6 and 2 are left. Solving the class alone fails for
    // the same shortage, and so do the relaxed and the forced attempt, because no mode gives a
    // teacher more hours.
    const GeneratorResult result = svc->build_for({classroom(a), classroom(b)});

    ASSERT_EQ(result.failed_classes.size(), 1u);
    EXPECT_EQ(result.failed_classes[0].id, b);
    EXPECT_EQ(svc->rotations_accepted, 0);
    EXPECT_TRUE(log.contains("معلم " + std::to_string(lessons[0].teacher) + " ساعت کافی برای گروه " +
                             std::to_string(lessons[0].subject) + " در کلاس " + std::to_string(b) +
                             " ندارد: باقیمانده=2، موردنیاز=6"));
    EXPECT_EQ(problems({a}), std::vector<std::string>{});
    // A failed class still has its rows in the table, all with empty halves. The size is checked
    // first because the loop below would pass on an empty list.
    EXPECT_TRUE(schedule_vm->get_classroom_schedule(b).size() > 0);
    for (const auto& cell : schedule_vm->get_classroom_schedule(b)) EXPECT_FALSE(cell.subject_id_1);
}

TEST_F(PatternFinderCbcTest, AClassWhoseSubjectHasNoTeacherIsReportedFailed) {
    // Art has no teacher at all: the class must not pass as solved without
    // its art hours, neither normally, relaxed nor forced.
    add_lesson("ریاضی", 6, 6);
    add_lesson("علوم", 6, 6);
    const int art = add_subject("هنر", 2, "7");
    const int a = add_classroom("الف", 7);
    auto svc = service();
    // Called directly, a single attempt returns false and stores no pattern. The missing log line
    // shows that the lack of a teacher is noticed before a solver starts.
    EXPECT_FALSE(svc->_solve_all_classes({classroom(a)}, false));
    EXPECT_TRUE(svc->valid_patterns->empty());
    EXPECT_FALSE(log.contains("شروع حل...")) << "no solver ran";

    const GeneratorResult result = svc->build_for({classroom(a)});
    ASSERT_EQ(result.failed_classes.size(), 1u);
    EXPECT_EQ(result.failed_classes[0], (scheduler::FailedClass{a, "الف"}));
    EXPECT_TRUE(result.patterns.empty());
    // Reported once, although the class goes through three attempts.
    EXPECT_EQ(reports_of("در حال پردازش کلاس الف"), 1);
    EXPECT_TRUE(log.contains("زمانبندی تکمیل شد؛ نرخ موفقیت: 0.0%"));
    // The log has not been cleared since the start: one line from the direct call and three from
    // build_for, for its normal, relaxed and forced attempts.
    EXPECT_EQ(log.starting_with("درس هنر (شناسه: " + std::to_string(art) + ")").size(), 4u);
}

TEST_F(PatternFinderCbcTest, FailedClassesAreTriedRelaxedAndThenForced) {
    struct Case {
        const char* what;
        std::function<void(PatternFinderCbcTest&)> build;
        bool relaxed_places;  // else only the forced solve does
    };
    const std::vector<Case> cases = {
        {"the mathematics teacher comes on two days: three halves a day give only 4 of 6 hours",
         [](PatternFinderCbcTest& t) {
             t.add_full_week(1);
             // In whole periods, a cap of 3 halves allows one lesson a day, so two days give 2 x 2
             // = 4 of 6 hours. The relaxed cap of 4 allows two lessons a day, up to 8 hours, which
             // is enough.
             t.sql("UPDATE Teachers SET available_days = '1,2' WHERE id = ?", {t.lessons[0].teacher});
         },
         true},
        {"mathematics needs two teachers of 4 and 2 hours left",
         [](PatternFinderCbcTest& t) {
             t.add_full_week(1);
             t.sql("UPDATE TeacherSubjects SET allocated_hours = 4 WHERE teacher_id = ?",
                   {t.lessons[0].teacher});
             // 4 + 2 covers the 6 hours only if two teachers share the subject. The normal and the
             // relaxed mode demand one teacher for a subject; the forced mode drops that rule.
             t.add_subject_teacher("دوم", t.lessons[0].subject, 2);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so each starts by removing the teachers and subjects of
        // the one before. Otherwise its spare teachers could make the new case solvable too early.
        sql("DELETE FROM TeacherSubjects");
        sql("DELETE FROM Teachers");
        sql("DELETE FROM Subjects");
        sql("UPDATE Schedules SET subject_id_1 = NULL, subject_id_2 = NULL, teacher_id_1 = NULL, "
            "teacher_id_2 = NULL, is_forbidden_slot_1 = 0, is_forbidden_slot_2 = 0");
        log.clear();
        reports.clear();
        c.build(*this);
        const int a = add_classroom(c.what, 7);
        auto svc = service();
        const GeneratorResult result = svc->build_for({classroom(a)});
        EXPECT_TRUE(result.failed_classes.empty());
        EXPECT_TRUE(result.patterns.contains(a));
        EXPECT_TRUE(log.contains("در حال پردازش 1 کلاس ناموفق..."));
        EXPECT_EQ(log.count("محدودیت تکرار درس در یک روز فعال شد با حداکثر 4 تک\u200cزنگ در روز"), 1)
            << "relaxed keeps the cap at its relaxed height";
        // Each attempt that reaches the solver leaves an entry, the failed ones included: normal
        // and relaxed make 2, with the forced one it is 3. The last entry is the attempt that
        // placed the class.
        EXPECT_EQ(svc->solve_stats.size(), c.relaxed_places ? 2u : 3u);
        EXPECT_EQ(svc->solve_stats.back().forced, !c.relaxed_places);
        EXPECT_EQ(problems({a}), std::vector<std::string>{});
        // The class goes too, rows first, so that the next case again works with a single class.
        sql("DELETE FROM Schedules WHERE classrooms_id = ?", {a});
        sql("DELETE FROM Classrooms WHERE id = ?", {a});
    }
}

TEST_F(PatternFinderCbcTest, SavingWritesEveryPeriodOfTheWeekAndKeepsNothingOfAnEarlierRun) {
    const Lesson math = add_lesson("ریاضی", 2, 2);
    const int a = add_classroom("الف", 7);
    const int old = add_teacher("معلم", "قدیمی", "");
    // An earlier run left a lesson on day 2 and locked halves on day 1.
    set_cell(a, 2, 1, math.subject, math.subject, old, old);
    set_cell(a, 1, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, true);
    auto svc = service();
    Pattern week;
    // The pattern is made by hand, with every working day present and its three periods empty, so
    // saving is tested without a solver. Only day 1, period 1 gets a lesson.
    for (int d : svc->day_ids) week[d] = std::vector<PeriodSlot>(3);
    week[1][0] = PeriodEntry{math.subject, math.teacher, math.subject, math.teacher};
    svc->valid_patterns->insert_or_assign(a, week);
    svc->_save_patterns_to_db();

    const Schedule lesson = cell(a, 1, 1);
    EXPECT_EQ(lesson.subject_id_1, math.subject);
    EXPECT_EQ(lesson.teacher_id_2, math.teacher);
    // The earlier run had locked both halves of this cell; writing the lesson must remove the
    // locks as well.
    EXPECT_FALSE(lesson.is_forbidden_slot_1);
    EXPECT_FALSE(lesson.is_forbidden_slot_2);
    const Schedule cleared = cell(a, 2, 1);
    // The pattern has an empty period here. It must be written as empty, not skipped, or the
    // earlier run's lesson would survive in the stored week.
    EXPECT_FALSE(cleared.subject_id_1);
    EXPECT_FALSE(cleared.teacher_id_1);
    EXPECT_FALSE(cleared.subject_id_2);
    EXPECT_EQ(problems({a}), std::vector<std::string>{});
    EXPECT_EQ(reports_of(" کلاس الف ذخیره شد."), 1);
    // Saving again changes nothing, and cells changed since are written again.
    const auto before = schedule_vm->get_classroom_schedule(a);
    svc->_save_patterns_to_db();
    EXPECT_EQ(schedule_vm->get_classroom_schedule(a), before);
    set_cell(a, 1, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, true);
    // Brings back both leftovers, the locks and the old lesson, after two saves. The next save
    // must write them over, so it cannot rely on what it wrote before.
    set_cell(a, 2, 1, math.subject, math.subject, old, old);
    svc->_save_patterns_to_db();
    EXPECT_EQ(schedule_vm->get_classroom_schedule(a), before);
    // One report for each of the three saves, even the second, which changed nothing.
    EXPECT_EQ(reports_of(" کلاس الف ذخیره شد."), 3);
}

TEST_F(PatternFinderCbcTest, ClassesAreTakenByGradeThenSubjectCountThenHours) {
    // Per major its own subjects: 3 subjects of grade 7 in major 1, 2
    // subjects of 10 hours in major 2, 2 subjects of 4 hours in major 3, and
    // one subject of grade 6 in major 1.
    for (const char* n : {"ریاضی", "علوم", "ادبیات"}) add_lesson(n, 4, 4, "7", 1);
    add_lesson("هندسه", 4, 4, "7", 2);
    add_lesson("آمار", 6, 6, "7", 2);
    add_lesson("قرآن", 2, 2, "7", 3);
    add_lesson("هنر", 2, 2, "7", 3);
    add_lesson("نگارش", 2, 2, "6", 1);
    const int three = add_classroom("سه درس", 7, 1);
    const int ten = add_classroom("ده ساعت", 7, 2);
    const int four = add_classroom("چهار ساعت", 7, 3);
    const int six = add_classroom("ششم", 6, 1);
    auto svc = service();
    // Handed over in an order that differs from the expected one, so the result must come from
    // sorting.
    svc->build_for({classroom(three), classroom(ten), classroom(four), classroom(six)});
    const auto order = log.starting_with("در حال پردازش کلاس ");
    ASSERT_EQ(order.size(), 4u);
    // Grade 6 comes first. Within grade 7 the two classes with 2 subjects precede the one with 3,
    // and between those two 4 hours come before 10. Smaller values go first on all three keys.
    const std::pair<int, int> expected[] = {{six, 6}, {four, 7}, {ten, 7}, {three, 7}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], "در حال پردازش کلاس " + std::to_string(i + 1) +
                                                          "/4 (شناسه: " + std::to_string(expected[i].first) +
                                                          "، پایه: " + std::to_string(expected[i].second) +
                                                          ")");
}

TEST_F(PatternFinderCbcTest, GuardsStopAModelBeforeItIsBuilt) {
    add_full_week(1);
    const int a = add_classroom("الف", 7);
    // The threshold itself is still allowed: 95.0 solves and 96.0 is refused, so the comparison is
    // a strict "greater than".
    for (double percent : {96.0, 95.0}) {
        SCOPED_TRACE(percent);
        scheduler::SystemProbe probe = scheduler::default_system_probe();
        // Captured by value, because the lambda is stored in the probe and called later from
        // within the service.
        probe.memory_percent = [percent] { return percent; };
        scheduler::ScopedSystemProbe scoped(probe);
        reports.clear();
        log.clear();
        auto svc = service();
        const bool solved = svc->_solve_all_classes({classroom(a)}, false);
        EXPECT_EQ(solved, percent <= 95);
        EXPECT_EQ(log.contains("محدودیت حافظه رد شد: استفاده فعلی 96.0% > آستانه 95%"), percent > 95);
        EXPECT_EQ(reports_of("به دلیل محدودیت حافظه متوقف شد"), percent > 95 ? 1 : 0);
    }
    // 31 hours do not fit 30 halves.
    add_lesson("هنر", 1, 1);
    auto svc = service();
    // Adding the single hour makes 30 + 1 = 31 against five days of three periods of two halves.
    // The sum alone rules out a solution, and the log names both numbers.
    EXPECT_FALSE(svc->_solve_all_classes({classroom(a)}, false));
    EXPECT_TRUE(log.contains("کل ساعات موردنیاز از ظرفیت بیشتر است: موردنیاز=31، ظرفیت=30"));
}

TEST_F(PatternFinderCbcTest, TheSolverIsGivenBetweenOneAndThreeHundredSeconds) {
    add_lesson("ریاضی", 2, 2);
    const int a = add_classroom("الف", 7);
    struct Case {
        std::optional<int> option;  // none: the service's default options
        double limit;
    };
    // The option is held within 1 to 300: 301 becomes 300, while 0 and -5 become 1. Values inside
    // the range pass unchanged, the lower end included.
    const Case cases[] = {{std::nullopt, 300}, {900, 300}, {301, 300}, {30, 30}, {1, 1}, {0, 1}, {-5, 1}};
    for (const auto& c : cases) {
        // The -1000 only labels the case without options in a failure message; it is not passed to
        // the service.
        SCOPED_TRACE(c.option.value_or(-1000));
        std::optional<SchedulerOptions> options;
        if (c.option) {
            options.emplace();
            options->max_solver_time = *c.option;
        }
        // Made directly rather than through service(), to pass no options at all in the first
        // case. The progress callback is empty too, so the service has to cope with having nobody
        // to report to.
        SchedulerServiceV3 svc(teacher_vm, schedule_vm, subject_vm, 3, options, {}, view_models());
        ASSERT_TRUE(svc._solve_all_classes({classroom(a)}, false));
        ASSERT_EQ(svc.solve_stats.size(), 1u);
        EXPECT_DOUBLE_EQ(svc.solve_stats[0].time_limit, c.limit);
    }
}

TEST_F(PatternFinderCbcTest, LessonsThatEarnMoreAreDecidedFirst) {
    // A lesson earns its objective weight and, when it takes the first half,
    // that of the period it occupies: a lesson in the unrewarded last period
    // must come after the same lesson in a middle one.
    add_standard_subjects();
    const int a = add_classroom("الف", 7);
    auto svc = service();
    SearchOrderSeen seen;
    // The hook has to be in place before the solve, as it fills seen with the names and rewards of
    // the model's variables.
    svc->before_solve = seen.hook();
    ASSERT_TRUE(svc->_solve_all_classes({classroom(a)}, false));

    seen.expect_lessons_decided_by_reward();
    // Every period but the last of a day earns something.
    for (const auto& name : seen.names) {
        // Two kinds of names are passed over: variables that are not lessons, and lessons for
        // which occupied_by gives no period, so there is no reward to look up.
        if (!SearchOrderSeen::is_lesson(name)) continue;
        const std::string occupied = SearchOrderSeen::occupied_by(name);
        if (occupied.empty()) continue;
        // Periods are numbered from 0 in the names, so with three periods a day "_s2" is the last
        // one, the only one allowed to have no reward.
        EXPECT_TRUE(seen.reward.count(occupied) || occupied.ends_with("_s2")) << occupied;
    }
}

TEST_F(PatternFinderCbcTest, ModesDecideTheDayCapAndTheSameTeacherRule) {
    add_full_week(1);
    const int a = add_classroom("الف", 7);
    struct Case {
        bool force, relaxed;
        const char* cap_line;  // null: no cap
        bool same_teacher;
    };
    // Force outweighs relaxed: with force set the cap and the rule of one teacher per subject both
    // vanish, whatever the other flag says. Relaxed alone only raises the cap from 3 to 4.
    const Case cases[] = {
        {false, false, "محدودیت تکرار درس در یک روز فعال شد با حداکثر 3 تک\u200cزنگ در روز", true},
        {false, true, "محدودیت تکرار درس در یک روز فعال شد با حداکثر 4 تک\u200cزنگ در روز", true},
        {true, false, nullptr, false},
        {true, true, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.force) + std::to_string(c.relaxed));
        log.clear();
        // A new service for each mode, so that no charged hours or found patterns of the mode
        // before take part. Nothing is saved in between, so the stored week stays empty.
        auto svc = service();
        ASSERT_TRUE(svc->_solve_all_classes({classroom(a)}, c.force, c.relaxed));
        EXPECT_EQ(log.starting_with("محدودیت تکرار درس").size(), c.cap_line ? 1u : 0u);
        if (c.cap_line) {
            EXPECT_TRUE(log.contains(c.cap_line));
        }
        EXPECT_EQ(log.contains("محدودیت معلم یکسان برای درس اعمال شد."), c.same_teacher);
        // The log writes the flags capitalised, as "True" and "False", and the line is compared
        // whole, so the spelling matters.
        const std::string flags = std::string("تخصیص اجباری=") + (c.force ? "True" : "False") +
                                  "، حالت انعطاف\u200cپذیر=" + (c.relaxed ? "True" : "False") + ")";
        EXPECT_TRUE(log.contains("شروع برنامه\u200cریز برای کلاس\u200cها (تعداد: 1، " + flags));
    }
}

TEST_F(PatternFinderCbcTest, CandidatesAreRankedAndATeacherWithoutOfficialHoursStaysACandidate) {
    const int s = add_subject("ریاضی", 2, "7");
    // Equal scores (main subject, same hours left, the same days score):
    // more presence days first, then more official hours; no official hours
    // counts as none instead of dropping the whole list.
    const int few_days = add_teacher("معلم", "سه روز", std::to_string(s), "1,2,3", 30);
    const int more_days = add_teacher("معلم", "پنج روز", std::to_string(s), "1,2,3,4,5", 10);
    const int same_days = add_teacher("معلم", "پنج روز بیشتر", std::to_string(s), "1,2,3,4,5", 20);
    const int no_hours = add_teacher("معلم", "بی ساعت", std::to_string(s), "1,2,3,4,5", 20);
    // The field is emptied after the teacher was made with 20 hours. An empty text is not a
    // number, and it must not upset the ranking of the others.
    sql("UPDATE Teachers SET available_hours = '' WHERE id = ?", {no_hours});
    for (int t : {few_days, more_days, same_days, no_hours}) add_group(t, std::to_string(s), 2);
    const int a = add_classroom("الف", 7);
    auto svc = service();
    const auto lists = svc->_build_global_available_teachers_cache({classroom(a)}, false);
    // One class and one subject over five days of three periods give 1 x 1 x 5 x 3 = 15 lists, and
    // one progress report goes with each. The last report stands at 70, so this phase ends there.
    EXPECT_EQ(lists.size(), 15u);
    EXPECT_EQ(reports.size(), 15u);
    EXPECT_DOUBLE_EQ(reports.back().first, 70.0);
    EXPECT_EQ(reports.back().second, "در حال آماده سازی الف: 15/15");
    // The teacher model gives three: the one without official hours ranks
    // among them as having none.
    sql("DELETE FROM TeacherSubjects WHERE teacher_id = ?", {more_days});
    // The deleted group must be gone from the candidates, so a new service is built after the
    // change instead of asking the first one again.
    auto again = service();
    const auto ranked = again->_build_global_available_teachers_cache({classroom(a)}, false);
    std::vector<int> ids;
    // The key is class, subject, day, period, with days and periods counted from 1 here.
    for (const auto& e : ranked.at({a, s, 1, 1})) ids.push_back(*e.teacher.id);
    // The five-day teachers come first, 20 hours ahead of none. The three-day teacher is last in
    // spite of his 30 hours, because days are compared before hours.
    EXPECT_EQ(ids, (std::vector<int>{same_days, no_hours, few_days}));
}

TEST_F(PatternFinderCbcTest, RotationTurnsEachDayAndPutsItsEmptyPeriodsLast) {
    // Must come before service(), which reads the number of periods from the school when it is
    // made.
    sql("UPDATE School SET total_slots_per_day = 6");
    auto svc = service();
    svc->day_ids = {1, 2};
    const auto letter = [](int n) -> PeriodSlot { return PeriodEntry{n, n, n, n}; };
    const PeriodSlot none;
    // The worked example of the two days A B - C D - and E F G H I J.
    Pattern base;
    base[1] = {letter(1), letter(2), none, letter(3), letter(4), none};
    base[2] = {letter(5), letter(6), letter(7), letter(8), letter(9), letter(10)};
    base[3] = {letter(11), none, none, none, none, none};  // not a working day here
    struct Case {
        int rotation;
        std::vector<PeriodSlot> day1, day2;
    };
    // Lessons move up over the gaps before they turn: A B - C D - becomes A B C D, and a shift of
    // 1 gives B C D A with the two empty periods behind. The shift reduced on one day is the one
    // used for the next: 5 becomes 1 on day 1, so day 2 turns by 1 although 5 mod 6 would be 5.
    const std::vector<Case> cases = {
        {1,
         {letter(2), letter(3), letter(4), letter(1), none, none},
         {letter(6), letter(7), letter(8), letter(9), letter(10), letter(5)}},
        // 5 mod 4 = 1 on day 1, and that shift carries into day 2.
        {5,
         {letter(2), letter(3), letter(4), letter(1), none, none},
         {letter(6), letter(7), letter(8), letter(9), letter(10), letter(5)}},
        // 4 mod 4 = 0 carries too: day 2 keeps its order.
        {4,
         {letter(1), letter(2), letter(3), letter(4), none, none},
         {letter(5), letter(6), letter(7), letter(8), letter(9), letter(10)}},
        {0,
         {letter(1), letter(2), letter(3), letter(4), none, none},
         {letter(5), letter(6), letter(7), letter(8), letter(9), letter(10)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        reports.clear();
        const Pattern copy = base;
        const Pattern turned = svc->_rotate_pattern(base, c.rotation);
        // The base serves several copies, so rotating must leave it as it was.
        EXPECT_EQ(base, copy);
        // Day 3 is in the base but not in day_ids, so the result holds two days only.
        ASSERT_EQ(turned.size(), 2u);
        EXPECT_EQ(turned.at(1), c.day1);
        EXPECT_EQ(turned.at(2), c.day2);
        EXPECT_EQ(reports, (std::vector<std::pair<double, std::string>>{
                               {71, "استفاده از الگوی پیدا شده برای کلاس بعدی..."}}));
    }
    // An empty first day sets the shift to 0 for the days after it.
    Pattern empty_first = base;
    // A day without lessons has no count to divide by. The shift becomes 0 there and stays 0, so
    // day 2 comes back in its own order, where a shift of 3 would have turned it by half.
    empty_first[1] = std::vector<PeriodSlot>(6);
    const Pattern turned = svc->_rotate_pattern(empty_first, 3);
    EXPECT_EQ(turned.at(1), std::vector<PeriodSlot>(6));
    EXPECT_EQ(turned.at(2), base.at(2));
    // A working day the base lacks is an error.
    svc->day_ids = {1, 2, 4};
    EXPECT_THROW(svc->_rotate_pattern(base, 1), std::out_of_range);
}

// Validation of hand-made copies for class "ب": five subjects of two hours
// each, one a day as a full lesson in period 1. Class "الف" already holds
// the same lessons in period 2.
class RotationCheckTest : public PatternFinderCbcTest {
public:
    struct Case {
        const char* what;
        std::function<void(RotationCheckTest&)> change;          // before the service is made
        std::function<void(Pattern&, RotationCheckTest&)> edit;  // of the copy
        bool accepted;
        // Null for the accepted case. The piece names the rule that must reject the copy, so a
        // rejection for another reason does not pass.
        const char* reason;  // a piece of the rejection line
    };

    // Rebuilds the school for a case, puts the other class's week into valid_patterns by hand and
    // validates one copy. change runs before the service is made because the service takes the
    // hours left from the stored rows; edit runs after the copy is built because it alters the
    // copy itself.
    void run(const Case& c) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"TeacherAvailableSlots", "TeacherSubjects", "Teachers", "Subjects"})
            sql(std::string("DELETE FROM ") + table);
        lessons.clear();
        const char* names[] = {"ریاضی", "علوم", "ادبیات", "عربی", "زبان"};
        for (const char* n : names) lessons.push_back(add_lesson(n, 2, 4));
        // The two classes are made on the first case only. Their table is not among those cleared
        // above, so the ids stay the same for the rest.
        if (b == 0) {
            a = add_classroom("الف", 7);
            b = add_classroom("ب", 7);
        }
        if (c.change) c.change(*this);
        log.clear();
        auto svc = service();
        Pattern week;
        Pattern other;
        for (int d : svc->day_ids) {
            // Day ids run from 1 and lessons from 0, so the first subject is taught on day 1. The
            // cases about the first teacher depend on that.
            const Lesson& l = lessons[static_cast<std::size_t>(d - 1)];
            const PeriodEntry full{l.subject, l.teacher, l.subject, l.teacher};
            week[d] = {full, std::nullopt, std::nullopt};
            other[d] = {std::nullopt, full, std::nullopt};
        }
        svc->valid_patterns->insert_or_assign(a, other);
        if (c.edit) c.edit(week, *this);
        // A copy of the map, not a reference, so that the comparison after the call can show a
        // change.
        const auto hours = svc->teacher_selector->teacher_hours_cache;
        EXPECT_EQ(
            svc->_validate_rotated_pattern(b, week, hours, schedule_vm->get_classroom_subjects_by_id(b)),
            c.accepted);
        EXPECT_EQ(svc->teacher_selector->teacher_hours_cache, hours) << "nothing is charged";
        if (c.reason) {
            bool logged = false;
            for (const auto& l : log.lines()) logged = logged || l.find(c.reason) != std::string::npos;
            EXPECT_TRUE(logged) << c.reason;
        }
    }

    int a = 0;
    int b = 0;
    // Set by a case's change and read by its edit, the only link between the two.
    Lesson extra{};
};

TEST_F(RotationCheckTest, ACopyMustFitTheNewClass) {
    auto teacher = [](int i) {
        // The id is looked up when a case runs, not when the table is written: every case deletes
        // the teachers and adds new ones, so an id taken earlier would be stale.
        return [i](RotationCheckTest& t) { return t.lessons[static_cast<std::size_t>(i)].teacher; };
    };
    const auto first = teacher(0);
    const std::vector<Case> cases = {
        {"the week as it is", nullptr, nullptr, true, nullptr},
        {"a lesson in the period in which the other class has the same teacher", nullptr,
         [](Pattern& p, RotationCheckTest&) { std::swap(p[1][0], p[1][1]); }, false, "تداخل معلم در کلاس"},
        {"the first teacher's group is spent",
         [first](RotationCheckTest& t) {
             // The row stays with 0 hours, which tests the count. A missing row is a different
             // rejection and has its own case at the end.
             t.sql("UPDATE TeacherSubjects SET allocated_hours = 0 WHERE teacher_id = ?", {first(t)});
         },
         nullptr, false, "باقیمانده=0، موردنیاز=2"},
        {"one hour left is not enough for a full lesson",
         [first](RotationCheckTest& t) {
             t.sql("UPDATE TeacherSubjects SET allocated_hours = 1 WHERE teacher_id = ?", {first(t)});
         },
         nullptr, false, "باقیمانده=1، موردنیاز=2"},
        {"the first teacher may not teach grade 7",
         [first](RotationCheckTest& t) {
             t.sql("UPDATE Teachers SET forbidden_grade_ids = '7' WHERE id = ?", {first(t)});
         },
         nullptr, false, "مجاز نیست"},
        {"the first teacher is limited to the other class",
         [first](RotationCheckTest& t) {
             t.sql("UPDATE Teachers SET limited_to_classrooms = ? WHERE id = ?",
                   {std::to_string(t.a), first(t)});
         },
         nullptr, false, "مجاز نیست"},
        {"the first teacher's period 1 of day 1 is closed",
         [first](RotationCheckTest& t) { t.add_availability(first(t), 1, "0,1,1"); }, nullptr, false,
         "در دسترس نیست"},
        {"the first teacher does not come on day 1",
         [first](RotationCheckTest& t) {
             // His lesson in the copy is on day 1, so leaving out that day is enough to reject the
             // week, although days 2 and 3 remain.
             t.sql("UPDATE Teachers SET available_days = '2,3' WHERE id = ?", {first(t)});
         },
         nullptr, false, "در دسترس نیست"},
        {"the copy lacks one of the class's five subjects (similarity 0.8)", nullptr,
         [](Pattern& p, RotationCheckTest&) { p[5][0].reset(); }, false,
         "در الگو (0) با کلاس (2) مطابقت ندارد"},
        {"the copy holds a subject the class does not take (similarity 5/6)",
         [](RotationCheckTest& t) { t.extra = t.add_lesson("هنر", 2, 2, "8"); },
         [](Pattern& p, RotationCheckTest& t) {
             // The subject belongs to grade 8 but has a teacher with enough hours, and the period
             // was empty. The foreign subject itself is therefore what gets the copy rejected,
             // even though the five proper ones are all there.
             p[1][2] = PeriodEntry{t.extra.subject, t.extra.teacher, t.extra.subject, t.extra.teacher};
         },
         false, "آن را ندارد"},
        {"a subject with twice its hours", nullptr, [](Pattern& p, RotationCheckTest&) { p[1][2] = p[1][0]; },
         false, "در الگو (4) با کلاس (2) مطابقت ندارد"},
        {"a teacher without a group for his subject",
         [](RotationCheckTest& t) {
             // The teacher himself stays and is still named in the copy for day 2; only the row
             // that holds his hours for the subject is gone.
             t.sql("DELETE FROM TeacherSubjects WHERE teacher_id = ?", {t.lessons[1].teacher});
         },
         nullptr, false, "No group found for teacher"},
    };
    for (const auto& c : cases) run(c);
}

}  // namespace
}  // namespace tavirel::testing
