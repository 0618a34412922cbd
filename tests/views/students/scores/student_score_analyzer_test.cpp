/*
 * Checks the text analysis built from a student's scores, first piece by piece and then as whole
 * reports. Helpers build score maps in memory; an analyzer takes such a map with absence counts
 * and a discipline summary, gathers the scores of each subject, derives averages and trends, and
 * writes its sentences from them. Tests of the comparison part call the collecting step
 * themselves, since they do not run the full analysis. The ranking tests also store scores for a
 * class and pass in a view model, from which the student's place comes.
 */
#include "views/students/scores/student_score_analyzer.h"

#include <gtest/gtest.h>

#include "di/student_record_providers.h"
#include "views/students/scores/scores_fixture.h"

namespace tavirel {
namespace {

using Slots = std::vector<std::optional<double>>;
using Map = StudentScoreAnalyzer::ScoreMap;

// Slots not given stay empty, and months keep the order and the repeats they are passed in, so a
// test can hand over unsorted months or ones outside the school year.
ScoreViewModel::SubjectScores subject(const std::string& name,
                                      std::vector<std::pair<std::string, Slots>> months, int id = 0) {
    ScoreViewModel::SubjectScores s;
    s.subject_id = id;
    s.name = name;
    for (auto& [month, values] : months) {
        ScoreViewModel::Slots month_slots{};
        // Five slots are filled at most; the bound keeps a longer list from writing past them.
        for (size_t i = 0; i < values.size() && i < 5; ++i) month_slots[i] = values[i];
        s.months.emplace_back(month, month_slots);
    }
    return s;
}

// One score per month from مهر on.
ScoreViewModel::SubjectScores series(const std::string& name, const std::vector<double>& values) {
    const auto months = ScoreViewModel::get_months();
    std::vector<std::pair<std::string, Slots>> out;
    // Each value takes slot 1 of its month. Months wrap after nine, so a tenth value would open a
    // second entry for the first month.
    for (size_t i = 0; i < values.size(); ++i) out.emplace_back(months[i % 9], Slots{values[i]});
    return subject(name, out);
}

// Only the ranking tests pass an id and a class; the others analyze the student's own scores
// alone.
Student named(const std::string& name, std::optional<int> id = std::nullopt,
              const std::string& classroom = "") {
    Student s;
    s.id = id;
    s.name = name;
    s.last_name = "کریمی";
    s.classroom_name = classroom;
    return s;
}

json::Json counts(int justified, int unjustified) {
    return {{"justified", justified}, {"unjustified", unjustified}};
}
// The title is json rather than a string so that it can be null; null and empty both leave the
// title sentence out of the report.
json::Json summary(int total, json::Json title) {
    return {{"total_steps", total}, {"last_step_title", std::move(title)}};
}

bool any_in(const QString& text, const QStringList& phrases) {
    for (const auto& p : phrases)
        if (text.contains(p)) return true;
    return false;
}

TEST(StudentScoreAnalyzerTest, TrendsAndLevelsAtTheirBoundaries) {
    // The average step from first to last is held against 0.5, limits included, but the later part
    // must not point the other way: 10, 12, 11 climbs (11 - 10) / 2 = 0.5 overall yet falls at the
    // end, so it counts as unclear. In the last row the step is (13 - 10) / 5 = 0.6, although a
    // fitted line would climb only about 0.43. Fewer than two scores give no trend.
    const struct {
        std::vector<double> scores;
        const char* trend;
    } trends[] = {
        {{}, "قابل تشخیص نیست"},
        {{17}, "قابل تشخیص نیست"},
        {{12, 14}, "صعودی"},
        {{15, 15, 15}, "ثابت یا نامشخص"},
        {{18, 17, 16, 15}, "نزولی"},
        {{10, 10.5}, "صعودی"},  // exactly 0.5
        {{10, 9.5}, "نزولی"},   // exactly -0.5
        {{10, 10.49}, "ثابت یا نامشخص"},
        {{10, 12, 11}, "ثابت یا نامشخص"},  // 0.5 overall, -1 in the later half
        {{10, 10, 10, 10, 10, 13}, "صعودی"},
    };
    for (const auto& c : trends)
        EXPECT_EQ(StudentScoreAnalyzer::_detect_trend(c.scores), QString::fromUtf8(c.trend))
            << c.scores.size();

    // A limit belongs to the level above it: 13 is already the middle level and 15 the good one,
    // while 12.9 and 14.99 stay below.
    const struct {
        double avg;
        const char* level;
    } levels[] = {{0, "ضعیف"}, {12.9, "ضعیف"}, {13, "متوسط"}, {14.99, "متوسط"}, {15, "خوب"}, {20, "خوب"}};
    for (const auto& c : levels)
        EXPECT_EQ(StudentScoreAnalyzer::_classify_score_level(c.avg), QString::fromUtf8(c.level)) << c.avg;
}

TEST(StudentScoreAnalyzerTest, ScoresAreReadMonthBySlotOverTheNineMonths) {
    // The months are out of order and ریاضی appears twice. Merged and sorted by month and slot it
    // yields 20, 18 and 11 for مهر, then 14 for آبان and 9 for خرداد; تیر lies outside the nine
    // months, so its 5 is dropped.
    Map map = {
        subject(
            "ریاضی",
            {{"آبان", {14}}, {"مهر", {20, std::nullopt, 18}}, {"خرداد", {std::nullopt, 9}}, {"تیر", {5}}}),
        subject("هنر", {{"مهر", {std::nullopt, std::nullopt}}}),
        subject("ریاضی", {{"مهر", {std::nullopt, std::nullopt, std::nullopt, 11}}},
                2),  // one name, one subject
        subject("علوم", {{"دی", {0}}}),
    };
    StudentScoreAnalyzer a(named("سارا"), map, counts(0, 0), summary(0, nullptr));
    a._collect_and_classify_scores();
    // Subjects keep the order in which they first appear, and one whose slots are all empty counts
    // as inactive.
    EXPECT_EQ(a.active_subjects, (std::vector<std::string>{"ریاضی", "علوم"}));
    EXPECT_EQ(a.inactive_subjects, std::vector<std::string>{"هنر"});
    EXPECT_EQ(a.subject_scores[0].second, (std::vector<double>{20, 18, 11, 14, 9}));
    EXPECT_EQ(a.subject_scores[1].second, std::vector<double>{0});  // zero counts
    // (20 + 18 + 11 + 14 + 9) / 5 = 72 / 5; with the dropped 5 it would be about 12.83.
    EXPECT_DOUBLE_EQ(a.subject_avg[0].second, 14.4);
    // A single score, even a zero, makes a subject active but is too little for a trend.
    EXPECT_EQ(a.subject_trends[1].second, QStringLiteral("قابل تشخیص نیست"));
}

TEST(StudentScoreAnalyzerTest, WithoutScoresOnlyTheMessageIsGiven) {
    // The name is trimmed and cut to its first word, a blank one falls back to the general word
    // for a student, and markup characters are escaped because the report is HTML.
    const struct {
        std::string name;
        const char* shown;
    } cases[] = {{"  سارا   جان ", "سارا"}, {"   ", "دانش‌آموز"}, {"<علی>", "&lt;علی&gt;"}};
    for (const auto& c : cases) {
        StudentScoreAnalyzer a(named(c.name), {subject("هنر", {{"مهر", {}}})}, counts(1, 2), summary(1, "x"));
        // The whole text is compared, so neither the absences nor the discipline step passed in
        // may show up in it.
        EXPECT_EQ(
            a.analyze(),
            QStringLiteral("<b style='color:red'>برای دانش‌آموز <b>") +
                QString::fromUtf8(c.shown) +
                QStringLiteral(
                    "</b> هیچ نمره‌ای ثبت نشده است و تحلیل امکان‌پذیر نیست.</b>"));
    }
}

TEST(StudentScoreAnalyzerTest, EverySubjectSentenceFollowsItsLevelAndTrend) {
    // The means 19, 12 and 14 give the good, weak and middle level; a step of 1, a step of 0 and a
    // lone score give three different trends.
    const Map map = {series("ریاضی", {18, 19, 20}), series("A&B", {12, 12, 12}), series("ادبیات", {14})};
    int with_name = 0, with_extra = 0, sentences = 0;
    // The wording varies from run to run, so one report proves little: 400 runs of 3 sentences
    // give 1200 samples for the two rates checked at the end.
    for (int run = 0; run < 400; ++run) {
        StudentScoreAnalyzer a(named("سارا"), map, counts(0, 0), summary(0, nullptr));
        const QString html = a.analyze();
        ASSERT_TRUE(html.startsWith(QStringLiteral("<div style=\" margin: 0; line-height: 1.2;\">")));
        ASSERT_EQ(a.report_lines.size(), 1 + 3 + 1 + 3);
        const struct {
            const char* level;
            const char* trend;
            const char* name;
        } expected[] = {{"خوب", "صعودی", "ریاضی"},
                        {"ضعیف", "ثابت یا نامشخص", "A&amp;B"},
                        {"متوسط", "قابل تشخیص نیست", "ادبیات"}};
        for (int i = 0; i < 3; ++i) {
            const QString& s = a.report_lines[i + 1];
            ++sentences;
            EXPECT_TRUE(s.contains(QStringLiteral("<b>") + QString::fromUtf8(expected[i].name) +
                                   QStringLiteral("</b>")));
            EXPECT_TRUE(any_in(s, StudentScoreAnalyzer::level_phrases(QString::fromUtf8(expected[i].level))))
                << i;
            const QStringList& trend =
                StudentScoreAnalyzer::trend_phrases(QString::fromUtf8(expected[i].trend));
            EXPECT_TRUE(any_in(s, trend)) << i;
            // A phrase of another level would contradict the average, so this also fails if the
            // phrase lists come to overlap.
            for (const char* other : {"ضعیف", "متوسط", "خوب"}) {
                if (QString::fromUtf8(other) != QString::fromUtf8(expected[i].level)) {
                    EXPECT_FALSE(any_in(s, StudentScoreAnalyzer::level_phrases(QString::fromUtf8(other))));
                }
            }
            // The sentence ends with its trend phrase, nothing between it
            // and the level phrase but an optional extra phrase.
            EXPECT_TRUE(
                std::any_of(trend.begin(), trend.end(), [&](const QString& t) { return s.endsWith(t); }));
            // The name can follow different openings, but a sentence adds at most one, so the
            // total divided by the sentences is a share.
            if (s.contains(QStringLiteral("</b> سارا ")) ||
                s.contains(QStringLiteral("</span> متوجه می‌شویم که سارا ")) ||
                s.contains(QStringLiteral(" سارا ")))
                ++with_name;
            if (any_in(s, StudentScoreAnalyzer::extra_phrases())) ++with_extra;
        }
        EXPECT_TRUE(a.report_lines[5].startsWith(
            QStringLiteral("<hr style='border:1px solid #ccc; margin: 5px 0;'>")));
    }
    // With independent draws the standard deviation over 1200 sentences is about 0.013 for the
    // rate 0.3 and 0.012 for 0.2. The margin of 0.06 is more than four times that, so a failure by
    // chance is very rare.
    EXPECT_NEAR(with_name / double(sentences), 0.3, 0.06);
    EXPECT_NEAR(with_extra / double(sentences), 0.2, 0.06);

    // With the last argument false the sentences per subject are left out and the report starts at
    // the rule, but the charts stay.
    StudentScoreAnalyzer brief(named("سارا"), map, counts(0, 0), summary(0, nullptr), nullptr, false);
    const QString html = brief.analyze();
    EXPECT_TRUE(html.startsWith(QStringLiteral("<hr style='border:1px solid #ccc; margin: 5px 0;'>")));
    EXPECT_TRUE(
        html.contains(QStringLiteral("<b style='margin:0; width:100%; text-align:center;'>نمودارها:</b>")));
    EXPECT_EQ(html.count(QStringLiteral("<div style=\"flex:1; max-width:43%; padding:3px;\">")),
              2);  // bars and lines
}

// The comparison block of one student's scores, without a class.
QStringList block(const Map& map, json::Json absences = counts(0, 0),
                  json::Json steps = summary(0, nullptr)) {
    // Collecting comes first because the comparison works on the averages and trends it stores.
    StudentScoreAnalyzer a(named("سارا"), map, std::move(absences), std::move(steps));
    a._collect_and_classify_scores();
    return a._compose_comparative_analysis();
}

bool names_in(const QStringList& lines, const QString& subject) {
    // The bold tags are part of the match, since a bare letter such as A could turn up elsewhere
    // in a line.
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
        return l.contains(QStringLiteral("<b>") + subject + QStringLiteral("</b>"));
    });
}

