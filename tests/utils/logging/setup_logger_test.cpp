/*
 * Checks the path of a log call: the wrapper builds a message from its values, the logger passes
 * the record on, and handlers whose level admits it format it and write, emit or store it. Most
 * tests use a logger of their own with a recording handler, so they can compare exact texts and
 * levels. Others cover failures, which must not reach the caller, use from several threads, and
 * LogHold, which keeps or drops records before the handlers see them. The last group works on the
 * shared "scheduler" logger and puts its handlers and level back afterwards.
 */
#include "utils/logging/setup_logger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

#include "config/clock.h"
#include "support/scoped_time_zone.h"

namespace tavirel::logging {
namespace {

// Keeps every record it receives, formatted, with its level.
class RecordingHandler : public LogHandler {
public:
    // Returns a copy made under the lock, so the caller can walk through it while other threads go
    // on logging.
    std::vector<std::pair<std::string, std::string>> records() {
        std::lock_guard lock(m);
        return seen;
    }

protected:
    void emit_(const LogRecord& record) override {
        // Formatted before the lock is taken: the mutex guards only the list, and a failed format
        // adds nothing to it.
        std::string text = format(record);
        std::lock_guard lock(m);
        seen.emplace_back(record.levelname, text);
    }

private:
    std::mutex m;
    std::vector<std::pair<std::string, std::string>> seen;
};

// A logger of its own per test, so that the shared "scheduler" logger keeps
// its configuration.
struct TestLogger {
    explicit TestLogger(const std::string& name) : logger(get_logger(name)) {
        logger.setLevel(DEBUG);
        // The same name can be used again, as in the table test below, so handlers left from the
        // previous use are taken off first. Otherwise they would go on collecting records.
        for (auto& h : logger.handlers()) logger.removeHandler(h);
        logger.addHandler(handler);
    }
    // Only a reference: the logger belongs to get_logger() and outlives this object, with the
    // handler still attached.
    Logger& logger;
    // Shared with the logger. Its initializer runs before the constructor's body, so the body can
    // already add it.
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
};

const std::string kArgs = "آرگومان\u200Cها";

// Builds the expected mismatch text from the number of placeholders counted, the number of values
// given, the message and the values. The list is written like a Python tuple: one value keeps a
// trailing comma, as in (7,), and texts stand in single quotes, as in ('a', 3).
std::string mismatch(int count, int n, const std::string& message, const std::string& list) {
    return "ناهمخوانی در تعداد placeholderها (" + std::to_string(count) + ") و " + kArgs + " (" +
           std::to_string(n) + ") در پیام: " + message + ", " + kArgs + ": " + list;
}

struct Case {
    const char* name;
    std::function<void(SafeLoggerWrapper&)> call;
    // Empty when the call must not produce a record at all.
    std::vector<std::string> logged;  // messages that reached the logger
    std::string stderr_text;          // what standard error shows
};

// Three outcomes are told apart. Without a percent sign in the first text, the values are joined
// by blanks. With one, the placeholders are counted, and a count that differs from the number of
// values logs the mismatch text instead. If the count fits but the formatting itself fails,
// nothing is logged and one line goes to standard error.
TEST(SafeLoggerWrapper, BuildsTheTextOrReportsWhyNot) {
    // Counting and formatting read a text differently, and several rows depend on that. "%5d" is a
    // valid format but counts as 0, so one value is a mismatch. "%%d" counts as 1 because its
    // second percent and the d look like a placeholder; formatting then reads an escaped percent
    // and a plain d, and the value is left over.
    const std::vector<Case> cases = {
        {"no values", [](auto& l) { l.info(); }, {}, ""},
        {"lone percent stays", [](auto& l) { l.info("100% done"); }, {"100% done"}, ""},
        {"values joined by blanks", [](auto& l) { l.info("Count:", 5); }, {"Count: 5"}, ""},
        {"first value not a text", [](auto& l) { l.info(42, "x"); }, {"42 x"}, ""},
        {"real as text", [](auto& l) { l.info("ratio", 0.5, 2.0); }, {"ratio 0.5 2.0"}, ""},
        {"substitution", [](auto& l) { l.info("%s has %d", "x", 3); }, {"x has 3"}, ""},
        {"precision", [](auto& l) { l.info("%.2f", 3.14159); }, {"3.14"}, ""},
        {"width and precision count once", [](auto& l) { l.info("%5.1f", 3.14159); }, {"  3.1"}, ""},
        {"escaped percent", [](auto& l) { l.info("100%% of %s", "x"); }, {"100% of x"}, ""},
        {"flags and bases",
         [](auto& l) { l.info("%x %X %o %d %e %g", 255, 255, 8, -7, 1500.0, 0.0001); },
         {"ff FF 10 -7 1.500000e+03 0.0001"},
         ""},
        {"persian values",
         [](auto& l) { l.info("کلاس %s: %d ساعت", std::string("دهم"), 24); },
         {"کلاس دهم: 24 ساعت"},
         ""},
        {"width without point counts nothing",
         [](auto& l) { l.warning("%5d", 7); },
         {mismatch(0, 1, "%5d", "(7,)")},
         ""},
        {"flag counts nothing", [](auto& l) { l.info("%-8s", "x"); }, {mismatch(0, 1, "%-8s", "('x',)")}, ""},
        {"named field counts nothing",
         [](auto& l) { l.info("%(x)s", "x"); },
         {mismatch(0, 1, "%(x)s", "('x',)")},
         ""},
        {"too few values",
         [](auto& l) { l.info("%s and %s", "x"); },
         {mismatch(2, 1, "%s and %s", "('x',)")},
         ""},
        {"too many values", [](auto& l) { l.info("%s", "a", 3); }, {mismatch(1, 2, "%s", "('a', 3)")}, ""},
        {"counted but unknown conversion",
         [](auto& l) { l.info("%C", 1); },
         {},
         "[SafeLoggerWrapper ERROR IGNORED: unsupported format character 'C' (0x43) at index 1]\n"},
        {"second percent of %% begins a match",
         [](auto& l) { l.info("%%d", 1); },
         {},
         "[SafeLoggerWrapper ERROR IGNORED: not all arguments converted during string formatting]\n"},
        {"integer conversion of a text",
         [](auto& l) { l.info("%d", "abc"); },
         {},
         "[SafeLoggerWrapper ERROR IGNORED: %d format: a real number is required, not str]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round makes a new recording handler, so its records start out empty.
        TestLogger t("test.wrapper");
        SafeLoggerWrapper w(t.logger);
        ::testing::internal::CaptureStderr();
        c.call(w);
        // Ends the capture. GoogleTest allows only one capture of standard error at a time, so
        // this must happen before the next round.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.stderr_text);
        std::vector<std::string> got;
        for (auto& [level, text] : t.handler->records()) got.push_back(text);
        EXPECT_EQ(got, c.logged);
    }
}

TEST(SafeLoggerWrapper, KeepsTheLevelOfTheCallForTheMismatchText) {
    TestLogger t("test.levels");
    SafeLoggerWrapper w(t.logger);
    w.debug("a");
    w.info("b");
    w.warning("c");
    // One value for two placeholders: the mismatch text must go out as ERROR, the level of the
    // call.
    w.error("%s %s", 1);
    w.critical("e");
    auto r = t.handler->records();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].first, "DEBUG");
    EXPECT_EQ(r[1].first, "INFO");
    EXPECT_EQ(r[2].first, "WARNING");
    EXPECT_EQ(r[3].first, "ERROR");
    EXPECT_EQ(r[3].second, mismatch(2, 1, "%s %s", "(1,)"));
    EXPECT_EQ(r[4].first, "CRITICAL");
}

TEST(SafeLoggerWrapper, ExceptionAttachesTheFailureBeingHandled) {
    TestLogger t("test.exception");
    // The format names no field for the exception, yet its type and message are expected on a line
    // of their own after the text.
    t.handler->setFormatter(std::make_shared<Formatter>("[%(levelname)s] %(message)s"));
    SafeLoggerWrapper w(t.logger);
    try {
        throw std::runtime_error("boom");
    } catch (...) {
        // No exception is passed in. The wrapper has to find the one being handled, so the call
        // must stand inside the catch block.
        w.exception("run failed:", 3);
        // A mismatch replaces only the message; the exception is still attached.
        w.exception("%s %s", "x");
    }
    auto r = t.handler->records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].first, "ERROR");
    EXPECT_EQ(r[0].second, "[ERROR] run failed: 3\nstd::runtime_error: boom");
    EXPECT_EQ(r[1].second, "[ERROR] " + mismatch(2, 1, "%s %s", "('x',)") + "\nstd::runtime_error: boom");
}

