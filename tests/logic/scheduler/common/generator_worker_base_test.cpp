/*
 * Tests how a generator worker that has sent a report blocks until it is answered or cancelled,
 * and how its run ends when a step throws. AskingWorker opens a question, emits the report and
 * waits, while Runner drives it on a second thread. Some tests reply from inside the report's
 * slot, before the wait has begun; others poll `waiting` and reply from the test thread. The
 * outcome is read from `answer` after finish() has joined the run.
 */
#include "logic/scheduler/common/generator_worker_base.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace tavirel::scheduler {
namespace {

using namespace std::chrono_literals;

// Sends one report and waits for its answer, as the generator workers do.
class AskingWorker : public GeneratorWorkerBase {
public:
    // Writes into `flag`, the same field that run_steps hands to wait_for_answer.
    void receive_decision(bool value) override { store_answer(flag, value); }

    // A wake-up of the condition with nothing stored.
    void spurious_wake() {
        QMutexLocker lock(&_mutex);
        _wait_condition.wakeAll();
    }

    bool flag = true;
    std::atomic<bool> waiting{false};
    std::atomic<bool> done{false};
    Answer answer;
    bool throw_instead = false;

protected:
    void run_steps() override {
        if (throw_instead) throw std::runtime_error("analysis broke");
        // Has to precede the emit: a slot can answer while the emit is still running, and an
        // answer stored before the question is opened does not count.
        open_question();
        emit teacher_demand_report(json::Json::object());
        // Set just before the wait, not inside it, so tests that poll it sleep a little longer
        // before they act.
        waiting = true;
        answer = wait_for_answer(flag);
        done = true;
    }
};

// Runs the worker on a thread of its own; cancels it when it hangs so that a
// failing test still ends.
class Runner {
public:
    explicit Runner(AskingWorker& w)
        : worker_(w), result_(std::async(std::launch::async, [&w] { w.run(); })) {}
    ~Runner() { finish(); }
    // Returns true when the run ended within the limit. After get() the future is no longer valid,
    // so the destructor's second call returns at once.
    bool finish(std::chrono::milliseconds limit = 5000ms) {
        if (!result_.valid()) return true;
        if (result_.wait_for(limit) == std::future_status::ready) {
            result_.get();
            return true;
        }
        // Cancelling comes first because get() blocks until the run is over.
        worker_.cancel();
        result_.get();
        return false;
    }

private:
    AskingWorker& worker_;
    std::future<void> result_;
};

TEST(DecisionHandshake, AnAnswerGivenBeforeTheWaitIsKept) {
    for (bool value : {false, true}) {
        AskingWorker w;
        // Starts as the opposite of the expected value, so a match can come only from the stored
        // answer.
        w.flag = !value;
        // Connected without a receiver object, so the lambda runs directly inside the emit, on the
        // worker's thread.
        QObject::connect(&w, &GeneratorWorkerBase::teacher_demand_report,
                         [&w, value](const json::Json&) { w.receive_decision(value); });
        Runner r(w);
        ASSERT_TRUE(r.finish()) << "the answer given right after the report was lost";
        EXPECT_FALSE(w.answer.cancelled);
        EXPECT_EQ(w.answer.value, value);
    }
}

TEST(DecisionHandshake, ACancelBeforeTheWaitEndsIt) {
    AskingWorker w;
    QObject::connect(&w, &GeneratorWorkerBase::teacher_demand_report,
                     [&w](const json::Json&) { w.cancel(); });
    Runner r(w);
    ASSERT_TRUE(r.finish());
    EXPECT_TRUE(w.answer.cancelled);
}

TEST(DecisionHandshake, ASpuriousWakeUpDoesNotEndTheWait) {
    AskingWorker w;
    Runner r(w);
    while (!w.waiting) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(20ms);
    w.spurious_wake();
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(w.done) << "woken without an answer, the worker went on";
    w.receive_decision(false);
    ASSERT_TRUE(r.finish());
    EXPECT_FALSE(w.answer.value);
    EXPECT_FALSE(w.answer.cancelled);
}

TEST(DecisionHandshake, AnAnswerFromBeforeTheReportDoesNotCount) {
    AskingWorker w;
    // Given before the run opens its question; if it counted, `done` would be true after the 50 ms
    // pause.
    w.receive_decision(false);
    Runner r(w);
    while (!w.waiting) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(w.done);
    w.receive_decision(true);
    ASSERT_TRUE(r.finish());
    EXPECT_TRUE(w.answer.value);
}

TEST(DecisionHandshake, CancelWinsOverAnAnswer) {
    AskingWorker w;
    QObject::connect(&w, &GeneratorWorkerBase::teacher_demand_report, [&w](const json::Json&) {
        w.receive_decision(true);
        w.cancel();
    });
    Runner r(w);
    ASSERT_TRUE(r.finish());
    EXPECT_TRUE(w.answer.cancelled);
    EXPECT_TRUE(w.is_cancelled());
}

TEST(WorkerEnd, AnEscapingFailureIsOneErrorThenFinished) {
    AskingWorker w;
    w.throw_instead = true;
    std::vector<std::string> order;
    QObject::connect(&w, &GeneratorWorkerBase::error,
                     [&](const QString& t) { order.push_back("error:" + t.toStdString()); });
    QObject::connect(&w, &GeneratorWorkerBase::finished, [&] { order.push_back("finished"); });
    // Called on the test thread, so both slots fill `order` directly and no lock is needed.
    w.run();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "error:خطای غیرمنتظره:\nstd::runtime_error: analysis broke");
    EXPECT_EQ(order[1], "finished");
}

}  // namespace
}  // namespace tavirel::scheduler