TEST(StudentScoreAnalyzerTest, TheBlockNamesStrongestWeakestRiseAndFall) {
    // heading, average, strongest, weakest, then the discipline part (7 lines)
    const qsizetype fixed_lines = 4 + 7;
    // The rises named here equal the mean of the last three scores less that of the first three:
    // 10, 12, 14, 16 gives 14 - 12 = 2.0. A change needs at least 1.0 to be told, so 0.99 adds no
    // line. With three scores both means cover the same values, and a single subject has nothing
    // to be compared with. Of two falling subjects the steeper is named: B falls by 2, A only by
    // 1.
    const struct {
        const char* what;
        Map map;
        qsizetype growth_lines;
        const char* rising;   // named in the rise sentence, or ""
        const char* falling;  // named in the fall sentence, or ""
    } cases[] = {
        {"one subject", {series("A", {10, 12, 14, 16})}, 0, "", ""},
        {"fewer than four scores each", {series("A", {10, 20, 20}), series("B", {20, 10, 10})}, 0, "", ""},
        {"rise of 2.0", {series("A", {10, 12, 14, 16}), series("B", {15, 15, 15, 15})}, 1, "A", ""},
        {"rise of exactly 1.0",
         {series("A", {10, 10, 10, 11, 11, 11}), series("B", {15, 15, 15, 15})},
         1,
         "A",
         ""},
        {"rise of 0.99",
         {series("A", {10, 10, 10, 10.99, 10.99, 10.99}), series("B", {15, 15, 15, 15})},
         0,
         "",
         ""},
        {"both ways",
         {series("A", {10, 12, 14, 16}), series("B", {16, 14, 12, 10}), series("C", {15, 15})},
         2,
         "A",
         "B"},
        {"all declining", {series("A", {16, 15, 14, 13}), series("B", {16, 14, 12, 10})}, 1, "", "B"},
    };
    for (const auto& c : cases) {
        const QStringList lines = block(c.map);
        ASSERT_EQ(lines.size(), fixed_lines + c.growth_lines) << c.what;
        for (qsizetype i = 0; i < c.growth_lines; ++i) {
            const QString& l = lines[4 + i];
            // The rise sentence comes before the fall sentence. When only a fall is expected it
            // moves up to the first growth line, index 4.
            const bool rise = *c.rising && i == 0;
            EXPECT_TRUE(l.contains(QStringLiteral("<b>") + QString::fromUtf8(rise ? c.rising : c.falling) +
                                   QStringLiteral("</b>")))
                << c.what << " " << l.toStdString();
        }
    }
    // 12 scores: k = 4; the first subject of equal means is both strongest and weakest.
    const QStringList one = block({series("A", {15, 15}), series("B", {15, 15})});
    EXPECT_TRUE(names_in({one[2]}, "A") && names_in({one[3]}, "A"));
}

