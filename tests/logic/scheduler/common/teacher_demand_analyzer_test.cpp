#include "logic/scheduler/common/teacher_demand_analyzer.h"

#include <gtest/gtest.h>

#include "logic/scheduler/common/greedy_fixture.h"

namespace tavirel::scheduler::v1 {
namespace {

class DemandAnalyzerTest : public testing::GreedyFixture {
protected:
    TeacherDemandAnalyzer analyzer() {
        return TeacherDemandAnalyzer(schedule_vm, classroom_repo, day_repo, teacher_vm, school_vm);
    }
    void classes(int n) {
        for (int i = 0; i < n; ++i) add_classroom("کلاس " + std::to_string(i), 7);
    }
};

TEST_F(DemandAnalyzerTest, NeededAvailableAndStatusPerWorkingDay) {
    add_school(2, 4);  // a whole day is 8 hours
    classes(5);
    for (int i = 0; i < 3; ++i) add_teacher("ت", "الف" + std::to_string(i), "1", "1,2, 3", 8);
    for (int i = 0; i < 4; ++i) add_teacher("ت", "ب" + std::to_string(i), "1", "2,3", 8);
    add_teacher("ت", "پ", "1", "1,2", 7);  // one hour short of a whole day: never counted
    const auto result = analyzer().analyze_teacher_supply_vs_demand();
    const auto& report = result["report"];
    ASSERT_EQ(report.size(), 5u);  // no Thursday
    std::vector<std::string> days;
    for (const auto& [name, entry] : report.items()) days.push_back(name);
    EXPECT_EQ(days, (std::vector<std::string>{"شنبه", "یکشنبه", "دوشنبه", "سه شنبه", "چهارشنبه"}));
    EXPECT_EQ(report["شنبه"],
              json::Json({{"needed", 5}, {"available", 3}, {"status", "⚠️ کمبود (2)"}}));
    EXPECT_EQ(report["یکشنبه"],
              json::Json({{"needed", 5}, {"available", 7}, {"status", "ℹ️ مازاد (2)"}}));
    EXPECT_EQ(report["سه شنبه"]["status"], "⚠️ کمبود (5)");
    // Saturday lacks 2: the first two teachers present on Sunday and absent on
    // Saturday are proposed, in teacher order, and no later surplus day is asked.
    const auto& suggestions = result["suggestions"];
    ASSERT_GE(suggestions.size(), 3u);
    EXPECT_EQ(suggestions[0], "📌 پیشنهاد: انتقال موقت ت ب0 از روز یکشنبه به شنبه");
    EXPECT_EQ(suggestions[1], "📌 پیشنهاد: انتقال موقت ت ب1 از روز یکشنبه به شنبه");
    // The later shortage days follow; a teacher present on both days is never proposed.
    EXPECT_EQ(suggestions[2], "📌 پیشنهاد: انتقال موقت ت الف0 از روز یکشنبه به سه شنبه");
}

TEST_F(DemandAnalyzerTest, BalanceThursdayAndTheNoSuggestionLine) {
    add_school(2, 3, true);
    classes(1);
    add_teacher("ت", "الف", "1", "1,2,3,4,5,6", 6);
    add_teacher("ت", "ب", "1", "", 40);
    add_teacher("ت", "پ", "1", "x,y", 40);
    const auto result = analyzer().analyze_teacher_supply_vs_demand();
    ASSERT_EQ(result["report"].size(), 6u);
    EXPECT_EQ(result["report"]["پنجشنبه"]["status"], "✅ تعادل");
    EXPECT_EQ(result["suggestions"], json::Json({"✅ در حال حاضر هیچ پیشنهاد جابه\u200cجایی لازم نیست."}));
}

TEST_F(DemandAnalyzerTest, NoClassesMeansNoShortage) {
    add_school(2, 4);
    add_teacher("ت", "الف", "1", "1", 8);
    const auto result = analyzer().analyze_teacher_supply_vs_demand();
    EXPECT_EQ(result["report"]["شنبه"]["status"], "ℹ️ مازاد (1)");
    EXPECT_EQ(result["report"]["یکشنبه"]["status"], "✅ تعادل");
    EXPECT_EQ(result["suggestions"].size(), 1u);
}

TEST_F(DemandAnalyzerTest, NeedsTheSchoolRecord) { EXPECT_THROW(analyzer(), std::exception); }

}  // namespace
}  // namespace tavirel::scheduler::v1
