/*
 * Follows the worker through its stages: the check of teacher supply against demand, the building
 * of the generator, the generation, and the forced retry of failed classes. It stops to ask the
 * user at two points, after a report of short days and after a report of failed classes, and waits
 * until a decision or a cancel arrives. Most tests put fakes behind it and compare the signals,
 * turned into lines of text, in the order they were sent. The last test uses the real generator on
 * a stored school.
 */
#include "logic/scheduler/run/hybrid_schedule_generator_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "logic/scheduler/common/smart_school.h"
#include "logic/scheduler/run/hybrid_schedule_generator.h"

namespace tavirel::testing {
namespace {

using namespace std::chrono_literals;
using scheduler::FailedClass;
using scheduler::GeneratorResult;
using scheduler::Patterns;
using scheduler::v2::HybridScheduleGeneratorWorker;
using scheduler::v2::ScheduleGeneratorV2Interface;

// Gives what it was told to and records how it was called.
class FakeGenerator : public ScheduleGeneratorV2Interface {
public:
    // The call is counted before the throw, so the counter shows attempts. A throwing call sends
    // no progress, while a successful one reports 40 first.
    GeneratorResult generate_all(ProgressCallback progress_callback) override {
        ++generated;
        if (generate_throws) throw std::runtime_error("solver broke");
        if (progress_callback) progress_callback(40, "در حال پردازش: نیمه راه");
        return result;
    }
    // Keeps the list it was handed, so a test can check that the failed classes arrive unchanged.
    Patterns retry_with_force(const std::vector<FailedClass>& failed_classes) override {
        retried_with = failed_classes;
        ++retried;
        if (retry_throws) throw std::runtime_error("forced solve broke");
        return retry_result;
    }
    GeneratorResult result;
    Patterns retry_result;
    bool generate_throws = false;
    bool retry_throws = false;
    int generated = 0;
    int retried = 0;
    std::vector<FailedClass> retried_with;
};

class FakeAnalyzer : public scheduler::TeacherDemandAnalyzerInterface {
public:
    json::Json analyze_teacher_supply_vs_demand() override {
        ++asked;
        if (throws) throw std::runtime_error("no days");
        return result;
    }
    // By default the one day needs 2 and has 2, so the worker has nothing to ask and goes straight
    // on to generating.
    json::Json result = {{"report", {{"شنبه", {{"needed", 2}, {"available", 2}, {"status", "کافی"}}}}},
                         {"suggestions", json::Json::array()}};
    bool throws = false;
    int asked = 0;
};

// A day marked as short, which makes the worker send its demand report and wait for an answer.
json::Json short_day() {
    return {{"report", {{"شنبه", {{"needed", 3}, {"status", "کمبود"}}}}}, {"suggestions", {"یک پیشنهاد"}}};
}

// One worker over fakes, its lines_ recorded in order.
struct WorkerRun {
    // The view models are null because the runs get their data from the fake generator and
    // analyzer.
    WorkerRun()
        : worker(nullptr, nullptr, nullptr, nullptr, nullptr, School{}, 2, 3, true, true, factory(),
                 analyzer) {
        // These lambdas are connected without a receiver object, so Qt calls them directly on the
        // thread that emits, here the one started by run().
        QObject::connect(&worker, &HybridScheduleGeneratorWorker::progress, [this](int p, const QString& m) {
            record("progress " + std::to_string(p) + " " + m.toStdString());
        });
        QObject::connect(&worker, &HybridScheduleGeneratorWorker::error,
                         [this](const QString& t) { record("error " + t.toStdString()); });
        QObject::connect(&worker, &HybridScheduleGeneratorWorker::finished, [this] { record("finished"); });
        QObject::connect(&worker, &HybridScheduleGeneratorWorker::teacher_demand_report,
                         [this](const json::Json& p) {
                             record("demand " + p.dump());
                             // The answer is given while the worker is still inside its emit,
                             // before it begins to wait.
                             if (demand_answer) worker.receive_decision(*demand_answer);
                         });
        QObject::connect(&worker, &HybridScheduleGeneratorWorker::failed_classes_report,
                         [this](const json::Json& p) {
                             record("failed " + p.dump());
                             if (retry_answer) worker.receive_decision(*retry_answer);
                         });
        QObject::connect(&worker, &HybridScheduleGeneratorWorker::retry_result,
                         [this](const json::Json& p) { record("retried " + p.dump()); });
    }
    // Hands out the same fake on each call and counts the calls, so a count of 0 shows that a run
    // ended before generation.
    HybridScheduleGeneratorWorker::GeneratorFactory factory() {
        return [this] {
            ++built;
            return generator;
        };
    }
    void record(const std::string& line) {
        std::lock_guard lock(mutex);
        lines_.push_back(line);
    }
    std::vector<std::string> recorded() {
        std::lock_guard lock(mutex);
        return lines_;
    }
    // Runs on a thread of its own; a run that hangs is cancelled so that
    // the test ends, and false is returned.
    bool run(std::chrono::milliseconds limit = 10000ms) {
        auto done = std::async(std::launch::async, [this] { worker.run(); });
        if (done.wait_for(limit) == std::future_status::ready) return true;
        // Without the cancel, a hung run would block the test for good, since the future's
        // destructor also waits for its thread.
        worker.cancel();
        done.get();
        return false;
    }

