/*
 * Checks how numbers are turned into text, rounded and grouped, and how JSON text is written and
 * parsed back.
 */
#include "models/support/number_format.h"

#include <gtest/gtest.h>

#include "models/support/json_writer.h"

namespace tavirel {
namespace {

TEST(NumberFormat, RealMatchesTheShortestRoundTripForm) {
    // Whole values keep a ".0". Plain digits are used up to 1e15 and from 0.0001; 1e16 and 1e-05
    // switch to an exponent of at least two digits.
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1e-05, "1e-05"},
        {0.0001, "0.0001"},
        {1e16, "1e+16"},
        {1e15, "1000000000000000.0"},
        {123.456, "123.456"},
        {0.0, "0.0"},
        {1.5e-10, "1.5e-10"},
        {2.0 / 3, "0.6666666666666666"},
    };
    for (auto [x, want] : cases) EXPECT_EQ(numfmt::real(x), want) << want;
}

TEST(NumberFormat, RoundingRules) {
    EXPECT_EQ(numfmt::fixed1(0.25), "0.2");  // exact binary half: to even
    EXPECT_EQ(numfmt::fixed1(0.35), "0.3");  // 0.35 is stored below the half
    // Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
    EXPECT_EQ(numfmt::round_half_even(2.5), 2);
    EXPECT_EQ(numfmt::round_half_even(3.5), 4);
    EXPECT_EQ(numfmt::round_half_even(-0.5), 0);
    // 2.675 is stored slightly below the half, so it goes down.
    EXPECT_DOUBLE_EQ(numfmt::round_to(2.675, 2), 2.67);
    EXPECT_EQ(numfmt::trunc_int(-3.9), -3);
}

TEST(NumberFormat, GroupsThousands) {
    // The minus sign is not counted as a digit: -999 gets no comma.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1200000, "1,200,000"},
        {-5000, "-5,000"},
        {-999, "-999"},
        {99999999999, "99,999,999,999"},
    };
    for (auto [x, want] : cases) EXPECT_EQ(numfmt::grouped(x), want) << want;
}

TEST(JsonWriter, UsesSpacedSeparatorsAndKeepsPersianText) {
    json::Json v = {{"name", "علی\u200cرضا"}, {"n", 3}, {"r", 2.0}, {"list", {1, "a\"b"}}, {"none", nullptr}};
    EXPECT_EQ(
        json::dump(v),
        "{\"name\": \"علی\u200cرضا\", \"n\": 3, \"r\": 2.0, \"list\": [1, \"a\\\"b\"], \"none\": null}");
    EXPECT_EQ(json::dump(json::Json::array({1, 2}), 2), "[\n  1,\n  2\n]");
    auto back = json::parse(json::dump(v));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, v);
    // The writer's "2.0" keeps the value a real number after parsing; "2" would come back as an
    // integer.
    EXPECT_TRUE((*back)["r"].is_number_float());
    EXPECT_FALSE(json::parse("{not json").has_value());
}

}  // namespace
}  // namespace tavirel