TEST(SafeLoggerWrapper, NoCallEverThrowsEvenWhenAHandlerFails) {
    class Throwing : public LogHandler {
    protected:
        void emit_(const LogRecord&) override { throw std::runtime_error("disk gone"); }
    };
    TestLogger t("test.throwing");
    // Added after the recording handler. Its failure must neither escape from the call nor cost
    // the record already stored.
    t.logger.addHandler(std::make_shared<Throwing>());
    SafeLoggerWrapper w(t.logger);
    EXPECT_NO_THROW(w.info("still %s", "here"));
    ASSERT_EQ(t.handler->records().size(), 1u);
    EXPECT_EQ(t.handler->records()[0].second, "still here");
}

TEST(QtLogHandler, FailedFormattingWritesOneLineAndEmitsNothing) {
    TestLogger t("test.qt");
    auto qt = std::make_shared<QtLogHandler>();
    // No record has a field of this name, so formatting fails before there is a text to emit.
    qt->setFormatter(std::make_shared<Formatter>("%(nosuch)s"));
    t.logger.addHandler(qt);
    QSignalSpy spy(qt.get(), &QtLogHandler::log_emitted);
    ::testing::internal::CaptureStderr();
    SafeLoggerWrapper(t.logger).info("x");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[QtLogHandler ERROR IGNORED]\n");
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(t.handler->records().size(), 1u);  // the other handler still got it
}