    std::shared_ptr<FakeGenerator> generator = std::make_shared<FakeGenerator>();
    std::shared_ptr<FakeAnalyzer> analyzer = std::make_shared<FakeAnalyzer>();
    // An unset answer leaves the question open; a test that expects the question must answer or
    // cancel in some other way. Set it before run(), as the handlers read it from the run's
    // thread.
    std::optional<bool> demand_answer;
    std::optional<bool> retry_answer;
    std::atomic<int> built{0};
    std::mutex mutex;
    std::vector<std::string> lines_;
    // Declared last so that the fakes, the mutex and the lines exist before the worker is built
    // with them, and are still there while it is destroyed.
    HybridScheduleGeneratorWorker worker;
};

const std::string kDone = "progress 100 ✅ تولید کامل شد.";
// A run that leaves classes out never ends on the success line.
std::string left_out(int count) {
    // Takes the wording from the worker itself, so the tests pin the count and not the sentence.
    return "progress 100 " + HybridScheduleGeneratorWorker::unplaced_classes_text(count).toStdString();
}

TEST(HybridWorker, WithoutShortDaysOrFailedClassesItGeneratesAndEnds) {
    WorkerRun r;
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.recorded(),
              (std::vector<std::string>{"progress 40 در حال پردازش: نیمه راه", kDone, "finished"}));
    EXPECT_EQ(r.built, 1);
}

TEST(HybridWorker, TheUsersAnswerToTheDemandReportDecides) {
    for (bool go_on : {false, true}) {
        SCOPED_TRACE(go_on);
        WorkerRun r;
        r.analyzer->result = short_day();
        // Answered from the report's own handler, before the worker waits:
        // the answer must not be lost.
        r.demand_answer = go_on;
        ASSERT_TRUE(r.run()) << "the early answer was lost";
        const auto s = r.recorded();
        ASSERT_FALSE(s.empty());
        // The report goes out before anything else, with just these two entries of the analyzer's
        // result.
        EXPECT_EQ(s.front(), "demand " + json::Json({{"report", short_day()["report"]},
                                                     {"suggestions", short_day()["suggestions"]}})
                                             .dump());
        if (go_on) {
            EXPECT_EQ(s.back(), "finished");
            EXPECT_EQ(s[s.size() - 2], kDone);
            EXPECT_EQ(r.generator->retried, 0);
        } else {
            // The first line was checked above and is reused here, so this pins the two lines
            // after it and that no others were sent.
            EXPECT_EQ(s, (std::vector<std::string>{s.front(), "progress 0 تولید متوقف شد به خواست کاربر.",
                                                   "finished"}));
            EXPECT_EQ(r.built, 0);
        }
    }
}

TEST(HybridWorker, TheTeacherDecisionSignalAnswersTheDemandReport) {
    WorkerRun r;
    r.analyzer->result = short_day();
    // The decision comes in through the worker's own signal here, in place of a call to
    // receive_decision.
    QObject::connect(&r.worker, &HybridScheduleGeneratorWorker::teacher_demand_report,
                     [&r](const json::Json&) { emit r.worker.teacher_decision_received(true); });
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.recorded().back(), "finished");
    EXPECT_EQ(r.generator->generated, 1);
}

