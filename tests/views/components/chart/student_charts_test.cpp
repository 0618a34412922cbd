/*
 * Checks three SVG charts for one student: bars of the subject means, a trend line of the single
 * scores, and a rank line that places the student among the means of the class. The generator
 * collects scores and means per subject while it is constructed, and the _generate functions then
 * write each chart as a string. Expected coordinates are compared as text down to the last digit,
 * so even a reordered floating-point calculation can fail a test. The closing test works on
 * database rows, where the class means come through a score view-model and generate_charts()
 * decides which charts there are.
 */
#include "views/components/chart/student_charts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <initializer_list>

#include "repositories/score/score_repository.h"
#include "viewmodels/student_fixture.h"

namespace tavirel {
namespace {

using Slots = ScoreViewModel::Slots;
using Months = std::vector<std::pair<std::string, Slots>>;

// The id is 0 for all of them, so only the name can tell subjects apart in the charts.
ScoreViewModel::SubjectScores subject(const std::string& name, Months months) {
    return {0, name, std::move(months)};
}
// One subject whose scores all stand in the first month's slots, then the
// next month's, five to a month.
ScoreViewModel::SubjectScores scored(const std::string& name, std::initializer_list<double> values) {
    Months months;
    std::size_t k = 0;
    for (double v : values) {
        // A sixth value opens a new month: k = 5 gives month index 1 and slot 0. Slots that get no
        // value stay empty and do not count as scores.
        if (k % 5 == 0) months.emplace_back(ScoreViewModel::get_months().at(k / 5), Slots{});
        months.back().second[k % 5] = v;
        ++k;
    }
    return subject(name, std::move(months));
}
// Without a classroom the student belongs to no class, which matters to generate_charts() but not
// to the charts called directly.
Student student_of(int id, std::optional<std::string> classroom = std::nullopt) {
    Student s;
    s.id = id;
    s.classroom_name = std::move(classroom);
    return s;
}
std::string text(const QString& s) { return s.toStdString(); }

TEST(StudentCharts, BarChartOfTwoSubjectsIsWrittenToTheDigit) {
    // The numbers follow from a 300 by 200 canvas with its base line at y = 180. Each bar is (300
    // - 2 * 5) / 2 = 145 wide and the next starts 5 further on, at 155. The highest mean gets the
    // full height of 140, so 15 beside 20 gives 15 / 20 * 140 = 105 and a top at 180 - 105 = 75.
    // The value stands 3 above the top, at 72, and the name is cut to four characters.
    const StudentChartGenerator charts(student_of(1), {scored("ریاضی", {15}), scored("فیزیک", {20})});
    EXPECT_EQ(text(charts._generate_bar_svg()),
              "<div><svg width=\"300\" height=\"200\" xmlns=\"http://www.w3.org/2000/svg\">"
              "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>"
              "<text x=\"150.0\" y=\"18\" font-size=\"12\" text-anchor=\"middle\">میانگین دروس</text>"
              "<rect x=\"5.0\" y=\"75.0\" width=\"145.0\" height=\"105.0\" fill=\"#add8e6\"/> "
              "<text x=\"67.5\" y=\"195\" font-size=\"8\">ریاض</text>"
              "<text x=\"67.5\" y=\"72.0\" font-size=\"8\">15.0</text>"
              "<rect x=\"155.0\" y=\"40.0\" width=\"145.0\" height=\"140.0\" fill=\"#add8e6\"/> "
              "<text x=\"217.5\" y=\"195\" font-size=\"8\">فیزی</text>"
              "<text x=\"217.5\" y=\"37.0\" font-size=\"8\">20.0</text>"
              "<line x1=\"4\" y1=\"180\" x2=\"296\" y2=\"180\" stroke=\"black\" stroke-width=\"1\"/>"
              "<line x1=\"4\" y1=\"4\" x2=\"4\" y2=\"180\" stroke=\"black\" stroke-width=\"1\"/>"
              "</svg></div>");
}

// The number forms of the three charts: shortest round-trip reals with ".0"
// on whole values, one-decimal means rounded half to even on the binary value.
TEST(StudentCharts, NumberFormsOfTheThreeCharts) {
    struct Case {
        const char* what;
        std::function<QString()> chart;
        std::vector<std::string> pieces;
    };
    // 17.25 and 18.75 are exact in binary and thus true ties: rounding half to even gives 17.2 and
    // 18.8. Heights scale to the highest mean, so the first bar is 17.25 / 18.75 * 140 = 128.8
    // high, and 180 minus that prints as 51.19999999999999.
    const StudentChartGenerator three(student_of(1),
                                      {scored("a", {17.25}), scored("b", {18.75}), scored("c", {16.0})});
    const StudentChartGenerator one(student_of(1), {scored("ادبیات فارسی", {12, 14})});
    // Seven bars share the width left after seven gaps: (300 - 35) / 7 = 37.857142857142854.
    const StudentChartGenerator seven(student_of(1),
                                      {scored("a", {1}), scored("b", {1}), scored("c", {1}), scored("d", {1}),
                                       scored("e", {1}), scored("f", {1}), scored("g", {1})});
    // Points spread evenly from x = 5 to 295, here 145 apart. Heights scale to the highest score:
    // 20 lies at y = 40, 15 at 180 - 105 = 75 and 10 at 180 - 70 = 110.
    const StudentChartGenerator falling(student_of(1), {scored("x", {20, 15, 10})});
    // The highest score is 19.25, not 20, and it alone reaches y = 40; 17 gives 180 - 17 / 19.25 *
    // 140, about 56.36. Four points make three steps of 290 / 3.
    const StudentChartGenerator four(student_of(1), {scored("x", {17, 18.5, 19.25, 16})});
    const StudentChartGenerator single(student_of(1), {scored("x", {14})});
    // Student 7 has no scores here. The rank chart takes the mean from the list it is given and
    // finds the student there by id.
    const StudentChartGenerator ranked(student_of(7), {});
    const auto rank = [&](std::vector<std::pair<int, double>> means) {
        StudentChartGenerator::ClassAverages averages;
        for (auto [id, avg] : means) averages.emplace_back(student_of(id), avg);
        return ranked._generate_student_rank_svg(averages);
    };
    // The callables refer to the generators above and run only in the loop below, where a failed
    // piece is reported with the whole SVG.
    const Case cases[] = {
        {"bars of three",
         [&] { return three._generate_bar_svg(); },
         {"height=\"128.8\"", "y=\"51.19999999999999\"", ">17.2</text>", ">18.8</text>", ">16.0</text>"}},
        {"one bar",
         [&] { return one._generate_bar_svg(); },
         {"<rect x=\"5.0\" y=\"40.0\" width=\"295.0\" height=\"140.0\"",
          "<text x=\"142.5\" y=\"195\" font-size=\"8\">ادبی</text>",
          "<text x=\"142.5\" y=\"37.0\" font-size=\"8\">13.0</text>"}},
        {"seven bars", [&] { return seven._generate_bar_svg(); }, {"width=\"37.857142857142854\""}},
        {"trend of three",
         [&] { return falling._generate_line_svg(); },
         {"<circle cx=\"5.0\" cy=\"40.0\" r=\"2\" fill=\"#90ee90\"/> <circle cx=\"150.0\" cy=\"75.0\" r=\"2\" "
          "fill=\"#90ee90\"/> <circle cx=\"295.0\" cy=\"110.0\" r=\"2\" fill=\"#90ee90\"/> "
          "<polyline points=\"5.0,40.0 150.0,75.0 295.0,110.0\" stroke=\"#90ee90\" fill=\"none\" "
          "stroke-width=\"1\"/>"}},
        {"trend of four",
         [&] { return four._generate_line_svg(); },
         {"points=\"5.0,56.363636363636374 101.66666666666667,45.45454545454547 198.33333333333334,40.0 "
          "295.0,63.636363636363626\""}},
        {"legend",
         [&] { return one._generate_line_svg(); },
         {"<line x1=\"200\" y1=\"22\" x2=\"220\" y2=\"22\" stroke=\"#90ee90\" stroke-width=\"1\"/>"
          "<text x=\"230\" y=\"26\" font-size=\"8\">ادبیا</text>"}},
        {"one score", [&] { return single._generate_line_svg(); }, {"<circle cx=\"5.0\" cy=\"40.0\""}},
        {"rank",
         [&] {
             // The lowest mean sits at x = 20 and the highest at 280. For 16.5 between 12 and 18
             // that is 20 + 4.5 / 6 * 260 = 215, with its label 10 further left at 205.
             return rank({{3, 12.0}, {7, 16.5}, {9, 18.0}});
         },
         {"<circle cx=\"215.0\" cy=\"40.0\" r=\"6\" fill=\"#90ee90\" stroke=\"black\"/>"
          "<text x=\"205.0\" y=\"30.0\" font-size=\"10\">16.5</text>"
          "<text x=\"15\" y=\"55.0\" font-size=\"8\">12.0</text>"
          "<text x=\"270\" y=\"55.0\" font-size=\"8\">18.0</text></svg></div>"}},
        {"rank, lowest",
         [&] {
             // The student holds the lowest mean, so the marker stays at x = 20. The other mean,
             // 50 / 3 = 16.666..., is written as 16.7.
             return rank({{7, 10.0}, {9, 50.0 / 3}});
         },
         {"cx=\"20.0\"", "x=\"10.0\"", ">16.7</text>"}},
    };
    for (const auto& c : cases) {
        const std::string svg = text(c.chart());
        for (const auto& piece : c.pieces)
            EXPECT_NE(svg.find(piece), std::string::npos) << c.what << "\n" << svg;
    }
    // A line needs two points: a single score gets its circle but no polyline.
    EXPECT_EQ(single._generate_line_svg().count("<polyline"), 0);
    EXPECT_EQ(rank({{3, 12.0}}), "");  // the student is not in the list
    EXPECT_EQ(rank({}), "");
}

// No scale to divide by: every score zero, every mean of the class equal.
TEST(StudentCharts, DegenerateRangesGiveAChartWithoutFailing) {
    const StudentChartGenerator zeros(student_of(1), {scored("a", {0, 0}), scored("b", {0})});
    const QString bars = zeros._generate_bar_svg();
    const QString lines = zeros._generate_line_svg();
    const QString alone = zeros._generate_student_rank_svg({{student_of(1), 0.0}});
    for (const QString& svg : {bars, lines, alone}) {
        // Zero divided by zero would turn up in the text as nan, any other number divided by zero
        // as inf.
        EXPECT_FALSE(svg.contains(QRegularExpression("nan|inf"))) << text(svg);
        EXPECT_TRUE(svg.startsWith("<div><svg") && svg.endsWith("</svg></div>"));
    }
    // Two subjects give two bars of no height, and three scores give three points on the base line
    // at y = 180.
    EXPECT_EQ(bars.count("height=\"0.0\""), 2);
    EXPECT_EQ(lines.count("cy=\"180.0\""), 3);
    // When the lowest and highest mean are equal, the marker goes to the middle between 20 and
    // 280, which is 150, and its label to 140.
    EXPECT_TRUE(alone.contains("<circle cx=\"150.0\""));
    EXPECT_TRUE(alone.contains("<text x=\"140.0\" y=\"30.0\" font-size=\"10\">0.0</text>"));
}

TEST(StudentCharts, CollectsNumericScoresOfTheNineMonthsInMapOrder) {
    Slots mehr{};
    mehr[0] = 18;
    mehr[2] = 0;  // a zero is a score
    Slots aban{};
    aban[4] = 12;
    // The order of the input does not decide: آبان is listed before مهر, yet the 18 and 0 of مهر
    // come first. The scores of تیر are left out, as that month is not one of the nine.
    const StudentChartGenerator charts(
        student_of(1), {subject("ریاضی", {{"آبان", aban}, {"مهر", mehr}, {"تیر", Slots{{20, 20}}}}),
                        subject("ورزش", {{"مهر", Slots{}}}),     // nothing but empty slots
                        subject("هنر", {{"تیر", Slots{{19}}}}),  // only outside the nine months
                        subject("ادبیات", {{"دی", Slots{{16}}}}), subject("ریاضی", {{"دی", Slots{{9}}}})});
    // ورزش and هنر have no score that counts and drop out entirely; the second ریاضی entry joins
    // the first instead of adding a name.
    EXPECT_EQ(charts.active_subjects, (std::vector<std::string>{"ریاضی", "ادبیات"}));
    ASSERT_EQ(charts.subject_scores.size(), 2u);
    // Month by month, the two subjects of one name together.
    EXPECT_EQ(charts.subject_scores[0].second, (std::vector<double>{18, 0, 12, 9}));
    // The sum 18 + 0 + 12 + 9 = 39 is divided by four: the zero counts as a score, the empty slots
    // do not.
    EXPECT_DOUBLE_EQ(charts.subject_avg[0].second, 39.0 / 4);
    EXPECT_EQ(charts.generate_charts().size(), 2u);  // no score view-model: no class chart

    const StudentChartGenerator nothing(student_of(1), {subject("ورزش", {{"مهر", Slots{}}})});
    EXPECT_TRUE(nothing.generate_charts().empty());
    // Asked for all the same, the trend chart has its frame and nothing else.
    const QString empty_trend = nothing._generate_line_svg();
    EXPECT_FALSE(empty_trend.contains("<circle") || empty_trend.contains("<line x1=\"200\""));
}

// Names are cut by code points and escaped after the cut.
TEST(StudentCharts, LabelsAreCutByCodePointsAndEscaped) {
    const StudentChartGenerator charts(
        student_of(1), {scored("😀abcdef", {10}), scored("R&D<x>'", {12}), scored("زبان\u200cهای خارجی", {14}),
                        scored("فن", {15})});
    const std::string bars = text(charts._generate_bar_svg());
    const std::string lines = text(charts._generate_line_svg());
    for (const char* piece : {">😀abc</text>", ">R&amp;D&lt;</text>", ">زبان</text>", ">فن</text>"})
        EXPECT_NE(bars.find(piece), std::string::npos) << piece << "\n" << bars;
    for (const char* piece : {">😀abcd</text>", ">R&amp;D&lt;x</text>", ">زبان\u200c</text>"})
        EXPECT_NE(lines.find(piece), std::string::npos) << piece << "\n" << lines;
}

TEST(StudentCharts, NinthSubjectTakesTheFirstColourAgain) {
    StudentChartGenerator::ScoreMap map;
    for (int i = 0; i < 9; ++i) map.push_back(scored("s" + std::to_string(i), {10, 12}));
    const QString lines = StudentChartGenerator(student_of(1), map)._generate_line_svg();
    // Legend rows are 12 apart and start at y = 22, so the ninth is at 22 + 8 * 12 = 118. There
    // are eight colours, and index 8 comes back to the first.
    EXPECT_TRUE(lines.contains("<line x1=\"200\" y1=\"118\" x2=\"220\" y2=\"118\" stroke=\"#90ee90\""));
    EXPECT_TRUE(lines.contains("<line x1=\"200\" y1=\"106\" x2=\"220\" y2=\"106\" stroke=\"#ffc0cb\""));
    // The polylines of the first and the ninth subject; the fill attribute keeps the legend lines
    // out of this count.
    EXPECT_EQ(lines.count("stroke=\"#90ee90\" fill=\"none\""), 2);
}

class StudentChartSetTest : public testing::StudentFixture {};

// The class chart comes from the class's stored means, also for a student
// without scores; a class of one has no range and still gets its chart.
TEST_F(StudentChartSetTest, TheClassChartComesFromTheStoredMeans) {
    const int ali = student("علی", "احمدی", "1", "701");
    const int reza = student("رضا", "بهرامی", "2", "701");
    const int lone = student("سارا", "کریمی", "3", "801");
    const int math = add_subject("ریاضی", 1, "7");
    // Ali's scores have a mean of 13 and Reza's only score is 18, so class 701 ranges from 13 to
    // 18. Sara is alone in class 801 and has no rows.
    for (auto [who, index, value] : {std::tuple{ali, 1, 12.0}, {ali, 2, 14.0}, {reza, 1, 18.0}})
        insert(
            "INSERT INTO Scores (student_id, subject_id, month, score_index, score_value) VALUES (?, ?, 'مهر', ?, ?)",
            {who, math, index, value});
    const auto score_vm =
        std::make_shared<ScoreViewModel>(students->get_by_id(ali), std::make_shared<ScoreRepository>(),
                                         students, std::make_shared<SubjectRepository>());
    // The loading has to come before the generator is made, because its lists are filled during
    // construction and would miss scores loaded afterwards.
    score_vm->load_existing_scores();
    const StudentChartGenerator charts(*students->get_by_id(ali), score_vm->scores_by_subject_and_month,
                                       score_vm);
    const auto all = charts.generate_charts();
    ASSERT_EQ(all.size(), 3u);
    // The class chart is the third one. Ali holds the lower of the two means, which puts the
    // marker at the left end, x = 20.
    EXPECT_TRUE(all[2].contains("<circle cx=\"20.0\" cy=\"40.0\"")) << text(all[2]);
    EXPECT_TRUE(
        all[2].contains(">13.0</text><text x=\"15\" y=\"55.0\" font-size=\"8\">13.0</text>"
                        "<text x=\"270\" y=\"55.0\" font-size=\"8\">18.0</text>"));

    // The view-model was made for Ali, but the chart follows the student given to the generator.
    // With an empty score map the bar and trend charts drop out and the rank chart is left.
    const StudentChartGenerator unscored(*students->get_by_id(lone), {}, score_vm);
    const auto only_rank = unscored.generate_charts();
    ASSERT_EQ(only_rank.size(), 1u);
    EXPECT_TRUE(only_rank[0].contains("<circle cx=\"150.0\"")) << text(only_rank[0]);

    // The id is Ali's, but this record names no classroom. Without a class there is no rank chart,
    // and without scores there are no others, so the list is empty.
    const StudentChartGenerator classless(student_of(ali), {}, score_vm);
    EXPECT_TRUE(classless.generate_charts().empty());
}

}  // namespace
}  // namespace tavirel