TEST(QtLogHandler, SignalFromAWorkerReachesAReceiverOfTheMainThreadQueued) {
    TestLogger t("test.qt.thread");
    auto qt = std::make_shared<QtLogHandler>();
    t.logger.addHandler(qt);
    QStringList got;
    QObject receiver;
    // The receiver is given as context and lives on the main thread. A signal sent from another
    // thread is therefore queued for it, and the list is touched by one thread only.
    QObject::connect(qt.get(), &QtLogHandler::log_emitted, &receiver,
                     [&](const QString& level, const QString& m) {
                         EXPECT_EQ(QThread::currentThread(), receiver.thread());
                         got << level + "|" + m;
                     });
    std::thread worker([&] { SafeLoggerWrapper(t.logger).debug("from %s", "worker"); });
    // After the join the signal has been sent for certain, so an empty list means it is waiting in
    // the queue.
    worker.join();
    EXPECT_TRUE(got.isEmpty());  // not delivered on the worker thread
    QCoreApplication::processEvents();
    EXPECT_EQ(got, QStringList{"DEBUG|from worker"});
}

TEST(Logger, RecordsFromManyThreadsStayWholeWhileHandlersChange) {
    TestLogger t("test.threads");
    SafeLoggerWrapper w(t.logger);
    std::atomic<bool> stop{false};
    std::thread changer([&] {
        auto extra = std::make_shared<RecordingHandler>();
        // Changes the handler list without pause while the workers log. The test's own handler is
        // never removed, so it must receive all 4 * 500 = 2000 records.
        while (!stop) {
            t.logger.addHandler(extra);
            t.logger.removeHandler(extra);
        }
    });
    std::vector<std::thread> workers;
    for (int k = 0; k < 4; ++k)
        workers.emplace_back([&, k] {
            for (int i = 0; i < 500; ++i) w.info("worker %d line %d", k, i);
        });
    for (auto& th : workers) th.join();
    // Set only after the workers are done, so that the list keeps changing during their whole run.
    stop = true;
    changer.join();
    auto r = t.handler->records();
    ASSERT_EQ(r.size(), 2000u);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // "worker ". The order of the lines is left open, as the threads interleave.
    for (auto& [level, text] : r) EXPECT_EQ(text.rfind("worker ", 0), 0u) << text;
}

