/*
 * Runs the two solver workers through their whole life on a second thread and records the signals
 * they emit, in order. PageDriver stands in for the page: it collects the signals and answers a
 * failed-classes report by a decision or a cancel. FakeGenerator, handed in through the worker's
 * factory, plays a scripted run, so each ending can be forced without a solver. The last test
 * leaves the factory empty and lets the workers' own generators solve a small stored school.
 */
#include "logic/scheduler/common/solver_generator_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "logic/scheduler/common/page_thread.h"
#include "logic/scheduler/v2/worker/schedule_generator_worker_v2.h"
#include "logic/scheduler/v3/pattern_fixture.h"
#include "logic/scheduler/v3/worker/schedule_generator_worker_v3.h"
#include "support/scoped_env.h"

namespace tavirel::testing {
namespace {

using scheduler::FailedClass;
using scheduler::GeneratorResult;
using scheduler::Patterns;
using scheduler::SolverGenerator;
using scheduler::SolverGeneratorWorker;
using scheduler::v2::ScheduleGeneratorWorkerV2;
using scheduler::v3::ScheduleGeneratorWorkerV3;

struct Signal {
    std::string name;
    // The default lets a signal without a text be written as {"finished"} and still compare equal
    // member by member.
    std::string text = {};
    bool operator==(const Signal&) const = default;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of Signal. Without it a failed comparison would show the signals as raw bytes.
void PrintTo(const Signal& s, std::ostream* os) { *os << s.name << "(" << s.text << ")"; }

// What the page does with a failed-classes report.
enum class Reply { none, yes, no, cancel };

// Runs a worker as the generation page does: moved to a new thread started
// by the thread's start, the report answered directly from this thread.
class PageDriver {
public:
    PageDriver(SolverGeneratorWorker* worker, Reply reply)
        : worker_(worker), page_(worker, [this] { signals_.push_back({"finished"}); }) {
        // Qt delivers a signal emitted in another thread to the thread in which the context object
        // lives. The lambdas append to signals_ without a lock and depend on that.
        QObject* context = page_.context();
        QObject::connect(worker, &SolverGeneratorWorker::progress, context, [this](int p, const QString& m) {
            signals_.push_back({"progress", std::to_string(p) + " " + m.toStdString()});
        });
        QObject::connect(worker, &SolverGeneratorWorker::error, context, [this](const QString& m) {
            signals_.push_back({"error", m.toStdString()});
        });
        // The answer is given inside the slot, after the report has been recorded, so "report"
        // precedes whatever the decision brings about. Reply::none gives no answer and is used
        // only for the run that has no failed classes.
        QObject::connect(worker, &SolverGeneratorWorker::failed_classes_report, context,
                         [this, reply](const json::Json& classes) {
                             signals_.push_back({"report", json::dump(classes)});
                             if (reply == Reply::yes) worker_->receive_decision(true);
                             if (reply == Reply::no) worker_->receive_decision(false);
                             if (reply == Reply::cancel) worker_->cancel();
                         });
        QObject::connect(worker, &SolverGeneratorWorker::retry_result, context, [this](const json::Json& r) {
            signals_.push_back({"retry", json::dump(r)});
        });
        // The payload is dropped, but the signal still counts: no expected list contains "demand",
        // so an unexpected one fails the comparison.
        QObject::connect(worker, &SolverGeneratorWorker::teacher_demand_report, context,
                         [this](const json::Json&) { signals_.push_back({"demand"}); });
    }
    // Returns a copy, so the result outlives the temporary driver on which the tests call it. The
    // default limit is 240000 ms, four minutes.
    std::vector<Signal> run(int limit_ms = 240000) {
        page_.run(limit_ms);
        return signals_;
    }

private:
    SolverGeneratorWorker* worker_;
    // Must stay declared before page_: the callback given to page_ appends here, and members are
    // destroyed in reverse order, so the vector outlives the page.
    std::vector<Signal> signals_;
    PageThread page_;
};

// A generator that plays a run: its progress, its failed classes and what
// its forced retry does.
struct FakeGenerator : SolverGenerator {
    std::vector<FailedClass> failed;
    bool generate_throws = false;
    bool retry_throws = false;
    // Points at a counter owned by the test and must be set before a retry, which dereferences it
    // unchecked. It is atomic because the worker's thread counts while the test's thread reads.
    std::atomic<int>* retries = nullptr;
    Patterns placed_by_retry;

