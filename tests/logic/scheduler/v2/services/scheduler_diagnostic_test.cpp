/*
 * Tests EnhancedSchedulerDiagnostic, which explains why no timetable was found, both check by
 * check and through diagnose_failure, which gathers the results with the capacity issue in front.
 * A check returns issues and suggestions and may write debug lines, and the tests compare all of
 * these as exact texts. A test first writes its school into the database, then calls diagnostic(),
 * which builds a service and a diagnostic on top of it; data changed later calls for a new
 * diagnostic. A fixed machine probe keeps the real load out of the results.
 */
#include "logic/scheduler/v2/services/scheduler_diagnostic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "logic/scheduler/common/solver_fixture.h"
#include "logic/scheduler/common/system_info.h"
#include "logic/scheduler/v2/services/scheduler_service_v2.h"
#include "utils/logging/logger.h"

namespace tavirel::testing {
namespace {

using scheduler::v2::Diagnosis;
using scheduler::v2::EnhancedSchedulerDiagnostic;
using scheduler::v2::SchedulerOptions;
using scheduler::v2::SchedulerServiceV2;

// The diagnosis logger's lines while it lives, with its console kept quiet.
class DiagnosticLog {
public:
    // Existing handlers are raised above the highest level before the own one is added; in the
    // other order the own handler would be silenced as well.
    DiagnosticLog() {
        auto& logger = scheduler::v2::diagnostic_logger();
        for (const auto& h : logger.handlers()) {
            quieted_.emplace_back(h, h->level());
            h->setLevel(logging::CRITICAL + 1);
        }
        logger.addHandler(handler_);
    }
    // Puts the remembered levels back, since the logger and its other handlers go on being used
    // after this object.
    ~DiagnosticLog() {
        scheduler::v2::diagnostic_logger().removeHandler(handler_);
        for (auto& [h, level] : quieted_) h->setLevel(level);
    }
    // "LEVEL message" per line.
    std::vector<std::string> lines() const {
        std::lock_guard lock(handler_->mutex);
        return handler_->lines;
    }
    // Keeps the debug lines and cuts off their level; "DEBUG " is six characters long.
    std::vector<std::string> debug_lines() const {
        std::vector<std::string> out;
        for (const auto& l : lines())
            if (l.rfind("DEBUG ", 0) == 0) out.push_back(l.substr(6));
        return out;
    }
    void clear() {
        std::lock_guard lock(handler_->mutex);
        handler_->lines.clear();
    }

private:
    struct Handler : logging::LogHandler {
        std::mutex mutex;
        std::vector<std::string> lines;
        void emit_(const logging::LogRecord& r) override {
            std::lock_guard lock(mutex);
            // The level is stored in front of the text, so one comparison covers both.
            lines.push_back(r.levelname + " " + r.message);
        }
    };
    std::shared_ptr<Handler> handler_ = std::make_shared<Handler>();
    // The quieted handlers with their former levels. Holding them by shared pointer keeps them
    // alive until the destructor restores them.
    std::vector<std::pair<std::shared_ptr<logging::LogHandler>, int>> quieted_;
};

// A probe with fixed memory and processor figures, so the diagnosis never
// waits a second for a real sample.
scheduler::SystemProbe probe(double memory, double cpu) {
    // The figures not replaced here stay those of the real machine.
    auto p = scheduler::default_system_probe();
    p.memory_percent = [memory] { return memory; };
    p.cpu_percent = [cpu] { return cpu; };
    return p;
}

// Five working days of two periods (capacity 20 halves per class), grade 7.
class DiagnosticTest : public SolverFixture {
protected:
    // Two periods on each of five days, with two halves to a period, give the 20 halves that the
    // capacity checks count on.
    void SetUp() override {
        SolverFixture::SetUp();
        add_school(2, 2);
    }
    // Made after the data: the teacher model reads it when it is built.
    EnhancedSchedulerDiagnostic& diagnostic(int max_slots = 3) {
        SchedulerOptions options;
        options.max_solver_time = 5;
        // A second call replaces both the service and the diagnostic, so a reference from an
        // earlier call must not be used after it.
        service = std::make_unique<SchedulerServiceV2>(teacher_vm, schedule_vm, subject_vm,
                                                       school_vm->get_total_slots_per_day(), options, nullptr,
                                                       5, max_slots, true, true, view_models());
        diag = std::make_unique<EnhancedSchedulerDiagnostic>(*service);
        return *diag;
    }
    std::vector<Classroom> classes(std::initializer_list<int> ids) {
        std::vector<Classroom> out;
        for (int id : ids) out.push_back(classroom(id));
        return out;
    }