TEST(LogHold, KeepsOrDropsOnlyItsLoggersRecordsOnItsThreadUntilOutput) {
    TestLogger t("test.hold");
    TestLogger other("test.hold.other");
    SafeLoggerWrapper w(t.logger);
    clock::ScopedFixedClock fixed(QDateTime(QDate(2024, 3, 20), QTime(8, 0), QTimeZone::utc()));
    std::vector<LogRecord> kept;
    {
        // Of the calls in this block, "kept 1" and "kept 2" are held back and "dropped" is lost in
        // the inner hold. The lines of the other logger and the other thread go straight to their
        // handlers.
        LogHold hold(t.logger, LogHold::Mode::keep);
        w.info("kept %d", 1);
        {
            // While both holds are active the inner one decides; when it ends, the outer one keeps
            // records again.
            LogHold quiet(t.logger, LogHold::Mode::drop);
            w.info("dropped");
            SafeLoggerWrapper(other.logger).info("another logger");
        }
        std::thread worker([&] { w.info("another thread"); });
        worker.join();
        w.warning("kept %d", 2);
        // From here on debug records are refused by the logger's level, which applies under a hold
        // as well, so the next line is not kept.
        t.logger.setLevel(INFO);
        w.debug("below the level");
        kept = hold.take();
    }
    w.info("after");
    EXPECT_EQ(t.handler->records(), (std::vector<std::pair<std::string, std::string>>{
                                        {"INFO", "another thread"}, {"INFO", "after"}}));
    EXPECT_EQ(other.handler->records().size(), 1u);
    ASSERT_EQ(kept.size(), 2u);

    // Output later, each goes to the handlers that take its level, stamped
    // with the moment it goes out.
    auto warnings = std::make_shared<RecordingHandler>();
    // Added after the records were made, yet it gets "kept 2", since handlers are chosen at
    // output. "kept 1" is INFO and below its level.
    warnings->setLevel(WARNING);
    warnings->setFormatter(std::make_shared<Formatter>("%(asctime)s %(message)s", "%H:%M"));
    t.logger.addHandler(warnings);
    // Moves the clock from 08:00 to 08:05 UTC, so that the minute in the stamp tells the time of
    // output from the time of the call.
    fixed.advance(std::chrono::minutes(5));
    for (auto& record : kept) t.logger.output(std::move(record));
    EXPECT_EQ(t.handler->records(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"INFO", "another thread"}, {"INFO", "after"}, {"INFO", "kept 1"}, {"WARNING", "kept 2"}}));
    // The expected stamp is made by a Formatter from the same moment, so the test holds in
    // whatever time zone the computer is set to.
    LogRecord at_output;
    at_output.created = fixed.current();
    const std::string stamp = Formatter("", "%H:%M").format_time(at_output);
    EXPECT_EQ(warnings->records(),
              (std::vector<std::pair<std::string, std::string>>{{"WARNING", stamp + " kept 2"}}));
}

// The shared logger's configuration, restored after each test that changes it.
class SchedulerLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The saved pointers keep the handlers alive even after a test removes them from the
        // logger.
        saved_ = get_scheduler_logger().handlers();
        saved_level_ = get_scheduler_logger().level();
    }
    void TearDown() override {
        auto w = get_scheduler_logger();
        // Everything is removed before the saved handlers return, because their order counts: a
        // console handler simply added back would end up behind the Qt handler.
        for (auto& h : w.handlers()) w.removeHandler(h);
        for (auto& h : saved_) w.addHandler(h);
        w.setLevel(saved_level_);
    }
    std::vector<std::shared_ptr<LogHandler>> saved_;
    int saved_level_ = DEBUG;
};

