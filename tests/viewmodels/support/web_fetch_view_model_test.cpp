/*
 * Tests the base that runs one web call at a time on a worker thread and hands its JSON to a
 * handler. The calls are plain lambdas, and semaphores hold a worker back so that the in-flight
 * state can be observed. Results arrive only while the event loop runs, hence the waiting between
 * steps.
 */
#include "viewmodels/support/web_fetch_view_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavirel {
namespace {

using json::Json;

// A view-model over the runner whose calls need no network.
class Runner : public WebFetchViewModel {
public:
    template <class F, class... A>
    void run(F f, Handler h, A... a) {
        _start_worker(std::move(f), std::move(h), std::move(a)...);
    }
};

// Keeps processing events while it waits, which a plain sleep would not; without that the result
// would never be delivered and the flag never cleared.
bool idle(const Runner& r) {
    return QTest::qWaitFor([&] { return !r.is_fetching; }, 10000);
}

TEST(WebFetchViewModelTest, OneCallAtATimeAndItsStartIsAnnouncedBeforeItsResult) {
    Runner r;
    QSignalSpy loading(&r, &WebFetchViewModel::on_loading_started);
    // Starts at zero, so the first worker blocks until the release below and the second call
    // surely meets one in flight.
    std::binary_semaphore gate(0);
    std::vector<std::string> events;
    r.run(
        [&gate] {
            gate.acquire();
            return Json{{"n", 1}};
        },
        [&](const Json& j) {
            // Records the number of start signals seen at the time of the result: 1 proves that
            // the announcement came first.
            events.push_back("result " + j.dump() + " started " + std::to_string(loading.count()));
        });
    EXPECT_TRUE(r.is_fetching);
    int dropped = 0;
    r.run([] { return Json(); }, [&](const Json&) { ++dropped; });  // in flight: dropped
    gate.release();
    ASSERT_TRUE(idle(r));
    EXPECT_EQ(events, std::vector<std::string>{"result {\"n\":1} started 1"});
    // Gives a wrongly accepted second call time to deliver before its absence is checked.
    QTest::qWait(50);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(loading.count(), 1);

    // Accepted again once the first result is handled.
    r.run([] { return Json(2); }, [&](const Json& j) { events.push_back("second " + j.dump()); });
    ASSERT_TRUE(idle(r));
    EXPECT_EQ(events.back(), "second 2");
    EXPECT_EQ(loading.count(), 2);
}

TEST(WebFetchViewModelTest, ACallFromInsideTheResultHandlerIsDropped) {
    Runner r;
    int inner = 0;
    bool flag_inside = false;
    r.run([] { return Json(); },
          [&](const Json&) {
              // The flag is cleared only after the handler returns, so a handler can't chain
              // another call directly.
              flag_inside = r.is_fetching;
              r.run([] { return Json(); }, [&](const Json&) { ++inner; });
          });
    ASSERT_TRUE(idle(r));
    QTest::qWait(50);
    EXPECT_TRUE(flag_inside);
    EXPECT_EQ(inner, 0);
}

TEST(WebFetchViewModelTest, AFailingCallGivesAnErrorObjectAndClearsTheFlag) {
    Runner r;
    Json got;
    // The return type is spelled out because a lambda that only throws would be deduced as void.
    // The exception's text becomes the value of "error", so a handler sees failures as ordinary
    // JSON.
    r.run([]() -> Json { throw std::runtime_error("boom"); }, [&](const Json& j) { got = j; });
    ASSERT_TRUE(idle(r));
    EXPECT_EQ(got, (Json{{"error", "boom"}}));
    // A handler that throws does not keep the runner busy.
    r.run([] { return Json(); }, [](const Json&) { throw std::runtime_error("handler"); });
    EXPECT_TRUE(idle(r));
}

TEST(WebFetchViewModelTest, ArgumentsReachTheFunctionUnchanged) {
    Runner r;
    Json got;
    r.run(
        [](int page, const std::string& text) {
            return Json{{"page", page}, {"text", text}};
        },
        [&](const Json& j) { got = j; }, 3, std::string("سلام"));
    ASSERT_TRUE(idle(r));
    EXPECT_EQ(got, (Json{{"page", 3}, {"text", "سلام"}}));
}

TEST(WebFetchViewModelTest, DestroyingTheViewModelWaitsForTheCallInFlight) {
    // Declared outside the block so that it outlives the worker that waits on it.
    std::binary_semaphore gate(0);
    bool handled = false;
    {
        auto r = std::make_unique<Runner>();
        r->run(
            [&gate] {
                gate.acquire();
                return Json();
            },
            [&](const Json&) { handled = true; });
        // Has to come before the end of the block: the destructor waits for the worker, which
        // would otherwise stay blocked for ever. No events are processed in between, so the
        // handler never runs.
        gate.release();
    }  // no running thread may be destroyed here
    EXPECT_FALSE(handled);
}

}  // namespace
}  // namespace tavirel
