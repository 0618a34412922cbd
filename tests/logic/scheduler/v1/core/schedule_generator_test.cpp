/*
 * Runs the whole generation loop over a school in which nothing can be placed, so that the
 * progress reports alone show which passes ran, in what order and over how many cells. A test
 * calls build to fill the database and create the generator, then run to collect the reports in
 * the order they arrive. Reports are checked by position, because each pass fills a fixed stretch
 * of the list. Two tests also check that a run closes database connections.
 */
#include "logic/scheduler/v1/core/schedule_generator.h"

#include <gtest/gtest.h>

#include "logic/scheduler/common/greedy_fixture.h"

namespace tavirel::scheduler::v1 {
namespace {

struct Report {
    int percent;
    std::string message;
};

// A school of 5 days (the Days table without Thursday), 4 periods and two
// classes without subjects: the passes walk every cell and place nothing.
class GenerationLoopTest : public testing::GreedyFixture {
protected:
    // Must come before run, which uses the generator made here. The school is stored first because
    // the generator's constructor is given it.
    void build(int stage, int classes = 2) {
        sql("DELETE FROM Days WHERE id = 6");
        add_school(stage, 4);
        for (int i = 0; i < classes; ++i)
            add_classroom(std::string(1, static_cast<char>('A' + i)), stage == 1 ? 1 : 7, stage == 1 ? 3 : 1);
        generator = std::make_unique<ScheduleGenerator>(classroom_vm, schedule_vm, teacher_vm, day_vm,
                                                        subject_vm, school_vm->get_single_school().value());
        // A clock that stands still and a pick that is always 0 keep the message texts the same
        // from run to run.
        generator->set_progress_clock([] { return 0.0; });
        generator->set_progress_pick([](std::size_t) { return 0; });
    }
    std::vector<Report> run(int attempts = 1) {
        std::vector<Report> out;
        generator->generate_all(attempts, [&](int p, const std::string& m) { out.push_back({p, m}); });
        return out;
    }
    std::unique_ptr<ScheduleGenerator> generator;
};

TEST_F(GenerationLoopTest, SchoolWithHalfPeriods) {
    build(2);
    const auto r = run();
    ASSERT_EQ(r.size(), 84u);  // 40 full-period, 40 last-resort and 4 free-halves steps
    EXPECT_EQ(r[0].percent, 11);
    EXPECT_EQ(
        r[0].message,
        "پردازش در کلاس A - روز شنبه زنگ 1 🎯 امکان ارسال پیامک سریع به دانش\u200cآموزان در برنامه وجود دارد.");
    EXPECT_EQ(r[1].message.rfind("پردازش در کلاس B - روز شنبه زنگ 1 ", 0), 0u);
    EXPECT_EQ(r[39].percent, 76);
    EXPECT_EQ(r[40].message,
              "آخرین تلاش A - روز شنبه زنگ 1 - ویرایشگر دستی برنامه امکان اعلام تداخل و... را دارد. ");
    EXPECT_EQ(r[79].percent, 89);
    std::vector<int> tail;
    for (std::size_t i = 80; i < 84; ++i) tail.push_back(r[i].percent);
    EXPECT_EQ(tail, (std::vector<int>{89, 89, 89, 90}));
    EXPECT_EQ(r[80].message, "🔍 در حال پایان A   ویرایشگر دستی برنامه امکان اعلام تداخل و... را دارد.");
}

// Stage 1 has a sport pass ahead of the others: 3 passes of 2 classes x 5 days x 4 periods make
// 120 reports, and the free halves add 4.
TEST_F(GenerationLoopTest, ElementarySchool) {
    build(1);
    const auto r = run();
    ASSERT_EQ(r.size(), 124u);
    EXPECT_EQ(r[0].percent, 10);
    EXPECT_EQ(r[0].message.rfind("ورزش A - روز شنبه زنگ 1 🎯", 0), 0u);
    EXPECT_EQ(r[39].percent, 21);
    EXPECT_EQ(r[40].message.rfind("پردازش در کلاس A - روز شنبه زنگ 1 ", 0), 0u);
    EXPECT_EQ(r[79].percent, 78);
    EXPECT_EQ(r[80].message, "آخرین تلاش A - روز شنبه زنگ 1");
    EXPECT_EQ(r[119].percent, 89);
    EXPECT_EQ(r[123].percent, 90);
}

TEST_F(GenerationLoopTest, NoAttemptsLeavesTheFreeHalvesAndTheClosing) {
    build(2);
    auto kept = db::get_connection();  // opened on this thread before the run
    const auto r = run(0);
    ASSERT_EQ(r.size(), 4u);
    for (const auto& report : r) EXPECT_EQ(report.percent, 10);
    // The handle is still held here, yet its connection is closed: code that keeps one across a
    // run cannot go on using it.
    EXPECT_FALSE(kept->is_open());
}

TEST_F(GenerationLoopTest, NoClassesNoStepsButTheConnectionsAreClosed) {
    build(2, 0);
    auto kept = db::get_connection();
    EXPECT_TRUE(run().empty());
    EXPECT_FALSE(kept->is_open());
    // Without a callback the run does the same work.
    EXPECT_NO_THROW(generator->generate_all());
}

}  // namespace
}  // namespace tavirel::scheduler::v1