TEST(StudentScoreAnalyzerTest, AverageInactiveSubjectsAndDiscipline) {
    // One decimal is shown. The mean 14.25 is exact in binary, so it is a true tie and goes to the
    // even digit, 14.2; 14.26 rounds up to 14.3.
    const struct {
        std::vector<double> scores;
        const char* shown;
    } averages[] = {{{14, 14.5}, "14.2"}, {{14, 14.52}, "14.3"}, {{20}, "20.0"}};
    for (const auto& c : averages) {
        const QStringList lines = block({series("A", c.scores)});
        EXPECT_TRUE(lines[1].contains(QStringLiteral("<span style='color:blue'>") +
                                      QString::fromUtf8(c.shown) + QStringLiteral("</span>")))
            << lines[1].toStdString();
    }

    // A month of empty slots and no months at all both make a subject inactive. Names and the step
    // title are escaped before they enter the HTML.
    Map map = {series("A", {18}), subject("B<", {{"مهر", {}}}), subject("C", {})};
    QStringList lines = block(map, counts(0, 0), summary(0, "دعوت از <ولی>"));
    // Nine lines: the inactive subjects, the seven lines of the discipline part, and one more for
    // the step title, which is absent when the title is null.
    const QStringList tail = lines.mid(lines.size() - 9);
    EXPECT_TRUE(tail[0].startsWith(QStringLiteral("<span style='color:gray'>")));
    EXPECT_TRUE(tail[0].contains(QStringLiteral("<b>B&lt;، C</b>")));
    EXPECT_EQ(
        tail.mid(1),
        (QStringList{
            QStringLiteral("<br> <hr><b style='margin:0;'> انضباط:</b><br>"),
            QStringLiteral("غیبت موجه:... 0.....  غیبت غیر موجه:...0....."),
            QStringLiteral("<br> "),
            QStringLiteral(
                "عنوان آخرین مرحله انضباطی برای دانش‌آموز <b>دعوت از &lt;ولی&gt;</b>  می‌باشد.<br>"),
            QStringLiteral("توصیه‌های انضباطی:<br>"),
            QStringLiteral("<br>"),
            QStringLiteral("<br>"),
            QStringLiteral("<br>"),
        }));
    // Missing counts read as 0. The number of steps and the title are judged apart: above, a total
    // of 0 still shows its title, and here a total of 3 with an empty title shows only the number.
    lines = block({series("A", {18})}, json::Json::object(), summary(3, ""));
    EXPECT_TRUE(lines.contains(QStringLiteral("غیبت موجه:... 0.....  غیبت غیر موجه:...0.....")));
    EXPECT_TRUE(lines.contains(QStringLiteral("برای سارا تعداد <b>3</b> مرحله انضباطی ثبت شده است.")));
    EXPECT_FALSE(lines.join("").contains(QStringLiteral("عنوان آخرین")));
}

