/*
 * Drives single runs of ScheduleGeneratorWorker with a fake analyzer and a fake generator and
 * compares the signals it emits, in order. The run asks the analyzer, reports a short day and
 * takes a yes or no, then builds the generator through the factory and passes its progress on. The
 * lambdas are connected without a receiver object, so Qt calls them directly inside the emission,
 * and an answer or a cancel given there reaches the worker before its emit returns. The fixture
 * keeps the switches of the fakes from one run to the next, so a test with several runs sets or
 * resets them in between.
 */
#include "logic/scheduler/v1/worker/schedule_generator_worker.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavirel::scheduler::v1 {
namespace {

// Returns the prepared analysis, or throws when fail is set, which leads the worker into its
// handling of a failed analysis.
struct FakeAnalyzer : TeacherDemandAnalyzerInterface {
    json::Json result;
    bool fail = false;
    json::Json analyze_teacher_supply_vs_demand() override {
        if (fail) throw std::runtime_error("no database");
        return result;
    }
};

struct FakeGenerator : ScheduleGeneratorInterface {
    std::function<void()> during;
    void generate_all(int max_attempts, const ProgressCallback& progress) override {
        EXPECT_EQ(max_attempts, 1);
        progress(10, "a");
        // Called between the two reports, so a cancel made here arrives while the generator is
        // working. The report of 90 still follows, because the fake does not look at the
        // cancellation.
        if (during) during();
        progress(90, "b");
    }
};

// Runs the worker on this thread and records its signals as "name:percent:text".
class WorkerPaths : public ::testing::Test {
protected:
    // The answer is given from inside the report signal. Leaving it out suits analyses that raise
    // no report, since nothing else here would answer the worker.
    std::vector<std::string> run(const json::Json& analysis, std::optional<bool> answer = std::nullopt,
                                 std::function<void(ScheduleGeneratorWorker&)> before = {}) {
        analyzer->result = analysis;
        ScheduleGeneratorWorker worker(nullptr, nullptr, nullptr, nullptr, nullptr, School{}, analyzer,
                                       [this] {
                                           // Counted before the possible throw, so built tells
                                           // whether the worker got as far as asking for a
                                           // generator.
                                           ++built;
                                           if (factory_fails) throw std::runtime_error("no school");
                                           auto g = std::make_unique<FakeGenerator>();
                                           // The hook is copied when the worker builds the
                                           // generator, so a test has to set during before it
                                           // calls run().
                                           g->during = during;
                                           return std::unique_ptr<ScheduleGeneratorInterface>(std::move(g));
                                       });
        std::vector<std::string> out;
        QObject::connect(&worker, &ScheduleGeneratorWorker::progress, [&](int p, const QString& m) {
            out.push_back("progress:" + std::to_string(p) + ":" + m.toStdString());
        });
        QObject::connect(&worker, &ScheduleGeneratorWorker::error,
                         [&](const QString& m) { out.push_back("error:" + m.toStdString()); });
        QObject::connect(&worker, &ScheduleGeneratorWorker::finished, [&] { out.push_back("finished"); });
        QObject::connect(&worker, &ScheduleGeneratorWorker::teacher_demand_report,
                         [&](const json::Json& payload) {
                             out.push_back("report:" + payload.dump());
                             // Answers while the signal is still being delivered. run() has to
                             // keep this decision for the moment it waits for it, because on a
                             // single thread nobody could give it later.
                             if (answer) worker.receive_decision(*answer);
                         });
        // Runs after the signals are connected, so whatever the worker emits because of it is
        // recorded too.
        if (before) before(worker);
        // Lets the during hook reach the worker, which is local to this call; the pointer is
        // cleared again before the worker is destroyed.
        current = &worker;
        worker.run();
        current = nullptr;
        return out;
    }
    // One day of an analysis. Without a value the key "available" is left out altogether, and the
    // worker then counts a day that needs 1 teacher as short.
    static json::Json day(int needed, std::optional<int> available) {
        json::Json d = {{"needed", needed}};
        if (available) d["available"] = *available;
        d["status"] = "s";
        return d;
    }