    // 40 percent memory and 10 percent processor load lie below the reporting limit of 95. A probe
    // made inside a test takes over for its own scope.
    scheduler::ScopedSystemProbe quiet_machine{probe(40, 10)};
    DiagnosticLog dlog;
    std::unique_ptr<SchedulerServiceV2> service;
    // Declared after service and therefore destroyed before it, because it is built on that
    // service.
    std::unique_ptr<EnhancedSchedulerDiagnostic> diag;
};

TEST_F(DiagnosticTest, LogShowsEachDistinctTextOnceAndAnAllClearLineWhenNothingWasFound) {
    auto& d = diagnostic();
    // Without issues the suggestions are dropped and a single info line is written.
    d._log_diagnosis({}, {"ignored"});
    EXPECT_EQ(dlog.lines(),
              std::vector<std::string>{
                  "INFO هیچ مشکل بحرانی یافت نشد. solver می\u200cتواند درس\u200cها را جابجا کند."});

    dlog.clear();
    // The repeated issue is written once, in the place where it first stood. The heading for
    // suggestions appears although there are none.
    d._log_diagnosis({"الف", "ب", "الف"}, {});
    EXPECT_EQ(dlog.lines(), (std::vector<std::string>{
                                "ERROR تشخیص مشکلات زمان\u200cبندی (تمرکز روی پوشش و همزمانی):",
                                "ERROR  - الف",
                                "ERROR  - ب",
                                "INFO پیشنهادها:",
                            }));
}

TEST_F(DiagnosticTest, CapacityIssueComesFirstOnlyWhenNeededHoursExceedTheWeek) {
    // 20 halves a week: 4 x 4 + 4 fills it exactly.
    for (int i = 0; i < 5; ++i) add_lesson("درس" + std::to_string(i), 4, 40);
    const int c = add_classroom("الف", 7);
    auto& d = diagnostic();
    // Five subjects of 4 hours need 20, and the week offers 5 x 2 x 2 = 20.
    EXPECT_EQ(d._check_total_hours(classes({c})), std::make_pair(20, 20));
    Diagnosis found = d.diagnose_failure(classes({c}));
    // Needing exactly what the week offers is no capacity issue; other checks may still report
    // something.
    EXPECT_TRUE(found.issues.empty() || found.issues.front().find("ظرفیت") == std::string::npos);

    // One more hour makes 21 against 20. The new subject gets a teacher with hours to spare, so
    // that the week is what falls short.
    const int extra = add_subject("اضافه", 1, "7");
    add_subject_teacher("اضافی", extra, 10);
    // Built anew, because the earlier diagnostic read its teachers before this one was added.
    found = diagnostic().diagnose_failure(classes({c}));
    ASSERT_FALSE(found.issues.empty());
    EXPECT_EQ(found.issues.front(), "ساعات مورد نیاز کل (21) بیش از ظرفیت موجود (20) است.");
    EXPECT_EQ(
        found.suggestions.front(),
        "ساعات دروس را کاهش دهید، کلاس\u200cهای بیشتری اضافه کنید یا تعداد روزهای کاری را افزایش دهید.");
}

TEST_F(DiagnosticTest, EmptyClassListHasNoCapacityIssueButAnInputIssue) {
    // Supplies a teacher with hours left, so that the checks on staff stay silent and the missing
    // classes are the one issue.
    add_lesson("ریاضی", 4, 4);
    auto& d = diagnostic();
    // Without classes both the need and the capacity are 0, and 0 does not exceed 0.
    EXPECT_EQ(d._check_total_hours({}), std::make_pair(0, 0));
    const Diagnosis found = d.diagnose_failure({});
    EXPECT_EQ(found.issues, std::vector<std::string>{"هیچ کلاسی ارائه نشده."});
    EXPECT_EQ(found.suggestions, std::vector<std::string>{"کلاس\u200cها را اضافه کنید."});
}

TEST_F(DiagnosticTest, TeachersWithoutHoursLeftAreNamedByLastNameOrId) {
    const int math = add_subject("ریاضی", 4, "7");
    const int nameless = add_teacher("علی", "", std::to_string(math));  // no group at all
    add_subject_teacher("رضایی", math, 1);
    // Has 2 hours, and the cell stored below uses both halves of a period for him, which leaves 0.
    // The cell has to be written before the diagnostic is built.
    const int spent = add_subject_teacher("کریمی", math, 2);
    const int c = add_classroom("الف", 7);
    set_cell(c, 1, 1, math, math, spent, spent);
    auto& d = diagnostic();
    // An empty class list is enough, since this check goes through the teachers and not the
    // classes.
    const Diagnosis found = d._check_teacher_hours({});
    EXPECT_EQ(found.issues,
              (std::vector<std::string>{
                  "معلم ID " + std::to_string(nameless) + " هیچ ساعات باقی\u200cمانده\u200cای ندارد.",
                  "معلم کریمی هیچ ساعات باقی\u200cمانده\u200cای ندارد.",
              }));
    EXPECT_EQ(found.suggestions.back(),
              "ساعات تخصیص\u200cیافته برای معلم کریمی را افزایش دهید یا معلمان جدیدی اضافه کنید.");
    // The teacher with 1 hour left is no issue and shows up just in the debug lines.
    EXPECT_EQ(dlog.debug_lines(), std::vector<std::string>{"معلم رضایی: ساعات باقی\u200cمانده=1"});
}

TEST_F(DiagnosticTest, MachineLoadIsReportedOnlyAboveItsThresholds) {
    struct Case {
        double memory, cpu;
        std::vector<std::string> issues;
    };
    // Exactly 95.0 is still accepted. The texts round to one decimal, so 99.95 is shown as 100.0
    // and 95.06 as 95.1, while the comparison with the limit uses the full figure.
    const std::vector<Case> cases = {
        {95.0, 95.0, {}},
        {96.34, 50, {"حافظه سیستم بیش از حد استفاده شده است (96.3% > 95%)."}},
        {50, 97, {"مصرف CPU بیش از حد بالاست (97.0%)."}},
        {99.95,
         95.06,
         {"حافظه سیستم بیش از حد استفاده شده است (100.0% > 95%).", "مصرف CPU بیش از حد بالاست (95.1%)."}},
    };
    auto& d = diagnostic();
    for (const auto& c : cases) {
        // Replaces the quiet machine of the fixture until the end of this pass.
        scheduler::ScopedSystemProbe machine(probe(c.memory, c.cpu));
        dlog.clear();
        const Diagnosis found = d._check_system_resources();
        EXPECT_EQ(found.issues, c.issues) << c.memory << " " << c.cpu;
        EXPECT_EQ(found.suggestions.size(), c.issues.size());
        // A load within the limits leaves no debug line either.
        EXPECT_EQ(dlog.debug_lines().size(), c.issues.size());
    }
}

TEST_F(DiagnosticTest, InputCheckNamesClassesWithoutSubjectsAndAMissingStaff) {
    const int a = add_classroom("", 7);
    const int b = add_classroom("ب", 7);
    auto& d = diagnostic();
    // A class without a name is quoted by its id. The suggestion to define subjects is repeated
    // for each class, while the missing staff is named once.
    const Diagnosis found = d._check_input_data(classes({a, b}));
    EXPECT_EQ(found.issues, (std::vector<std::string>{"کلاس '" + std::to_string(a) + "' بدون درس است.",
                                                      "کلاس 'ب' بدون درس است.", "هیچ معلمی تعریف نشده."}));
    EXPECT_EQ(found.suggestions, (std::vector<std::string>{"دروس را تعریف کنید.", "دروس را تعریف کنید.",
                                                           "معلمان را اضافه کنید."}));
}

TEST_F(DiagnosticTest, AvailabilityCountsADayWhoseLastPeriodAloneHasATeacher) {
    const auto late = add_lesson("ریاضی", 4, 10);
    // Closes the first of the two periods. Together with the single working day set below, the
    // teacher is left with day 1, period 2, and that is enough for day 1 to count.
    add_availability(late.teacher, 1, "0,1");
    sql("UPDATE Teachers SET available_days = '1' WHERE id = ?", {late.teacher});
    add_subject("هنر", 2, "7");  // nobody teaches it
    const int c = add_classroom("", 7);
    auto& d = diagnostic();
    const Diagnosis found = d._check_teacher_availability(classes({c}), false);
    // In this check a class without a name appears as "ID" and its number.
    const std::string name = "ID " + std::to_string(c);
    EXPECT_EQ(found.issues, std::vector<std::string>{"برای درس 'هنر' در کلاس '" + name +
                                                     "' هیچ روزی با معلم در دسترس وجود ندارد."});
    EXPECT_EQ(found.suggestions,
              std::vector<std::string>{"معلمان درس 'هنر' را برای روزهای بیشتر مجاز کنید."});
    EXPECT_EQ(dlog.debug_lines(),
              std::vector<std::string>{"درس 'ریاضی' در کلاس '" + name + "': روزهای در دسترس={1}"});
}

TEST_F(DiagnosticTest, TestSolveReportsEveryEndButASolution) {
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 7);
    auto& d = diagnostic();
    // The real solve of the unconstrained model finds a solution.
    EXPECT_EQ(d._check_solver_status(classes({a, b}), false), Diagnosis{});
    // No classes means no issue from the test solve either.
    EXPECT_EQ(d._check_solver_status({}, false), Diagnosis{});

