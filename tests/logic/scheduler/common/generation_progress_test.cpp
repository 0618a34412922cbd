#include "logic/scheduler/common/generation_progress.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavirel::scheduler::v1 {
namespace {

struct Report {
    int percent;
    std::string message;
};

// A school with half periods, 5 days, 4 periods and 2 classes: 40 cells of
// weight 6 and two free-halves steps of 0.5 per class.
TEST(GenerationProgress, WeightsOfTheExampleSchool) {
    std::vector<Report> reports;
    GenerationProgress p(
        242, 40,
        [&](int percent, const std::string& m) {
            reports.push_back({percent, m});
        },
        [] { return 0.0; }, [](std::size_t) { return 0; });
    p.step_done("first", 5, true);
    EXPECT_EQ(reports.back().percent, 11);
    for (int i = 1; i < 40; ++i) p.step_done("fill", 5, true);
    EXPECT_EQ(reports.back().percent, 76);
    for (int i = 0; i < 40; ++i) p.step_done("last", 1);
    EXPECT_EQ(reports.back().percent, 89);
    EXPECT_EQ(reports.back().message, "last");
    std::vector<int> tail;
    for (int i = 0; i < 4; ++i) {
        p.step_done("free", 0.5);
        tail.push_back(reports.back().percent);
    }
    EXPECT_EQ(tail, (std::vector<int>{89, 89, 89, 90}));
    for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i].percent, reports[i - 1].percent);
}

TEST(GenerationProgress, HeavyStepTipFollowsTheTimeLeft) {
    // Every heavy step takes 10 s on the fake clock; 100 heavy steps in all.
    double now = 0;
    std::vector<Report> reports;
    std::size_t choice = 0;
    GenerationProgress p(
        1000, 100,
        [&](int percent, const std::string& m) {
            reports.push_back({percent, m});
        },
        [&] { return now; }, [&](std::size_t n) { return choice % n; });
    p.step_done("a", 1, true);  // the clock starts here: nothing left to estimate from
    EXPECT_EQ(reports.back().message, "a 🎯 امکان ارسال پیامک سریع به دانش\u200cآموزان در برنامه وجود دارد.");
    now = 10;
    p.step_done("b", 1, true);  // 5 s a step, 98 to go: 490 s, band 3, 8 minutes
    EXPECT_EQ(reports.back().message, "b ☕ 8 دقیقه مانده... مدیریت دریافت\u200cها با گزارشات جامع در تاویرل");
    now = 1000;
    choice = 2;
    p.step_done("c", 1, true);  // 333.3 s a step, 97 to go: band 4
    EXPECT_EQ(reports.back().message, "c 🌄 کمی صبر کنید برنامه در چند فرمت آماده می\u200cشود — 538 دقیقه.");

    const auto band2 = GenerationProgress::tips("m", 120);
    ASSERT_EQ(band2.size(), 3u);
    EXPECT_EQ(band2[0], "m ⏳ 2 امکان تولید دفتر نمره کامل در برنامه وجود دارد.");
    EXPECT_EQ(GenerationProgress::tips("m", 60).size(), 3u);
    EXPECT_EQ(GenerationProgress::tips("m", 600).size(), 8u);
    EXPECT_EQ(GenerationProgress::tips("m", 600.5).size(), 3u);
}

TEST(GenerationProgress, AFailingReceiverDoesNotStopTheRun) {
    int calls = 0;
    GenerationProgress p(10, 0, [&](int, const std::string&) {
        ++calls;
        throw std::runtime_error("receiver gone");
    });
    EXPECT_NO_THROW(p.step_done("x", 1));
    EXPECT_NO_THROW(p.step_done("y", 1));
    EXPECT_EQ(calls, 2);
    GenerationProgress silent(10, 0, {});
    EXPECT_NO_THROW(silent.step_done("z", 1));
}

}  // namespace
}  // namespace tavirel::scheduler::v1