TEST_F(SchedulerLoggerTest, IsConfiguredOnceWithConsoleThenQtHandler) {
    auto a = get_scheduler_logger();
    auto b = get_scheduler_logger();
    // Each call gives a wrapper of its own, but both refer to one logger, so a change made through
    // either is seen by the other.
    EXPECT_NE(&a, &b);
    EXPECT_EQ(&a.logger(), &b.logger());
    EXPECT_EQ(a.logger().name(), "scheduler");
    EXPECT_EQ(a.level(), DEBUG);
    auto hs = b.handlers();
    ASSERT_EQ(hs.size(), 2u);
    EXPECT_NE(dynamic_cast<StderrHandler*>(hs[0].get()), nullptr);
    EXPECT_EQ(hs[0]->level(), INFO);
    EXPECT_EQ(hs[1], std::static_pointer_cast<LogHandler>(b.qt_handler()));
    EXPECT_EQ(hs[1]->level(), DEBUG);
    // Compares pointers: both handlers share one formatter object, which keeps their lines alike.
    EXPECT_EQ(hs[0]->formatter(), hs[1]->formatter());
}

TEST_F(SchedulerLoggerTest, DebugReachesOnlyTheQtHandlerInfoReachesBothAlike) {
    auto log = get_scheduler_logger();
    // 05:35 UTC: the lines show the time of the computer's zone.
    clock::ScopedFixedClock fixed(QDateTime(QDate(2024, 3, 25), QTime(5, 35, 3, 450), QTimeZone::utc()));
    // Tehran is three and a half hours ahead of UTC, so 05:35:03 becomes 09:05:03. The 450
    // milliseconds do not show in the line.
    const struct {
        const char* zone;
        const char* time;
    } cases[] = {{"Asia/Tehran", "09:05:03"}, {"UTC", "05:35:03"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        tavirel::testing::ScopedTimeZone zone(c.zone);
        const QString at = QString::fromUtf8(c.time);
        // A new spy for each zone, so that the count below covers this round's two calls only.
        QSignalSpy spy(log.qt_handler().get(), &QtLogHandler::log_emitted);
        ::testing::internal::CaptureStderr();
        log.debug("hidden");
        log.info("Done");
        std::string err = ::testing::internal::GetCapturedStderr();
        // The debug line passes the logger but not the console handler, whose level is INFO.
        EXPECT_EQ(err, std::string(c.time) + " [INFO] scheduler: Done\n");
        ASSERT_EQ(spy.count(), 2);
        EXPECT_EQ(spy[0][0].toString(), "DEBUG");
        EXPECT_EQ(spy[0][1].toString(), at + " [DEBUG] scheduler: hidden");
        EXPECT_EQ(spy[1][0].toString(), "INFO");
        // Both outputs carry the same text; the console adds the line break and the signal does
        // not.
        EXPECT_EQ(spy[1][1].toString() + "\n", QString::fromStdString(err));
    }
}

TEST_F(SchedulerLoggerTest, RemovedConsoleHandlerIsNotAddedAgain) {
    auto log = get_scheduler_logger();
    auto console = log.handlers().front();
    log.removeHandler(console);
    log.removeHandler(console);  // not there any more: nothing happens
    // Asking for the logger again must not repeat its set-up, or a handler removed on purpose
    // would come back.
    auto again = get_scheduler_logger();
    ASSERT_EQ(again.handlers().size(), 1u);
    EXPECT_EQ(again.handlers()[0], std::static_pointer_cast<LogHandler>(again.qt_handler()));
    again.addHandler(console);
    // Adding a handler twice must leave one entry, otherwise each line would be written twice.
    again.addHandler(console);  // already there
    EXPECT_EQ(again.handlers().size(), 2u);
}

}  // namespace
}  // namespace tavirel::logging
