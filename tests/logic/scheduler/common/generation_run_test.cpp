/*
 * Drives GenerationRun through complete runs with a scripted worker in place of a real generator.
 * The fixture records the run's signals, and the tests serve the event loop until the signal they
 * wait for has arrived, then compare messages, outcomes and error counts. Between them the tests
 * cover refusal of a second run, answered and abandoned questions, failure, and stopping a solver
 * search. The last test leaves the run out and checks nested stop requests on the solver directly.
 */
#include "logic/scheduler/common/generation_run.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <memory>
#include <stdexcept>

#include "database/db.h"
#include "logic/scheduler/common/generator_worker_base.h"
#include "logic/scheduler/solver/cp_model.h"

namespace tavirel::scheduler {
namespace {

// A worker whose run is scripted: ask the demand question, fail, or search
// a model that has no quick answer until it is stopped.
class ScriptedWorker : public GeneratorWorkerBase {
public:
    enum class Script { ask, fail, search, finish };
    // The optional counter goes up here and down in the destructor, letting a test see when the
    // run deletes its worker. It is atomic because the worker may be destroyed on another thread
    // than the one reading the count.
    explicit ScriptedWorker(Script script, std::shared_ptr<std::atomic<int>> alive = nullptr)
        : script_(script), alive_(std::move(alive)) {
        if (alive_) ++*alive_;
    }
    ~ScriptedWorker() override {
        if (alive_) --*alive_;
    }
    void receive_decision(bool value) override { store_answer(answer_, value); }

protected:
    void run_steps() override {
        switch (script_) {
            case Script::ask: {
                // Opened before the report is emitted, since the answer can come as soon as
                // somebody receives it.
                open_question();
                emit teacher_demand_report(json::Json::object());
                const Answer a = wait_for_answer(answer_);
                // Cancellation is looked at first, because a cancelled wait carries no real yes or
                // no. Both real answers report 100, so the run cannot tell a "no" from the
                // percentage.
                emit progress(a.cancelled ? 0 : 100, a.cancelled ? QStringLiteral("cancelled")
                                                     : a.value   ? QStringLiteral("yes")
                                                                 : QStringLiteral("no"));
                break;
            }
            case Script::fail:
                throw std::runtime_error("broken school");
            case Script::search: {
                // Subset sums with an odd target over even weights: no
                // solution, and nothing but the search can tell.
                cp_model::CpModel model;
                std::vector<cp_model::BoolVar> vars;
                cp_model::LinearExpr sum;
                for (int i = 0; i < 60; ++i) {
                    vars.push_back(model.NewBoolVar());
                    // The weights are even and lie between 74 and 266: i = 0 gives 2 * 37 = 74, i
                    // = 1 gives 2 * (37 + 62) = 198. All 60 together exceed 4440, so the range of
                    // the sum alone does not rule out 2001.
                    sum += vars.back() * (2 * (37 + (i * 7919) % 97));
                }
                model.Add(sum == 2001);
                cp_model::CpSolver solver;
                solver.parameters.num_search_workers = 2;
                // Emitted before the blocking solve, so that a test knows when to send its stop.
                emit progress(10, QStringLiteral("searching"));
                solver.Solve(model);
                // Tells a search cut short by a stop from one that came to an end by itself.
                emit progress(0, is_cancelled() ? QStringLiteral("stopped") : QStringLiteral("ended"));
                break;
            }
            case Script::finish:
                emit progress(100, QStringLiteral("done"));
                break;
        }
    }

private:
    Script script_;
    bool answer_ = false;
    std::shared_ptr<std::atomic<int>> alive_;
};

class GenerationRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&run, &GenerationRun::progress, [this](int, const QString& m) { messages << m; });
        QObject::connect(&run, &GenerationRun::question_asked,
                         [this](GenerationRun::Question q, const json::Json&) { questions.push_back(q); });
        QObject::connect(&run, &GenerationRun::error, [this](const QString&) { ++errors; });
        QObject::connect(&run, &GenerationRun::finished,
                         [this](GenerationRun::Outcome o) { outcomes.push_back(o); });
    }
    // Serves events until `done` holds; the bound only keeps a broken case
    // from hanging the suite.
    template <class F>
    void serve_until(F done) {
        QElapsedTimer timer;
        // Running out of time is not reported here; the loop just returns and the caller's next
        // checks fail.
        timer.start();
        while (!done() && timer.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Returns at once if an outcome is already recorded, so a test with several runs must clear
    // the list before each or wait for a larger size.
    void serve_until_finished() {
        serve_until([this] { return !outcomes.empty(); });
    }

    GenerationRun run;
    QStringList messages;
    std::vector<GenerationRun::Question> questions;
    std::vector<GenerationRun::Outcome> outcomes;
    int errors = 0;
};

TEST_F(GenerationRunTest, OneRunAtATimeAndTheRefusedWorkerIsDeleted) {
    auto alive = std::make_shared<std::atomic<int>>(0);
    QObject page;
    run.attach(&page);
    ASSERT_TRUE(run.start(new ScriptedWorker(ScriptedWorker::Script::ask, alive)));
    EXPECT_TRUE(run.is_running());
    EXPECT_FALSE(run.start(new ScriptedWorker(ScriptedWorker::Script::finish, alive)));
    // Only the first worker is left: the refused one was deleted within the call to start, before
    // any event was served.
    EXPECT_EQ(*alive, 1);
    serve_until([this] { return !questions.empty(); });
    ASSERT_EQ(run.pending_question(), GenerationRun::Question::teacher_demand);
    run.answer(true);
    serve_until_finished();
    EXPECT_EQ(messages.last(), "yes");
    EXPECT_EQ(outcomes, std::vector{GenerationRun::Outcome::completed});
    EXPECT_FALSE(run.is_running());
    EXPECT_EQ(*alive, 0);
    // The next run may start once the last one has ended.
    ASSERT_TRUE(run.start(new ScriptedWorker(ScriptedWorker::Script::finish, alive)));
    // The first outcome is still in the list, so the second run is awaited by the count.
    serve_until([this] { return outcomes.size() == 2; });
    EXPECT_EQ(outcomes.back(), GenerationRun::Outcome::completed);
}

// A restore refuses to replace the data folder under a run.
TEST_F(GenerationRunTest, ARunCountsAsWritingWorkUntilItHasEnded) {
    QObject page;
    run.attach(&page);
    ASSERT_TRUE(run.start(new ScriptedWorker(ScriptedWorker::Script::ask)));
    EXPECT_EQ(db::active_writing_work(), std::vector<std::string>{"ساخت برنامه\u200cی هفتگی"});
    serve_until([this] { return !questions.empty(); });
    run.answer(true);
    serve_until_finished();
    EXPECT_TRUE(db::active_writing_work().empty());
}

// How each end of a run is told apart: a "no" to the demand report and a
// question nobody can answer are stops, a failure is a failure.
TEST_F(GenerationRunTest, OutcomesOfTheWaysARunEnds) {
    struct Case {
        const char* name;
        ScriptedWorker::Script script;
        bool attach;
        // Left empty where the test gives no answer: without a page the question is cancelled, and
        // the failing script asks none.
        std::optional<bool> answer;
        GenerationRun::Outcome outcome;
        QString last_message;
    };
    const Case cases[] = {
        {"yes", ScriptedWorker::Script::ask, true, true, GenerationRun::Outcome::completed, "yes"},
        {"no", ScriptedWorker::Script::ask, true, false, GenerationRun::Outcome::stopped, "no"},
        {"no page", ScriptedWorker::Script::ask, false, std::nullopt, GenerationRun::Outcome::stopped,
         "cancelled"},
        {"failure", ScriptedWorker::Script::fail, true, std::nullopt, GenerationRun::Outcome::failed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outcomes.clear();
        messages.clear();
        errors = 0;
        QObject page;
        run.attach(c.attach ? &page : nullptr);
        ASSERT_TRUE(run.start(new ScriptedWorker(c.script)));
        if (c.answer) {
            // Waits on the pending question and not on the recorded list, which is not cleared
            // between cases and would already hold an earlier question.
            serve_until([this] { return run.pending_question() != GenerationRun::Question::none; });
            run.answer(*c.answer);
        }
        serve_until_finished();
        // Must hold before the first outcome is read below.
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0], c.outcome);
        EXPECT_EQ(errors, c.outcome == GenerationRun::Outcome::failed ? 1 : 0);
        // The failing script throws before it reports any progress, so its empty entry means there
        // is no message to compare.
        if (!c.last_message.isEmpty()) {
            EXPECT_EQ(messages.value(messages.size() - 1), c.last_message);
        }
    }
}