    struct Case {
        cp_model::CpSolverStatus status;
        std::string issue;
        std::vector<std::string> suggestions;
    };
    const std::vector<Case> cases = {
        {cp_model::OPTIMAL, "", {}},
        {cp_model::FEASIBLE, "", {}},
        {cp_model::INFEASIBLE,
         "INFEASIBLE",
         {"محدودیت\u200cهای مدل را بررسی کنید، ممکن است ترکیبی از محدودیت\u200cها ناسازگار باشد."}},
        {cp_model::UNKNOWN, "UNKNOWN", {"زمان حل را افزایش دهید یا مدل را ساده\u200cتر کنید."}},
        {cp_model::MODEL_INVALID, "MODEL_INVALID", {}},
    };
    // Sets the limit to 0 to show that the test solve still gets 1 second.
    service->options.max_solver_time = 0;
    for (const auto& c : cases) {
        std::vector<std::string> names;
        double limit = 0;
        // Stands in for the solver and returns the status of the case. The limit and the variable
        // names are noted on the way, so the model handed over can be checked too. It refers to
        // locals of this pass and must not be called after it.
        d.solve_test_model = [&](cp_model::CpSolver& solver, const cp_model::CpModel& model) {
            limit = solver.parameters.max_time_in_seconds;
            for (const auto& v : model.data().vars) names.push_back(v.name);
            return c.status;
        };
        dlog.clear();
        const Diagnosis found = d._check_solver_status(classes({a, b}), false);
        EXPECT_EQ(limit, 1);
        // One variable for each class, day and period: 2 x 5 x 2 = 20. The names count days from 1
        // and periods from 0, so they run from d1_s0 to d5_s1.
        ASSERT_EQ(names.size(), 2u * 5u * 2u);
        EXPECT_EQ(names.front(), "test_c" + std::to_string(a) + "_d1_s0");
        EXPECT_EQ(names.back(), "test_c" + std::to_string(b) + "_d5_s1");
        // A solution, optimal or just feasible, leaves neither an issue nor a debug line.
        if (c.issue.empty()) {
            EXPECT_EQ(found, Diagnosis{});
            EXPECT_TRUE(dlog.debug_lines().empty());
            continue;
        }
        EXPECT_EQ(found.issues, std::vector<std::string>{"Solver به دلیل '" + c.issue +
                                                         "' موفق به یافتن راه\u200cحل نشد."});
        // An invalid model is reported as an issue but comes without a suggestion.
        EXPECT_EQ(found.suggestions, c.suggestions);
        EXPECT_EQ(dlog.debug_lines(), std::vector<std::string>{"وضعیت Solver: " + c.issue});
    }
}

TEST_F(DiagnosticTest, DailyCountComparesTeachersFreeInPeriodOneWithSubjectsPerPeriod) {
    // Nine subjects over two periods: a need of 4.5 teachers a day.
    std::vector<Lesson> lessons;
    for (int i = 0; i < 9; ++i) lessons.push_back(add_lesson("درس" + std::to_string(i), 2, 20));
    const int c = add_classroom("الف", 7);
    // Day 1: four are not free in period 1 (period closed twice, absent,
    // busy in the stored timetable), five are: the need is met.
    for (int i = 0; i < 2; ++i) add_availability(lessons[i].teacher, 1, "0,1");
    // Teachers 0 and 1 have period 1 closed, teacher 2 is absent on day 1 and teacher 3 has a
    // stored lesson there, which leaves teachers 4 to 8 free.
    sql("UPDATE Teachers SET available_days = '2,3,4,5' WHERE id = ?", {lessons[2].teacher});
    set_cell(c, 1, 1, lessons[3].subject, lessons[3].subject, lessons[3].teacher, lessons[3].teacher);
    // Day 2: five absent, four free: not met.
    for (int i = 4; i < 9; ++i)
        sql("UPDATE Teachers SET available_days = '1,3,4,5' WHERE id = ?", {lessons[i].teacher});
    auto& d = diagnostic();
    const Diagnosis found = d._check_daily_teacher_count(classes({c}), false);
    // Day 2 has 4 teachers against 4.5 and is reported; with the need cut down to a whole 4 it
    // would pass. Day 1 has 5 and is enough.
    EXPECT_EQ(found.issues,
              std::vector<std::string>{"در روز 2، تعداد معلمان در دسترس (4) کمتر از نیاز تقریبی است."});
    EXPECT_EQ(found.suggestions,
              std::vector<std::string>{"معلمان بیشتری برای روز 2 مجاز کنید یا کلاس\u200cها را توزیع کنید."});
    const auto lines = dlog.debug_lines();
    ASSERT_EQ(lines.size(), 5u);
    // The debug line shows the 9 subjects before they are divided by the two periods.
    EXPECT_EQ(lines[0], "روز 1: معلمان در دسترس=5, نیاز تقریبی=9");
    EXPECT_EQ(lines[1], "روز 2: معلمان در دسترس=4, نیاز تقریبی=9");
    // Forced mode changes nothing in this check.
    EXPECT_EQ(d._check_daily_teacher_count(classes({c}), true), found);
}

TEST_F(DiagnosticTest, NoPeriodsPerDayDividesNothingAndEveryCheckStillRuns) {
    // Has to come before diagnostic(), which hands the number of periods to the service when it is
    // built.
    sql("UPDATE School SET total_slots_per_day = 0");
    add_lesson("ریاضی", 3, 10);
    add_lesson("علوم", 3, 10);
    const int c = add_classroom("الف", 7);
    auto& d = diagnostic(0);
    const Diagnosis found = d.diagnose_failure(classes({c}), false);
    ASSERT_FALSE(found.issues.empty());
    // A week without periods has capacity 0, so the 3 + 3 hours already exceed it.
    EXPECT_EQ(found.issues.front(), "ساعات مورد نیاز کل (6) بیش از ظرفیت موجود (0) است.");
    // The need per period cannot be worked out with 0 periods, and the daily count raises no issue
    // at all.
    for (const auto& issue : found.issues) EXPECT_EQ(issue.find("نیاز تقریبی"), std::string::npos) << issue;
    // Every subject-day is a clash with nothing after the dash.
    const auto clash = std::count_if(found.issues.begin(), found.issues.end(), [](const std::string& i) {
        // The size is tested first, because size() - 3 would wrap around for a shorter text.
        return i.size() > 3 && i.compare(i.size() - 3, 3, " - ") == 0;
    });
    // Two subjects on five days. No period is looked at, so no reason is collected and the text
    // ends right after the dash.
    EXPECT_EQ(clash, 2 * 5);
}

TEST_F(DiagnosticTest, OddHourSubjectsArePairedInOrderAndNeedACommonDay) {
    const auto a = add_lesson("الف", 3, 10);
    const auto b = add_lesson("ب", 1, 10);
    add_subject("ج", 5, "7");  // nobody teaches it
    add_lesson("زوج", 4, 10);  // even: not paired
    sql("UPDATE Teachers SET available_days = '1,2' WHERE id = ?", {a.teacher});
    sql("UPDATE Teachers SET available_days = '2,3' WHERE id = ?", {b.teacher});
    const int c = add_classroom("کلاس", 7);
    auto& d = diagnostic();
    const Diagnosis found = d._check_odd_hours_teacher_overlap(classes({c}), false);
    // Three odd subjects make three pairs. The first two subjects share day 2 and are merely
    // logged; the third has no teacher and so no day to share with either.
    EXPECT_EQ(found.issues,
              (std::vector<std::string>{
                  "دروس فرد 'الف' و 'ج' در کلاس 'کلاس' هیچ روز مشترکی برای مچینگ نیم\u200cاسلات ندارند.",
                  "دروس فرد 'ب' و 'ج' در کلاس 'کلاس' هیچ روز مشترکی برای مچینگ نیم\u200cاسلات ندارند.",
              }));
    EXPECT_EQ(found.suggestions.front(),
              "معلمان 'الف' و 'ج' را برای روزهای مشترک مجاز کنید تا نیم\u200cاسلات\u200cها مچ شوند.");
    EXPECT_EQ(dlog.debug_lines(), std::vector<std::string>{"دروس 'الف' و 'ب': روزهای مشترک={2}"});

    // Only days 1-2 against day 3: no common day.
    sql("UPDATE Teachers SET available_days = '3' WHERE id = ?", {b.teacher});
    EXPECT_EQ(diagnostic()._check_odd_hours_teacher_overlap(classes({c}), false).issues.front(),
              "دروس فرد 'الف' و 'ب' در کلاس 'کلاس' هیچ روز مشترکی برای مچینگ نیم\u200cاسلات ندارند.");
}

TEST_F(DiagnosticTest, RepeatCoverageNeedsHoursOverTheLimitDaysOutsideForcedMode) {
    const auto seven = add_lesson("ریاضی", 7, 20);
    // A subject of 0 hours without a teacher needs 0 days and has 0, which is no issue.
    add_subject("هنر", 0, "7");
    sql("UPDATE Teachers SET available_days = '1,2' WHERE id = ?", {seven.teacher});
    const int c = add_classroom("الف", 7);
    auto& d = diagnostic(3);
    service->max_subject_slots_per_day = 7;  // the copy taken at construction holds
    const Diagnosis found = d._check_subject_repeats_coverage(classes({c}), false);
    // 7 hours at 3 a day need 3 days, as 7 / 3 is rounded up, and the teacher comes on 2. The text
    // gives the limit as 3 although the service has been set to 7 since.
    EXPECT_EQ(found.issues, std::vector<std::string>{"درس 'ریاضی' در کلاس 'الف' با ساعات 7 و محدودیت 3 "
                                                     "اسلات/روز، نیاز به حداقل 3 روز دارد اما فقط 2 روز در "
                                                     "دسترس است."});
    EXPECT_EQ(found.suggestions.size(), 1u);
    EXPECT_EQ(dlog.debug_lines(),
              (std::vector<std::string>{"درس 'ریاضی': حداقل روزهای لازم=3, روزهای در دسترس=2",
                                        "درس 'هنر': حداقل روزهای لازم=0, روزهای در دسترس=0"}));

    dlog.clear();
    EXPECT_EQ(d._check_subject_repeats_coverage(classes({c}), true), Diagnosis{});
    // In forced mode the number of needed days is logged as nan, and no issue follows from it.
    EXPECT_EQ(dlog.debug_lines().front().rfind("درس 'ریاضی': حداقل روزهای لازم=nan, ", 0), 0u);

    sql("UPDATE Teachers SET available_days = '1,2,3' WHERE id = ?", {seven.teacher});
    // Three days needed and three available are enough.
    EXPECT_EQ(diagnostic(3)._check_subject_repeats_coverage(classes({c}), false), Diagnosis{});
    // A limit of 0 counts as one period a day instead of dividing by zero.
    EXPECT_EQ(
        diagnostic(0)._check_subject_repeats_coverage(classes({c}), false).issues.front(),
        "درس 'ریاضی' در کلاس 'الف' با ساعات 7 و محدودیت 1 اسلات/روز، نیاز به حداقل 7 روز دارد اما فقط 3 "
        "روز در دسترس است.");
}

TEST_F(DiagnosticTest, ClashCheckNamesEverySubjectDayWithoutACandidateInAnyPeriod) {
    const auto math = add_lesson("ریاضی", 4, 20);
    sql("UPDATE Teachers SET available_days = '1,3,5' WHERE id = ?", {math.teacher});
    const auto late = add_lesson("علوم", 2, 20);
    // Closes the first period on each day. The second stays open, so this subject has a candidate
    // on each day and never appears among the clashes.
    for (int day = 1; day <= 5; ++day) add_availability(late.teacher, day, "0,1");
    const int c = add_classroom("", 7);
    auto& d = diagnostic();
    const Diagnosis found = d._check_teacher_conflicts(classes({c}), false);
    const std::string name = "ID " + std::to_string(c);
    auto key = [&](int day) { return "درس 'ریاضی' در کلاس '" + name + "'، روز " + std::to_string(day); };
    // The mathematics teacher comes on days 1, 3 and 5, which leaves days 2 and 4 without a
    // candidate in either period.
    EXPECT_EQ(found.issues, (std::vector<std::string>{
                                key(2) + ": هیچ اسلاتی در دسترس نیست - عدم در دسترس بودن معلم در این اسلات",
                                key(4) + ": هیچ اسلاتی در دسترس نیست - عدم در دسترس بودن معلم در این اسلات",
                            }));
    EXPECT_EQ(found.suggestions.front(),
              "برای " + key(2) +
                  "، محدودیت\u200cهای اسلات را بررسی کنید (solver می\u200cتواند به "
                  "روزهای دیگر منتقل کند مگر اینکه همه روزها مشکل داشته باشند).");
    // The debug lines repeat the issues word for word.
    EXPECT_EQ(dlog.debug_lines(), found.issues);
}

TEST_F(DiagnosticTest, ConflictReasonGivesTheFirstTestThatHolds) {
    const int math = add_subject("ریاضی", 4, "7");
    const int t = add_subject_teacher("رضایی", math, 20, "1, 3");
    // Closes the first and the last of the three periods on day 3, which gives the two edge cases
    // (3, 1) and (3, 3) below.
    add_availability(t, 3, "0,1,0");
    sql("UPDATE School SET total_slots_per_day = 3");
    const int c = add_classroom("الف", 7);
    set_cell(c, 1, 2, math, math, t, t);
    auto& d = diagnostic();
    auto patterns = std::make_shared<scheduler::Patterns>();
    scheduler::Pattern other;
    // Day 1 has two empty periods and then one where this teacher holds the second half, beside a
    // different teacher in the first. The list counts from 0, so the third entry is period 3.
    other[1] = {std::nullopt, std::nullopt, scheduler::PeriodEntry{math, 999, math, t}};
    other[3] = {std::nullopt};
    patterns->insert_or_assign(77, other);
    // The service shares this map, so a later change to it is seen without setting it again.
    service->teacher_selector->patterns = patterns;

    struct Case {
        int day, slot;
        std::string reason;
    };
    // Closed edge periods are tested first, then the day, the stored timetable and the patterns of
    // other classes. If none of these applies, the reason is given as unknown.
    const std::vector<Case> cases = {
        {3, 1, "محدودیت زنگ اول روز"},
        {3, 3, "محدودیت زنگ آخر روز"},
        {2, 1, "معلم در روز 2 در دسترس نیست"},
        {1, 2, "معلم قبلاً در زنگ 2 روز 1 تخصیص یافته است"},
        {1, 3, "معلم در زنگ 3 روز 1 در کلاس دیگری تخصیص یافته است"},
        {1, 1, "دلیل نامشخص"},
        {3, 2, "دلیل نامشخص"},  // the pattern's day 3 is shorter than the period
    };
    const Teacher record = teacher(t);
    for (const auto& k : cases)
        EXPECT_EQ(d._get_conflict_reason(record, k.day, k.slot), k.reason) << k.day << k.slot;

    // No days recorded: present every day.
    Teacher anywhere = record;
    // An empty list does not mean absent: day 2, refused for the same teacher above, no longer
    // gives a reason.
    anywhere.available_days = "";
    EXPECT_EQ(d._get_conflict_reason(anywhere, 2, 2), "دلیل نامشخص");
    // A stored cell and a pattern both at the period: the stored cell wins.
    other[1][1] = scheduler::PeriodEntry{math, t, std::nullopt, std::nullopt};
    patterns->insert_or_assign(77, other);
    EXPECT_EQ(d._get_conflict_reason(record, 1, 2), "معلم قبلاً در زنگ 2 روز 1 تخصیص یافته است");
}

}  // namespace
}  // namespace tavirel::testing