TEST(HybridWorker, FailedClassesAreRetriedInForcedModeOnlyWhenTheUserSaysYesAndWhatIsLeftIsSaid) {
    for (bool retry : {false, true}) {
        SCOPED_TRACE(retry);
        WorkerRun r;
        // Two classes fail and the retry result holds a pattern for class 8 alone. After a yes,
        // class 7 is left and the closing line counts 1; after a no, it counts 2.
        r.generator->result.failed_classes = {{7, "هفتم"}, {8, "هشتم"}};
        scheduler::Pattern p;
        p[1] = {scheduler::PeriodEntry{1, 2, 1, 2}};
        r.generator->retry_result.insert_or_assign(8, p);
        r.retry_answer = retry;
        ASSERT_TRUE(r.run());
        const auto s = r.recorded();
        // Index 1, because the fake's own progress line at 40 comes first.
        EXPECT_EQ(s[1], R"(failed [{"id":7,"name":"هفتم"},{"id":8,"name":"هشتم"}])");
        if (retry) {
            EXPECT_EQ(r.generator->retried_with, r.generator->result.failed_classes);
            // Class and day numbers become string keys, and each period entry becomes an array of
            // its four numbers.
            EXPECT_EQ(s[2], R"(retried {"8":{"1":[[1,2,1,2]]}})");
            EXPECT_EQ(s[3], left_out(1));
        } else {
            EXPECT_EQ(r.generator->retried, 0);
            EXPECT_EQ(s[2], left_out(2));
        }
        EXPECT_EQ(s.back(), "finished");
    }
}

TEST(HybridWorker, ARetryThatPlacesNothingStillReportsItsEmptyResult) {
    WorkerRun r;
    r.generator->result.failed_classes = {{7, "هفتم"}};
    r.retry_answer = true;
    ASSERT_TRUE(r.run());
    const auto s = r.recorded();
    // The report of the failed class is compared with itself, as another test checks its content.
    // What counts here is that "retried {}" is sent even though it is empty.
    EXPECT_EQ(s, (std::vector<std::string>{"progress 40 در حال پردازش: نیمه راه", s[1], "retried {}",
                                           left_out(1), "finished"}));
}

TEST(HybridWorker, CancellingStopsAtTheNextQuestionOrBeforeTheStart) {
    {
        WorkerRun r;
        // Cancelled before run() is called: the worker must notice this before it asks the
        // analyzer, and still send finished.
        r.worker.cancel();
        ASSERT_TRUE(r.run());
        EXPECT_EQ(r.recorded(),
                  (std::vector<std::string>{"progress 0 تولید قبل از شروع لغو شد.", "finished"}));
        EXPECT_EQ(r.analyzer->asked, 0);
    }
    {
        // A cancel wins over an answer given at the same time.
        WorkerRun r;
        r.analyzer->result = short_day();
        QObject::connect(&r.worker, &HybridScheduleGeneratorWorker::teacher_demand_report,
                         [&r](const json::Json&) {
                             r.worker.cancel();
                             r.worker.receive_decision(true);
                         });
        ASSERT_TRUE(r.run());
        const auto s = r.recorded();
        // Each stage has its own cancel text, so this line also tells at which point the run
        // ended.
        EXPECT_EQ(s[s.size() - 2], "progress 0 تولید به خواست کاربر لغو شد.");
        EXPECT_EQ(r.built, 0);
    }
    {
        WorkerRun r;
        r.generator->result.failed_classes = {{7, "هفتم"}};
        QObject::connect(&r.worker, &HybridScheduleGeneratorWorker::failed_classes_report,
                         [&r](const json::Json&) { r.worker.cancel(); });
        ASSERT_TRUE(r.run());
        const auto s = r.recorded();
        EXPECT_EQ(s[s.size() - 2], "progress 0 تولید لغو شد.");
        // The generation itself had ended by then; the cancel keeps the forced retry from being
        // called.
        EXPECT_EQ(r.generator->retried, 0);
    }
}

