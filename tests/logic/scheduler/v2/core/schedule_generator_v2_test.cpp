/*
 * Runs ScheduleGeneratorV2 against a school held in the fixture's database and checks the stored
 * timetables, the classes reported as failed and the progress messages. generate_all returns the
 * timetables and the failed classes; those records then go to retry_with_force or, through the
 * fixture's diagnose, to the failure diagnosis, which the generator does not start by itself.
 * School data is added before generator() is called. Two things are watched on the side: the
 * progress receiver fills reports, and a handler on the diagnosis logger shows whether a diagnosis
 * has run.
 */
#include "logic/scheduler/v2/core/schedule_generator_v2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "logic/scheduler/common/smart_school.h"
#include "logic/scheduler/common/system_info.h"
#include "logic/scheduler/v2/services/scheduler_diagnostic.h"
#include "utils/logging/logger.h"

namespace tavirel::testing {
namespace {

using scheduler::FailedClass;
using scheduler::GeneratorResult;
using scheduler::Patterns;
using scheduler::v2::ScheduleGeneratorV2;

// Holds what a run leaves behind for the checks. Both the reports and the diagnosis lines keep
// growing within a test, so a test that wants to look at a later run alone clears them first.
class ScheduleGeneratorV2Test : public SmartSchoolFixture {
protected:
    // batch_size is the number of classes solved together. With 1 they are solved one after
    // another, so an earlier class takes periods of a shared teacher before a later one is tried.
    std::unique_ptr<ScheduleGeneratorV2> generator(int batch_size = 1) {
        auto g = std::make_unique<ScheduleGeneratorV2>(classroom_vm, schedule_vm, teacher_vm, day_vm,
                                                       subject_vm, *school_vm->get_single_school(),
                                                       batch_size, 3, true, true, view_models());
        // Limits the solver's time, so that a school without a solution cannot hold the test up
        // for long.
        g->teacherScheduler->options.max_solver_time = 20;
        // Fixes the choice among message variants to index 0, so that the texts compared below are
        // the same in every run.
        g->set_progress_pick([](std::size_t) { return 0; });
        return g;
    }
    ScheduleGeneratorV2::ProgressCallback recorder() {
        return [this](int p, const std::string& m) { reports.emplace_back(p, m); };
    }
    // The failure diagnosis of the generator's solver service for the classes.
    scheduler::v2::Diagnosis diagnose(ScheduleGeneratorV2& g, const std::vector<FailedClass>& failed,
                                      bool force_assign = false) {
        std::vector<Classroom> classrooms;
        // The lookup result is dereferenced at once, so each record has to carry the id of a
        // stored class; a record with id 0 does not belong here.
        for (const auto& record : failed) classrooms.push_back(*classroom_vm->get_classroom_by_id(record.id));
        return scheduler::v2::EnhancedSchedulerDiagnostic(*g.teacherScheduler)
            .diagnose_failure(classrooms, force_assign);
    }
    std::vector<std::pair<int, std::string>> reports;

    // The diagnosis logger's lines while the test runs; a diagnosis always
    // writes some.
    struct DiagnosisLines : logging::LogHandler {
        // Guards lines. emit_ and the readers in DiagnosisLog take it, so a diagnosis may log from
        // another thread.
        std::mutex mutex;
        std::vector<std::string> lines;
        void emit_(const logging::LogRecord& r) override {
            std::lock_guard lock(mutex);
            lines.push_back(r.message);
        }
    };
    // Registers the handler for its own lifetime. The logger outlives the test, so the destructor
    // has to take the handler off again, or it would go on collecting the lines of later tests.
    struct DiagnosisLog {
        std::shared_ptr<DiagnosisLines> handler = std::make_shared<DiagnosisLines>();
        DiagnosisLog() { scheduler::v2::diagnostic_logger().addHandler(handler); }
        ~DiagnosisLog() { scheduler::v2::diagnostic_logger().removeHandler(handler); }
        bool empty() {
            std::lock_guard lock(handler->mutex);
            return handler->lines.empty();
        }
        void clear() {
            std::lock_guard lock(handler->mutex);
            handler->lines.clear();
        }
    } diagnosis_log;
};

TEST_F(ScheduleGeneratorV2Test, AWholeRunStoresEveryClassWithProgressThatNeverFallsBack) {
    add_subjects(3);
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 7);
    const int c = add_classroom("ج", 7);
    // Three classes in batches of two give two batches, one of two classes and one of a single
    // class.
    auto g = generator(2);
    const GeneratorResult result = g->generate_all(recorder());

    EXPECT_TRUE(result.failed_classes.empty());
    EXPECT_EQ(result.patterns.size(), 3u);
    EXPECT_EQ(problems({a, b, c}), std::vector<std::string>{});
    // No class is left marked as the current one when the run is over.
    EXPECT_FALSE(g->current_classroom);