TEST_F(GenerationRunTest, AQuestionLeftByADiscardedPageIsAnsweredAsCancel) {
    auto page = std::make_unique<QObject>();
    run.attach(page.get());
    ASSERT_TRUE(run.start(new ScriptedWorker(ScriptedWorker::Script::ask)));
    // The question has to be open before the page goes, otherwise the case would become that of a
    // run without a page.
    serve_until([this] { return !questions.empty(); });
    page.reset();
    serve_until_finished();
    EXPECT_EQ(messages.last(), "cancelled");
    EXPECT_EQ(outcomes, std::vector{GenerationRun::Outcome::stopped});
}

// A stop reaches a solver search that would otherwise not end, and quitting
// waits for the thread instead of destroying it while it runs.
TEST_F(GenerationRunTest, StopReachesASolverSearchAndStopAndWaitEndsTheThread) {
    for (const bool wait : {false, true}) {
        SCOPED_TRACE(wait ? "stop and wait" : "stop");
        outcomes.clear();
        messages.clear();
        ASSERT_TRUE(run.start(new ScriptedWorker(ScriptedWorker::Script::search)));
        serve_until([this] { return messages.contains("searching"); });
        if (wait) {
            run.stop_and_wait();
            // Checked without serving events in between: the thread must have ended by the time
            // the call returns, whereas a plain stop only asks for it.
            EXPECT_FALSE(run.is_running());
        } else {
            run.stop();
        }
        serve_until_finished();
        EXPECT_EQ(messages.last(), "stopped");
        EXPECT_EQ(outcomes, std::vector{GenerationRun::Outcome::stopped});
    }
}

TEST(ScopedStopRequest, ASolveOnAStoppedThreadEndsAtOnceAndScopesNest) {
    cp_model::CpModel model;
    auto x = model.NewBoolVar();
    model.Maximize(x);
    cp_model::CpSolver solver;
    {
        cp_model::ScopedStopRequest outer([] { return false; });
        {
            cp_model::ScopedStopRequest inner([] { return true; });
            // Even this one-variable model gives no result, as the request in force already says
            // stop.
            EXPECT_EQ(solver.Solve(model), cp_model::UNKNOWN);
        }
        // With the inner scope gone the outer request, which never asks for a stop, applies again.
        // A scope that left its request behind would give UNKNOWN here.
        EXPECT_EQ(solver.Solve(model), cp_model::OPTIMAL);
    }
    EXPECT_EQ(solver.Solve(model), cp_model::OPTIMAL);
}

}  // namespace
}  // namespace tavirel::scheduler