TEST(HybridWorker, FailuresBecomeOneErrorWithItsOwnFirstLineAndTheRunStillFinishes) {
    // Each case breaks one stage. It names the title line of the error, the start of what is
    // printed to standard output (empty when nothing may be printed) and a piece of the cause that
    // the error must carry. The last case returns an array where the worker expects a map, which
    // ends in the error for unexpected failures.
    const struct {
        const char* what;
        std::function<void(WorkerRun&)> arrange;
        std::string first_line;
        std::string printed;
        std::string cause;
    } cases[] = {
        {"analysis", [](WorkerRun& r) { r.analyzer->throws = true; }, "خطا در تحلیل نیاز معلم\u200cها:", "",
         "no days"},
        {"generation", [](WorkerRun& r) { r.generator->generate_throws = true; },
         "خطا در تولید برنامه هیبریدی:", "error1=> ", "solver broke"},
        {"forced retry",
         [](WorkerRun& r) {
             r.generator->result.failed_classes = {{7, "هفتم"}};
             r.generator->retry_throws = true;
             r.retry_answer = true;
         },
         "خطا در اجرای force retry (روش جدید):", "error0=> ", "forced solve broke"},
        {"demand result", [](WorkerRun& r) { r.analyzer->result = json::Json::array(); },
         "خطای غیرمنتظره:", "error2=> ", "gave no map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkerRun r;
        c.arrange(r);
        ::testing::internal::CaptureStdout();
        ASSERT_TRUE(r.run());
        const std::string out = ::testing::internal::GetCapturedStdout();
        const auto s = r.recorded();
        ASSERT_GE(s.size(), 2u);
        EXPECT_EQ(s.back(), "finished");
        const std::string& error = s[s.size() - 2];
        EXPECT_EQ(error.rfind("error " + c.first_line + "\n", 0), 0u) << error;
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
        // A failed run must not claim success as well.
        EXPECT_EQ(std::count(s.begin(), s.end(), kDone), 0);
        if (c.printed.empty()) {
            EXPECT_EQ(out, "");
        } else {
            EXPECT_EQ(out.rfind(c.printed, 0), 0u) << out;
        }
    }
}

// The whole road over a stored school: demand check, batches, the forced
// retry of the class that failed, every lesson stored and sound.
class HybridWorkerOnStoredSchool : public SmartSchoolFixture {};

TEST_F(HybridWorkerOnStoredSchool, StoresAllClassesAfterTheForcedRetry) {
    add_subjects(2);
    add_physics(1);
    const int a = add_classroom("الف", 7);
    const int b = add_classroom("ب", 8);
    const School school = *school_vm->get_single_school();
    // The demand report has no handler in this test, so the stored teachers must cover the demand;
    // a report of short days would leave run() waiting.
    HybridScheduleGeneratorWorker worker(
        classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm, school, 1, 3, true, true,
        [&]() -> std::shared_ptr<ScheduleGeneratorV2Interface> {
            auto hybrid = std::make_shared<scheduler::v2::HybridScheduleGenerator>(
                classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm, school, 1, 3, true, true,
                view_models());
            hybrid->new_generator->teacherScheduler->options.max_solver_time = 20;
            // This shared pointer points at the inner generator but shares ownership of the whole
            // hybrid, which therefore stays alive as long as the worker holds the result.
            return std::shared_ptr<ScheduleGeneratorV2Interface>(hybrid, hybrid->new_generator.get());
        });
    std::vector<std::string> failed;
    std::vector<int> percents;
    int finished = 0;
    QObject::connect(&worker, &HybridScheduleGeneratorWorker::failed_classes_report,
                     [&](const json::Json& p) {
                         failed.push_back(p.dump());
                         // Agrees to the forced retry from inside the handler, as run() occupies
                         // this thread and nothing after it could answer.
                         worker.receive_decision(true);
                     });
    QObject::connect(&worker, &HybridScheduleGeneratorWorker::progress,
                     [&](int p, const QString&) { percents.push_back(p); });
    QObject::connect(&worker, &HybridScheduleGeneratorWorker::finished, [&] { ++finished; });
    QObject::connect(&worker, &HybridScheduleGeneratorWorker::error,
                     [&](const QString& t) { ADD_FAILURE() << t.toStdString(); });
    // Runs on the test's own thread, so the handlers can write to the local variables without a
    // lock.
    worker.run();

    EXPECT_EQ(finished, 1);
    // Just one report, naming class b alone: class a was placed in the first round.
    EXPECT_EQ(failed, (std::vector<std::string>{R"([{"id":)" + std::to_string(b) + R"(,"name":"ب"}])"}));
    EXPECT_EQ(problems({a, b}), std::vector<std::string>{});
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    for (int p : percents) EXPECT_TRUE(p >= 0 && p <= 100) << p;
}

}  // namespace
}  // namespace tavirel::testing
