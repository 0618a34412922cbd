#include "services/api/network_worker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <stdexcept>
#include <thread>
#include <vector>

#include "services/api/api_test_support.h"

namespace tavirel {
namespace {

using json::Json;

// Runs the worker on the calling thread, as the plain-thread callers do, and
// returns the events in order with the thread each came on.
struct WorkerRun {
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    Json result;
};

WorkerRun run_here(NetworkWorker& w) {
    WorkerRun r;
    QObject::connect(&w, &NetworkWorker::started, [&] {
        r.events.push_back("started");
        r.threads.push_back(std::this_thread::get_id());
    });
    QObject::connect(&w, &NetworkWorker::finished, [&](const Json& j) {
        r.events.push_back("finished");
        r.threads.push_back(std::this_thread::get_id());
        r.result = j;
    });
    w.run();
    return r;
}

TEST(NetworkWorker, ReportsTheOutcomeOfItsFunction) {
    struct Case {
        const char* what;
        NetworkWorker::Function fn;
        Json expected;
    };
    const Json http_error = {{"status", "error"}, {"message", "m"}, {"status_code", 401}, {"error", "m"}};
    const std::vector<Case> cases = {
        {"reply",
         [] {
             return Json{{"data", Json::array({1})}};
         },
         Json{{"data", Json::array({1})}}},
        {"error object", [=] { return http_error; }, http_error},
        {"nothing", [] { return Json(); }, Json()},
        {"throws", []() -> Json { throw std::runtime_error("decode failed"); },
         Json{{"error", "decode failed"}}},
        {"throws without message", []() -> Json { throw 5; }, Json{{"error", ""}}},
    };
    for (const auto& c : cases) {
        NetworkWorker w(c.fn);
        std::thread::id here = std::this_thread::get_id();
        WorkerRun r = run_here(w);
        EXPECT_EQ(r.events, (std::vector<std::string>{"started", "finished"})) << c.what;
        EXPECT_EQ(r.result, c.expected) << c.what;
        for (auto id : r.threads) EXPECT_EQ(id, here);
    }
}

TEST(NetworkWorker, TakesArgumentsAndFunctionsThatReturnNothing) {
    NetworkWorker add(
        [](int a, const std::string& b) {
            return Json{{"sum", a}, {"b", b}};
        },
        3, std::string("x"));
    EXPECT_EQ(run_here(add).result, Json({{"sum", 3}, {"b", "x"}}));
    int calls = 0;
    NetworkWorker none([&](int n) { calls += n; }, 2);
    EXPECT_EQ(run_here(none).result, Json());
    EXPECT_EQ(calls, 2);
}

TEST(NetworkWorker, PlainThreadHandlersRunOnThatThreadBeforeRunReturns) {
    NetworkWorker w([] { return Json{{"ok", true}}; });
    WorkerRun r;
    std::thread::id worker_id;
    std::thread t([&] {
        worker_id = std::this_thread::get_id();
        r = run_here(w);
    });
    t.join();
    ASSERT_EQ(r.threads.size(), 2u);
    EXPECT_EQ(r.threads[0], worker_id);
    EXPECT_EQ(r.threads[1], worker_id);
}

TEST(NetworkWorker, ACallEndsOnlyOnceItsAnswerHasReachedTheApplicationsThread) {
    // What waits for the count to fall must find every answer delivered.
    QCoreApplication::sendPostedEvents();
    const int before = NetworkWorker::calls_in_progress();
    NetworkWorker w([] { return Json(1); });
    EXPECT_EQ(NetworkWorker::calls_in_progress(), before + 1);
    int counted_at_answer = -1;
    QObject context;
    QObject::connect(&w, &NetworkWorker::finished, &context,
                     [&](const Json&) { counted_at_answer = NetworkWorker::calls_in_progress(); });
    std::thread t([&] { w.run(); });
    t.join();
    EXPECT_EQ(NetworkWorker::calls_in_progress(), before + 1) << "ended with its answer still queued";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(counted_at_answer, before + 1);
    EXPECT_EQ(NetworkWorker::calls_in_progress(), before);
    {
        NetworkWorker never_run([] { return Json(); });
        EXPECT_EQ(NetworkWorker::calls_in_progress(), before + 1);
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(NetworkWorker::calls_in_progress(), before);
}

// The QThread pattern of the view-models, with a real call to a fake server.
class NetworkWorkerThreadTest : public testing::WebClientTest {};

TEST_F(NetworkWorkerThreadTest, MovedToAQThreadItDeliversQueuedToTheCaller) {
    server.respond_always(
        testing::HttpResponse::json(200, R"({"status":"success","data":{"version_code":17}})"));
    auto* thread = new QThread;
    auto* worker = new NetworkWorker([] { return get_http_client().post("/app/versions/latest"); });
    worker->moveToThread(thread);
    std::vector<std::string> events;
    Json result;
    bool done = false;
    QObject context;
    QObject::connect(thread, &QThread::started, worker, &NetworkWorker::run);
    QObject::connect(worker, &NetworkWorker::started, &context, [&] { events.push_back("started"); });
    QObject::connect(worker, &NetworkWorker::finished, &context, [&](const Json& j) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        events.push_back("finished");
        result = j;
    });
    QObject::connect(worker, &NetworkWorker::finished, thread, &QThread::quit);
    QObject::connect(worker, &NetworkWorker::finished, worker, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, &context, [&] { done = true; });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    QElapsedTimer clock;
    clock.start();
    while ((!done || events.size() < 2) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));
    EXPECT_EQ(result["data"]["version_code"], 17);
    EXPECT_EQ(server.last_request().path, "/api/app/versions/latest");
}

}  // namespace
}  // namespace tavirel