    // Progress is reported before the throw, so a failing generation still shows the 42 ahead of
    // its error. The patterns returned are empty even for a run without failed classes; only the
    // failed list steers these cases.
    GeneratorResult generate_all(ProgressCallback progress_callback) override {
        progress_callback(42, "نیمی از کار");
        if (generate_throws) throw std::runtime_error("the solver broke");
        return {{}, failed};
    }
    // The call is counted before it may throw, which is why the case of the failing retry still
    // expects 1. The comparison checks that the worker hands on the run's failed classes
    // unchanged.
    Patterns retry_with_force(const std::vector<FailedClass>& failed_classes) override {
        ++*retries;
        if (retry_throws) throw std::runtime_error("the retry broke");
        EXPECT_EQ(failed_classes, failed);
        return placed_by_retry;
    }
};

// Both solver workers share the run; each builds its own generator.
template <class W>
class SolverWorkerTest : public PatternFixture {
protected:
    // An empty factory leaves the worker to build its real generator. No parent is passed, since
    // Qt does not move an object that has a parent to another thread.
    W* worker(SolverGeneratorWorker::GeneratorFactory factory = {}) {
        const School school = school_vm->get_single_school().value();
        // The two constructors take different arguments. With if constexpr the branch that does
        // not suit W is not instantiated; a plain if would have to compile both.
        if constexpr (std::is_same_v<W, ScheduleGeneratorWorkerV2>) {
            return new W(classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm, school, 1,
                         std::move(factory));
        } else {
            return new W(classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm, school,
                         std::move(factory));
        }
    }
};

using Workers = ::testing::Types<ScheduleGeneratorWorkerV3, ScheduleGeneratorWorkerV2>;
TYPED_TEST_SUITE(SolverWorkerTest, Workers);

TYPED_TEST(SolverWorkerTest, EveryPathEndsWithOneFinished) {
    const std::vector<FailedClass> two = {{7, "الف"}, {9, "ب"}};
    const std::string report = R"([{"id": 7, "name": "الف"}, {"id": 9, "name": "ب"}])";
    const Signal progress{"progress", "42 نیمی از کار"};
    const Signal finished{"finished"};
    // A run that leaves classes out ends on a line that says how many.
    const Signal two_left{"progress", "100 " + SolverGeneratorWorker::unplaced_classes_text(2).toStdString()};
    const Signal one_left{"progress", "100 " + SolverGeneratorWorker::unplaced_classes_text(1).toStdString()};
    struct Case {
        const char* what;
        std::vector<FailedClass> failed;
        bool generate_throws, retry_throws, factory_throws, cancelled_before;
        Reply reply;
        std::vector<Signal> expected;  // error texts compared by their first line
        int retries;
        // Stands last with a default, so the rows that do not need it can leave it out.
        bool retry_places_one = false;
    };
    // Read a row as script, answer, expected signals, retries. Example: classes 7 and 9 fail, the
    // answer is yes and the retry places 9. The retry signal then holds class 9, day 1, one period
    // with subject 3 and teacher 5 in both halves, and 2 - 1 = 1 class is left for the closing
    // line.
    const std::vector<Case> cases = {
        {"every class placed", {}, false, false, false, false, Reply::none, {progress, finished}, 0},
        {"failed classes, answer no",
         two,
         false,
         false,
         false,
         false,
         Reply::no,
         {progress, {"report", report}, two_left, finished},
         0},
        {"failed classes, answer yes, the retry places none",
         two,
         false,
         false,
         false,
         false,
         Reply::yes,
         {progress, {"report", report}, {"retry", "{}"}, two_left, finished},
         1},
        {"failed classes, answer yes, the retry places one",
         two,
         false,
         false,
         false,
         false,
         Reply::yes,
         {progress, {"report", report}, {"retry", R"({"9": {"1": [[3, 5, 3, 5]]}})"}, one_left, finished},
         1,
         true},
        {"failed classes, cancelled while waiting",
         two,
         false,
         false,
         false,
         false,
         Reply::cancel,
         {progress, {"report", report}, finished},
         0},
        {"the retry fails",
         two,
         false,
         true,
         false,
         false,
         Reply::yes,
         {progress, {"report", report}, {"error", "خطا در اجرای force retry:"}, finished},
         1},
        {"the generation fails",
         two,
         true,
         false,
         false,
         false,
         Reply::yes,
         {progress, {"error", "خطا در تولید برنامه:"}, finished},
         0},
        {"the generator cannot be built",
         two,
         false,
         false,
         true,
         false,
         Reply::yes,
         {{"error", "خطا در تولید برنامه:"}, finished},
         0},
        {"cancelled before the thread starts", two, false, false, false, true, Reply::yes, {finished}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<int> retries{0};
        int built = 0;
        // The fixture is a dependent base in a typed test, so its members need this->. The lambda
        // holds references to c, retries and built, which stay alive because the run ends within
        // the same turn of the loop.
        auto* w = this->worker([&]() -> std::shared_ptr<SolverGenerator> {
            ++built;
            if (c.factory_throws) throw std::runtime_error("no school");
            auto g = std::make_shared<FakeGenerator>();
            g->failed = c.failed;
            g->generate_throws = c.generate_throws;
            g->retry_throws = c.retry_throws;
            g->retries = &retries;
            if (c.retry_places_one)
                g->placed_by_retry.insert_or_assign(
                    9, scheduler::Pattern{{1, {scheduler::PeriodEntry{3, 5, 3, 5}}}});
            return g;
        });
        if (c.cancelled_before) w->cancel();
        std::vector<Signal> got = PageDriver(w, c.reply).run();
        for (auto& s : got) {
            if (s.name != "error") continue;
            // An error text is a fixed first line followed by the exception's type and details.
            // The type is checked here, then everything from the line break on is cut off, so that
            // the table needs only the first line.
            EXPECT_NE(s.text.find("\nstd::runtime_error"), std::string::npos) << s.text;
            s.text = s.text.substr(0, s.text.find('\n'));
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(retries.load(), c.retries);
        // The factory is called during the run and not by the constructor: a worker cancelled
        // beforehand builds nothing, and the others build exactly one generator, even when the
        // attempt throws.
        EXPECT_EQ(built, c.cancelled_before ? 0 : 1);
    }
}

TYPED_TEST(SolverWorkerTest, TheDefaultGeneratorSolvesTheStoredSchool) {
    ScopedEnv backend{"TAVIREL_SOLVER_BACKEND", "cbc"};
    // Each subject has a single teacher with 12 hours, exactly the 2 x 6 that the two classes
    // need, so the stored school can be solved without any hours to spare.
    this->add_full_week(2);
    this->add_classroom("الف", 7);
    this->add_classroom("ب", 7);
    const std::vector<Signal> got = PageDriver(this->worker(), Reply::yes).run();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), Signal{"finished"});
    // A failed-classes report would be answered with yes and not block the run, but it fails here,
    // as does an error: both classes have to be placed at the first attempt.
    for (const auto& s : got) EXPECT_TRUE(s.name == "progress" || s.name == "finished") << s.name << s.text;
    EXPECT_EQ(this->problems(this->all_classes()), std::vector<std::string>{});
}

}  // namespace
}  // namespace tavirel::testing