    std::shared_ptr<FakeAnalyzer> analyzer = std::make_shared<FakeAnalyzer>();
    int built = 0;
    bool factory_fails = false;
    std::function<void()> during;
    ScheduleGeneratorWorker* current = nullptr;
};

TEST_F(WorkerPaths, NoShortDayGoesStraightToTheGeneration) {
    // 2 needed against 2 and 2 against 3: an equal count is not short, and suggestions alone do
    // not raise a question.
    const json::Json analysis = {{"report", {{"شنبه", day(2, 2)}, {"یکشنبه", day(2, 3)}}},
                                 {"suggestions", {"x"}}};
    EXPECT_EQ(run(analysis),
              (std::vector<std::string>{"progress:2:در حال بررسی نیاز معلم\u200cها...", "progress:10:a",
                                        "progress:90:b", "progress:100:✅ تولید کامل شد.", "finished"}));
    EXPECT_EQ(run(json::Json::object()).size(), 5u);
    // A day without "needed" is never short.
    EXPECT_EQ(run({{"report", {{"شنبه", json::Json{{"available", 0}}}}}}).size(), 5u);
}

TEST_F(WorkerPaths, ShortDayAsksAndTheAnswerDecides) {
    // The second day needs 1 teacher and names no available count, which is enough to make the
    // worker ask.
    const json::Json analysis = {{"report", {{"شنبه", day(2, 2)}, {"یکشنبه", day(1, std::nullopt)}}},
                                 {"suggestions", {"پیشنهاد"}},
                                 {"other", 1}};
    const auto stopped = run(analysis, false);
    // The payload keeps the report and the suggestions; the key "other" is dropped.
    const json::Json payload = {{"report", analysis["report"]}, {"suggestions", {"پیشنهاد"}}};
    EXPECT_EQ(stopped, (std::vector<std::string>{"progress:2:در حال بررسی نیاز معلم\u200cها...",
                                                 "report:" + payload.dump(),
                                                 "progress:0:تولید متوقف شد به خواست کاربر.", "finished"}));
    // A refusal ends the run before the factory is asked. This check has to stand before the next
    // run, which raises the count.
    EXPECT_EQ(built, 0);
    const auto went_on = run(analysis, true);
    // The five signals of an undisturbed run plus the report, which comes second and moves the 100
    // percent message to index 4.
    EXPECT_EQ(went_on.size(), 6u);
    EXPECT_EQ(went_on[4], "progress:100:✅ تولید کامل شد.");
    // Without suggestions the payload carries an empty list.
    const auto bare = run({{"report", {{"شنبه", day(3, 1)}}}}, true);
    EXPECT_EQ(
        bare[1],
        "report:" +
            json::Json({{"report", {{"شنبه", day(3, 1)}}}, {"suggestions", json::Json::array()}}).dump());
}

TEST_F(WorkerPaths, CancelAtEveryPoint) {
    // With the cancel in place before run(), even the analysis message at 2 percent is missing.
    const auto before_start = run(json::Json::object(), std::nullopt, [](auto& w) { w.cancel(); });
    EXPECT_EQ(before_start, (std::vector<std::string>{"progress:0:تولید قبل از شروع لغو شد.", "finished"}));

    const json::Json short_day = {{"report", {{"شنبه", day(3, 1)}}}};
    std::vector<std::string> during_wait;
    {
        analyzer->result = short_day;
        ScheduleGeneratorWorker worker(nullptr, nullptr, nullptr, nullptr, nullptr, School{}, analyzer,
                                       [] { return std::unique_ptr<ScheduleGeneratorInterface>(); });
        // Says yes and then cancels within the same emission, and the cancel has to win. The
        // factory above returns a null pointer, so a worker that went on would have no generator
        // to run.
        QObject::connect(&worker, &ScheduleGeneratorWorker::teacher_demand_report, [&](const json::Json&) {
            worker.receive_decision(true);
            worker.cancel();
        });
        QObject::connect(&worker, &ScheduleGeneratorWorker::progress, [&](int p, const QString& m) {
            during_wait.push_back(std::to_string(p) + m.toStdString());
        });
        worker.run();
    }
    EXPECT_EQ(during_wait.back(), "0تولید به خواست کاربر لغو شد.");

    // Cancels between 10 and 90 percent: the generator runs to its end, and the worker then
    // reports 0 instead of 100.
    during = [this] { current->cancel(); };
    const auto during_generation = run(json::Json::object());
    EXPECT_EQ(
        during_generation,
        (std::vector<std::string>{"progress:2:در حال بررسی نیاز معلم\u200cها...", "progress:10:a",
                                  "progress:90:b", "progress:0:تولید به خواست کاربر لغو شد.", "finished"}));
}

TEST_F(WorkerPaths, FailuresBecomeOneErrorEach) {
    analyzer->fail = true;
    const auto analysis_failed = run(json::Json::object());
    ASSERT_EQ(analysis_failed.size(), 3u);
    // The type and text of the exception follow the heading on a new line, and finished still
    // comes last.
    EXPECT_EQ(analysis_failed[1], "error:خطا در تحلیل نیاز معلم\u200cها:\nstd::runtime_error: no database");
    EXPECT_EQ(analysis_failed[2], "finished");

    analyzer->fail = false;
    // The analysis works again and an empty object raises no question, so the failure comes from
    // the factory alone.
    factory_fails = true;
    const auto generation_failed = run(json::Json::object());
    EXPECT_EQ(
        generation_failed,
        (std::vector<std::string>{"progress:2:در حال بررسی نیاز معلم\u200cها...",
                                  "error:خطا در تولید برنامه:\nstd::runtime_error: no school", "finished"}));

    factory_fails = false;
    // The analyzer succeeds here, but an array is not the object the worker reads, so the error
    // carries a third heading. The detail after that heading is not compared.
    const auto not_a_map = run(json::Json::array());
    ASSERT_EQ(not_a_map.size(), 3u);
    EXPECT_EQ(not_a_map[1].rfind("error:خطای غیرمنتظره:\n", 0), 0u);
}

}  // namespace
}  // namespace tavirel::scheduler::v1