    // Two batches of candidate lists (0..70 each), solves and saves: the
    // percent only grows, stays within 0..100 and ends at 100.
    ASSERT_FALSE(reports.empty());
    for (std::size_t i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i].first, reports[i - 1].first) << i << ": " << reports[i].second;
    EXPECT_GE(reports.front().first, 0);
    EXPECT_EQ(reports.back(), (std::pair<int, std::string>{100, "🎉 در حال نهایی سازی....."}));
    EXPECT_EQ(reports[reports.size() - 2].second, "✅ تقریباً همه چیز آماده شد... آخرین بررسی\u200cها.");
    EXPECT_EQ(reports[reports.size() - 2].first, 95);
    int steps = 0;
    // Each class gives one step message, recognised by its opening words. Batch messages of the
    // solver have to arrive with the general prefix in front of them.
    for (const auto& [p, m] : reports) {
        if (m.rfind("📘 تولید برنامه برای ", 0) == 0) ++steps;
        if (m.find("Processing batch") != std::string::npos) {
            EXPECT_EQ(m.rfind("در حال پردازش: ", 0), 0u);
        }
    }
    EXPECT_EQ(steps, 3);
    // The first batch's end stands halfway through the solving share.
    bool halfway = false;
    for (const auto& [p, m] : reports)
        halfway = halfway || (m == "در حال پردازش: Processing batch 1/2" && p == 45);
    EXPECT_TRUE(halfway);
}

TEST_F(ScheduleGeneratorV2Test, ASchoolWithoutClassesGivesAnEmptyResultAndNoProgress) {
    auto g = generator();
    const GeneratorResult result = g->generate_all(recorder());
    EXPECT_TRUE(result.patterns.empty());
    EXPECT_TRUE(result.failed_classes.empty());
    EXPECT_TRUE(reports.empty());
    // The run ends before its first report and says why once in the log.
    EXPECT_EQ(log.count("ℹ️ هیچ کلاسی برای برنامه\u200cریزی یافت نشد."), 1);
}

TEST_F(ScheduleGeneratorV2Test, FailedClassesArePlacedByTheForcedRetry) {
    // The test rests on this school leaving the second class without a normal timetable while a
    // forced one can still be found.
    add_subjects(2);
    add_physics(1);
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 8);
    auto g = generator(1);
    // A failing progress receiver never stops the per-class steps.
    const GeneratorResult result = g->generate_all([this](int p, const std::string& m) {
        // Thrown before the message is stored, so the step messages are missing from reports,
        // while the others up to the closing one still arrive.
        if (m.rfind("📘", 0) == 0) throw std::runtime_error("receiver down");
        reports.emplace_back(p, m);
    });
    ASSERT_EQ(result.failed_classes, (std::vector<FailedClass>{{b, "ب"}}));
    EXPECT_TRUE(log.contains("⚠️ 1 کلاس برنامه\u200cریزی نشدند: ['ب']"));
    EXPECT_EQ(reports.back().second, "🎉 در حال نهایی سازی.....");

    reports.clear();
    // retry_with_force takes no callback. Its reports come through the receiver given to
    // generate_all earlier, which is why reports is emptied just before.
    const Patterns placed = g->retry_with_force(result.failed_classes);
    EXPECT_TRUE(placed.contains(b));
    // The result covers just the class handed to the retry. The first class keeps the timetable
    // stored by the run, and the check of both below shows that the two still fit together.
    EXPECT_EQ(placed.size(), 1u);
    EXPECT_TRUE(log.contains("🔄 اجرای حالت force برای 1 کلاس: ['ب']"));
    EXPECT_TRUE(log.starting_with("⚠️ حتی با force").empty());
    EXPECT_EQ(problems({a, b}), std::vector<std::string>{});
    ASSERT_FALSE(reports.empty());
    for (const auto& [p, m] : reports) EXPECT_EQ(m.rfind("در حال پردازش: ", 0), 0u) << m;

    // A record without an id is not looked up but stays failed.
    const Patterns none = g->retry_with_force({{0, "بی شناسه"}});
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(log.contains(
        "⚠️ حتی با force، 1 کلاس برنامه\u200cریزی نشدند: ['بی شناسه']"));

    // An empty list is answered with an empty result and an info line.
    EXPECT_TRUE(g->retry_with_force({}).empty());
    EXPECT_TRUE(
        log.contains("ℹ️ هیچ کلاس ناموفقی برای retry با force وجود ندارد."));
}

