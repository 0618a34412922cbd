/*
 * Checks the small records behind a school's set-up: reversing the text of an academic year,
 * reading schools and days from rows by position, and the defaults of a new subject.
 */
#include <gtest/gtest.h>

#include "models/day.h"
#include "models/school.h"
#include "models/subject.h"

namespace tavirel {
namespace {

TEST(School, ReversedAcademicYear) {
    // The two parts are swapped only when there is exactly one hyphen; "--" and a three-part text
    // come back unchanged. An empty part still counts, so "-1405" gives "1405-". Blanks move with
    // their part, which is why "1404 - 1405" gives " 1405-1404 ".
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {"1404-1405", "1405-1404"},           {"1404", "1404"},   {"", ""},
        {std::nullopt, std::nullopt},         {"-1405", "1405-"}, {"1404 - 1405", " 1405-1404 "},
        {"1403-1404-1405", "1403-1404-1405"}, {"--", "--"},
    };
    for (const auto& [in, want] : cases) {
        School s;
        s.academic_year = in;
        EXPECT_EQ(s.get_reversed_academic_year(), want) << in.value_or("<absent>");
    }
}

TEST(School, ThursdayFlagFromRow) {
    // The Thursday flag is the tenth entry; the three nulls before it must not disturb it.
    db::Row one({1, 2, "n", "c", "m", 4, db::Value(), db::Value(), db::Value(), 1});
    db::Row zero({1, 2, "n", "c", "m", 4, db::Value(), db::Value(), db::Value(), 0});
    EXPECT_TRUE(School::from_row(one).is_including_thursday);
    EXPECT_FALSE(School::from_row(zero).is_including_thursday);
    EXPECT_FALSE(School{}.is_including_thursday);
}

TEST(Subject, Defaults) {
    Subject s;
    s.name = "ریاضی";
    EXPECT_EQ(s.hours, 2);
    EXPECT_FALSE(s.is_specialized);
    EXPECT_EQ(s.difficulty_level, 2);
    EXPECT_FALSE(s.id || s.stage_id || s.major_id || s.study_major_priorities || s.applicable_grades);
}

TEST(Day, FromRowTakesTheFirstTwoEntries) {
    auto d = Day::from_row(db::Row({3, "دوشنبه", "extra"}));
    EXPECT_EQ(d.id, 3);
    EXPECT_EQ(d.name, "دوشنبه");
    EXPECT_THROW(Day::from_row(db::Row({3})), std::out_of_range);
}

}  // namespace
}  // namespace tavirel