// The place in the class comes from the scores stored in the database, not from the map handed to
// the analyzer, so these tests need the fixture with class 101.
class ClassRankTest : public testing::ScoresFixture {
protected:
    int math = 0;
    void SetUp() override {
        ScoresFixture::SetUp();
        math = add_subject("ریاضی", 3, 4);
    }
    int pupil(const std::string& last_name, double score) {
        // The last name doubles as the student code, so callers give each pupil a different one.
        const int id = add_student("x", last_name, "101", last_name);
        add_score(id, math, "مهر", 1, score);
        return id;
    }
    // The average sentence of the student's analysis in the class.
    static QString average_line(int id) {
        // The map holds a fixed 15 whatever the pupil has stored, so only the place in the class
        // differs between calls.
        Student s = named("سارا", id, "101");
        StudentScoreAnalyzer a(s, {series("ریاضی", {15})}, counts(0, 0), summary(0, nullptr),
                               get_score_viewmodel(s));
        a._collect_and_classify_scores();
        return a._compose_comparative_analysis()[1];
    }
};

TEST_F(ClassRankTest, RankDescriptionsFollowThePlaceInTheClass) {
    const QString first =
        QStringLiteral("که عالیه و نشون‌دهنده برتری در کلاسه!");
    const QString top =
        QStringLiteral("که موقعیت خیلی خوبی در کلاس به حساب می‌آد.");
    const QString upper = QStringLiteral("که متوسط رو به بالاست، اما جای پیشرفت داره.");
    const QString lower = QStringLiteral("که نیاز به تلاش بیشتر برای بهبود جایگاه داره.");
    // The descriptions fit the place divided by the class size: 2 of 10 is still near the top, 3
    // to 5 of 10 lie in the upper half, and 2 of 3 is already past the middle. First place is
    // decided before that share, or the only pupil of a class, at 1 / 1, would be called low.
    const struct {
        int size;
        int rank;
        QString description;
    } cases[] = {{1, 1, first},  {10, 1, first}, {10, 2, top},    {10, 3, upper},
                 {10, 5, upper}, {10, 6, lower}, {10, 10, lower}, {3, 2, lower}};
    for (const auto& c : cases) {
        // Pupils of the previous case would enlarge the class and shift the ranks. Scores go first
        // because they refer to students.
        sql("DELETE FROM Scores");
        sql("DELETE FROM Students");
        int target = 0;
        for (int i = 1; i <= c.size; ++i) {
            const int id = pupil("p" + std::to_string(i), 20 - i);  // rank i
            if (i == c.rank) target = id;
        }
        const QString line = average_line(target);
        EXPECT_TRUE(line.contains(c.description)) << c.size << "/" << c.rank << " " << line.toStdString();
        EXPECT_TRUE(line.contains(QString::number(c.size))) << line.toStdString();
    }
}

TEST_F(ClassRankTest, EqualAveragesKeepTheClassOrderAndAStrangerHasNoRank) {
    // The pupil whose name sorts last is inserted first, so the expected order can't come from the
    // ids. Equal averages don't share a place: احمدی gets 1 and یزدانی gets 2.
    const int later = pupil("یزدانی", 18);
    const int earlier = pupil("احمدی", 18);
    pupil("بهرامی", 12);
    EXPECT_TRUE(average_line(earlier).contains(QStringLiteral("<b>1")));
    EXPECT_TRUE(average_line(later).contains(QStringLiteral("<b>2")));
    // This id lies far past the three just inserted. The sentence must then drop the words for
    // place and rank too, not just the number.
    const QString stranger = average_line(later + 100);
    EXPECT_FALSE(stranger.contains(QStringLiteral("<b>1")) || stranger.contains(QStringLiteral("<b>2")) ||
                 stranger.contains(QStringLiteral("<b>3")));
    EXPECT_FALSE(stranger.contains(QStringLiteral("جایگاه")) || stranger.contains(QStringLiteral("رتبه")));
}

}  // namespace
}  // namespace tavirel