// Schools that no timetable fits, each for one cause: the run reports the
// class as failed without diagnosing it, and the diagnosis, asked about the
// failed class, names that cause.
TEST_F(ScheduleGeneratorV2Test, AFailedRunIsNotDiagnosedAndTheDiagnosisNamesTheCause) {
    // Fixes the load at 10 and 40 percent, so that the diagnosis adds no cause about the machine
    // itself.
    auto machine = scheduler::default_system_probe();
    machine.cpu_percent = [] { return 10.0; };
    machine.memory_percent = [] { return 40.0; };
    scheduler::ScopedSystemProbe quiet(machine);
    struct Case {
        const char* what;
        std::function<void()> build;
        std::string failed;  // the class left without a timetable
        std::string cause;
    };
    // Every class also takes the fixture's four subjects (14 hours), which
    // fit on their own.
    const std::vector<Case> cases = {
        {"a subject nobody teaches",
         [this] {
             add_subjects(1);
             // add_subject creates no teacher, so this subject stays without one.
             add_subject("هنر", 2, "7");
             add_classroom("الف", 7);
         },
         "الف", "برای درس 'هنر' در کلاس 'الف' هیچ روزی با معلم در دسترس وجود ندارد."},
        {"a teacher with no hours left for the class",
         [this] {
             add_subjects(1);
             const int sport = add_subject("ورزش", 2, "7");
             // He is assigned to the subject but has 0 hours, so he cannot take even one of its 2.
             add_subject_teacher("کریمی", sport, 0);
             add_classroom("الف", 7);
         },
         "الف", "معلم کریمی هیچ ساعات باقی\u200cمانده\u200cای ندارد."},
        {"one teacher for two classes in the only period he has",
         [this] {
             add_subjects(2);
             const int sport = add_subject("ورزش", 2, "7");
             // His 4 hours would do for both classes at 2 each, but he comes on day 1 alone and is
             // open just in its first period. That period holds two halves, which the first class
             // uses up. With a batch size of 1 the second class is solved afterwards and finds
             // nothing left.
             const int t = add_subject_teacher("کریمی", sport, 4, "1");
             add_availability(t, 1, "1,0");
             add_classroom("الف", 7);
             add_classroom("ب", 7);
         },
         "ب",
         "درس 'ورزش' در کلاس 'ب'، روز 1: هیچ اسلاتی در دسترس نیست - عدم در دسترس بودن معلم در این اسلات"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so each starts from an empty school. Cells and teacher
        // links go before the teachers and subjects they refer to.
        sql("DELETE FROM Schedules");
        sql("DELETE FROM Classrooms");
        sql("DELETE FROM TeacherSubjects");
        sql("DELETE FROM TeacherAvailableSlots");
        sql("DELETE FROM Teachers");
        sql("DELETE FROM Subjects");
        c.build();
        reports.clear();
        // The previous case ended with a diagnosis that wrote lines; left in place, they would
        // fail the check below that the run itself wrote none.
        diagnosis_log.clear();
        auto g = generator(1);
        const GeneratorResult result = g->generate_all(recorder());
        ASSERT_EQ(result.failed_classes.size(), 1u);
        EXPECT_EQ(result.failed_classes[0].name, c.failed);
        for (const auto& [p, m] : reports) EXPECT_NE(m.find("🔎"), 0u) << m;
        EXPECT_TRUE(diagnosis_log.empty());

        const auto [issues, suggestions] = diagnose(*g, result.failed_classes);
        // Other causes may stand beside the expected one, so the list is searched, and it is
        // printed whole if the cause is missing.
        EXPECT_NE(std::find(issues.begin(), issues.end(), c.cause), issues.end()) << json::dump(issues);
        EXPECT_FALSE(suggestions.empty());
    }
}

TEST_F(ScheduleGeneratorV2Test, AForcedRetryThatStillFailsIsExplainedInForcedMode) {
    auto machine = scheduler::default_system_probe();
    machine.cpu_percent = [] { return 10.0; };
    scheduler::ScopedSystemProbe quiet(machine);
    // 22 hours in a week of 20 halves: no mode fits them.
    add_subjects(1);
    // The four subjects take 14 hours and this one 8, together 22. Its teacher has the 8 hours, so
    // what is lacking is room in the week and not staff.
    add_lesson("هنر", 8, 8);
    add_classroom("الف", 7);
    auto g = generator(1);
    const GeneratorResult result = g->generate_all();
    ASSERT_EQ(result.failed_classes.size(), 1u);
    EXPECT_TRUE(g->retry_with_force(result.failed_classes).empty());
    // Neither the run nor the forced retry that failed has started a diagnosis.
    EXPECT_TRUE(diagnosis_log.empty());
    const std::string capacity = "ساعات مورد نیاز کل (22) بیش از ظرفیت موجود (20) است.";
    // The capacity issue stands first in forced mode too, so front() holds whatever other checks
    // add after it.
    EXPECT_EQ(diagnose(*g, result.failed_classes, true).issues.front(), capacity);
}

}  // namespace
}  // namespace tavirel::testing
