/*
 * Drives ProgressView through its public widgets, its methods and the logger handed to its
 * constructor. The tests build a view on a fresh logger, then log, click or call, and read back
 * the widget texts, the lines of the log pane or the logger's handler list. The first constructor
 * flag decides whether the log pane starts shown, the second whether a console handler is wanted.
 * A QApplication must exist before a test body runs, because the views are widgets.
 */
#include "views/components/progress_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <atomic>
#include <thread>

#include "utils/logging/setup_logger.h"

namespace tavirel {
namespace {

using logging::LogHandler;
using logging::StderrHandler;

// A logger of its own per test, so that the shared one is left alone.
std::shared_ptr<logging::SafeLoggerWrapper> fresh_logger() {
    // The counter gives the names progress_view_test_0, progress_view_test_1 and so on, so
    // handlers attached in one test do not show up in the counts of another.
    static std::atomic<int> n{0};
    auto& l = logging::get_logger("progress_view_test_" + std::to_string(n++));
    return std::make_shared<logging::SafeLoggerWrapper>(l);
}

int count_qt_handlers(const logging::SafeLoggerWrapper& w) {
    int n = 0;
    // dynamic_cast yields null for a handler of another type, so the comparison adds 1 for a match
    // and 0 otherwise.
    for (const auto& h : w.handlers()) n += dynamic_cast<QtLogHandler*>(h.get()) != nullptr;
    return n;
}

int count_consoles(const logging::SafeLoggerWrapper& w) {
    int n = 0;
    for (const auto& h : w.handlers()) n += dynamic_cast<StderrHandler*>(h.get()) != nullptr;
    return n;
}

// SkipEmptyParts makes an empty pane give an empty list instead of one empty string, so size() is
// the number of non-blank lines.
QStringList lines(const ProgressView& v) { return v.log_view->toPlainText().split('\n', Qt::SkipEmptyParts); }

TEST(ProgressView, CaptionBarAndDetail) {
    ProgressView v(true, false, fresh_logger());
    EXPECT_EQ(v.progress_label->text(), "در حال آمادهسازی...");
    EXPECT_TRUE(v.status_detail->text().isEmpty());
    EXPECT_EQ(v.progress_bar->maximum(), 10);

    v.update_progress(0, 100, "در حال آمادهسازی...");
    EXPECT_EQ(v.progress_label->text(), "در حال انجام 0 از 100");
    EXPECT_EQ(v.progress_bar->value(), 0);
    EXPECT_EQ(v.status_detail->text(), "در حال آمادهسازی...");

    // Leaving out the third argument clears the detail of the previous call; it does not keep it.
    v.update_progress(40, 50);
    EXPECT_EQ(v.progress_bar->value(), 40);
    EXPECT_TRUE(v.status_detail->text().isEmpty());

    v.update_progress(70, 50);  // outside the range: the bar keeps its value
    EXPECT_EQ(v.progress_bar->value(), 40);
    // The caption is not clamped: it repeats the numbers as passed, even though the bar refused
    // 70.
    EXPECT_EQ(v.progress_label->text(), "در حال انجام 70 از 50");

    v.update_progress(0, 0);
    // With minimum and maximum both 0, QProgressBar shows a busy indicator instead of a
    // percentage.
    EXPECT_EQ(v.progress_bar->maximum(), 0);
    EXPECT_EQ(v.progress_label->text(), "در حال انجام 0 از 0");
}

TEST(ProgressView, RecordsReachThePaneOnlyWhileItIsShown) {
    auto logger = fresh_logger();
    ProgressView v(true, false, logger);
    EXPECT_EQ(v.toggle_log_btn->text(), "👁️🗨️ پنهانکردن پردازش");
    logger->info("شروع %s", "کلاس ۱");
    ASSERT_EQ(lines(v).size(), 1);  // same thread: appended at once
    // The leading [INFO] stands outside the formatted record, which follows as time, level and
    // message. The time is matched by shape alone, since it differs on each run.
    const QRegularExpression shape(
        "^\\[INFO\\] \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2},\\d{3} - INFO - شروع کلاس ۱$");
    EXPECT_TRUE(shape.match(lines(v)[0]).hasMatch()) << lines(v)[0].toStdString();
    logger->debug("جزئیات");
    EXPECT_EQ(lines(v).size(), 2);

    v.toggle_log_btn->click();
    EXPECT_FALSE(v.enable_log);
    EXPECT_TRUE(v.log_view->isHidden());
    EXPECT_EQ(v.toggle_log_btn->text(), "👁️ نمایش پردازش");
    EXPECT_EQ(count_qt_handlers(*logger), 0);
    // Both routes are closed while the pane is hidden: the logger has no Qt handler to deliver to,
    // and add_log drops its text. Had both lines been kept, the count after the second click would
    // be 4.
    logger->info("پنهان");
    v.add_log("دستی");
    v.toggle_log_btn->click();
    EXPECT_EQ(lines(v).size(), 2);  // nothing of the hidden time comes back
    v.add_log("دستی");
    EXPECT_EQ(lines(v).last(), "دستی");
    EXPECT_EQ(v.log_view->verticalScrollBar()->value(), v.log_view->verticalScrollBar()->maximum());

    v.enable_log_view(true);  // already shown: the handler is not attached twice
    EXPECT_EQ(count_qt_handlers(*logger), 1);
}

TEST(ProgressView, RecordsFromAWorkerArriveQueuedInOrder) {
    auto logger = fresh_logger();
    ProgressView v(true, false, logger);
    std::thread worker([logger] {
        for (int i = 0; i < 50; ++i) logger->info("گام %d", i);
    });
    // After join() all 50 records have been logged, yet no event loop has run on this thread, so
    // the queued deliveries must still be waiting.
    worker.join();
    EXPECT_TRUE(lines(v).isEmpty());  // not yet delivered to the GUI thread
    // Runs the queued deliveries here. Qt keeps the order of events posted by one thread to one
    // receiver, which is why line i must end in i.
    QCoreApplication::processEvents();
    const QStringList got = lines(v);
    ASSERT_EQ(got.size(), 50);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(got[i].endsWith(QString(" - INFO - گام %1").arg(i)));
}

TEST(ProgressView, HiddenAtConstructionNeverAttaches) {
    auto logger = fresh_logger();
    ProgressView v(false, false, logger);
    EXPECT_TRUE(v.log_view->isHidden());
    EXPECT_EQ(count_qt_handlers(*logger), 0);
    logger->info("پیش از نمایش");
    EXPECT_TRUE(lines(v).isEmpty());
}

TEST(ProgressView, TwoViewsBothShowRecordsAndDetachWhenDestroyed) {
    auto logger = fresh_logger();
    auto first = std::make_unique<ProgressView>(true, false, logger);
    ProgressView second(true, false, logger);
    logger->warning("هشدار");
    EXPECT_EQ(lines(*first).size(), 1);
    EXPECT_EQ(lines(second).size(), 1);
    EXPECT_EQ(count_qt_handlers(*logger), 2);
    // The logger outlives this view, so destruction has to take the view's own handler off and
    // leave the one of the second view attached.
    first.reset();
    EXPECT_EQ(count_qt_handlers(*logger), 1);
    logger->error("خطا");
    EXPECT_EQ(lines(second).size(), 2);
    EXPECT_TRUE(lines(second).last().startsWith("[ERROR] "));
}

TEST(ProgressView, ConsoleHandlers) {
    auto logger = fresh_logger();
    auto console = std::make_shared<StderrHandler>();
    console->setLevel(logging::INFO);
    logger->addHandler(console);
    {
        ProgressView keeps(false, true, logger);  // one is there already: none added
        EXPECT_EQ(count_consoles(*logger), 1);
        EXPECT_EQ(logger->handlers()[0], console);
    }
    {
        ProgressView quiet(false, false, logger);
        EXPECT_EQ(count_consoles(*logger), 0);
        quiet.enable_console_log(true);
        EXPECT_EQ(count_consoles(*logger), 1);
        // A new handler goes to the end of the list, so back() is the one just added; it is at
        // DEBUG, unlike the INFO console set up above.
        EXPECT_EQ(logger->handlers().back()->level(), logging::DEBUG);
        quiet.enable_console_log(false);
        EXPECT_EQ(count_consoles(*logger), 0);
    }
    {
        ProgressView loud(false, true, logger);  // none left: adds one at DEBUG
        EXPECT_EQ(count_consoles(*logger), 1);
        // Takes the handlers off without resetting the view's wish for a console, so the repeated
        // true that follows counts as no change.
        loud.remove_console_handlers();
        loud.enable_console_log(true);  // already asked for: nothing added
        EXPECT_EQ(count_consoles(*logger), 0);
    }
    EXPECT_EQ(logger->level(), logging::DEBUG);
}

TEST(ProgressView, RemovingConsolesKeepsQtHandlersInOrder) {
    auto logger = fresh_logger();
    auto q1 = std::make_shared<logging::QtLogHandler>();
    auto q2 = std::make_shared<QtLogHandler>();
    logger->addHandler(std::make_shared<StderrHandler>());
    logger->addHandler(q1);
    logger->addHandler(std::make_shared<StderrHandler>());
    logger->addHandler(q2);
    // The pane is hidden, so the view adds no Qt handler of its own, and [console, q1, console,
    // q2] must shrink to exactly [q1, q2].
    ProgressView v(false, true, logger);
    v.remove_console_handlers();
    const auto left = logger->handlers();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], q1);
    EXPECT_EQ(left[1], q2);
}

TEST(QtLogHandler, UnformattableRecordIsShownAsDashes) {
    class Broken : public logging::Formatter {
        std::string format(const logging::LogRecord&) const override { throw std::runtime_error("bad"); }
    };
    auto logger = fresh_logger();
    ProgressView v(true, false, logger);
    v.qt_log_handler->setFormatter(std::make_shared<Broken>());
    logger->critical("x");
    // The level prefix does not come from the formatter, so it survives and only the formatted
    // part becomes dashes. The exception must not escape from critical() either.
    EXPECT_EQ(lines(v), QStringList{"[CRITICAL] ----"});
}

}  // namespace
}  // namespace tavirel
