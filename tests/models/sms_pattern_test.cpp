/*
 * Checks how message patterns and their variables are read from reply objects and written back.
 * SmsPattern::from_dict builds one PatternVariable for each entry of the variables list, and
 * to_dict writes only the known keys, so a record can be read, written and read again without
 * change.
 */
#include "models/sms_pattern.h"

#include <gtest/gtest.h>

namespace tavirel {
namespace {

using json::Json;

TEST(PatternVariableTest, MaxLenDefaultsOnlyInTheConstructor) {
    EXPECT_EQ(PatternVariable("name", "نام").max_len, 20);
    // The length of 20 belongs to the constructor alone. A variable read without max_len keeps
    // null, which is written out as null, so reading does not invent a limit.
    auto v = PatternVariable::from_dict({{"key", "date"}, {"label", "تاریخ"}});
    EXPECT_TRUE(v.max_len.is_null());
    EXPECT_EQ(json::dump(v.to_dict()), R"({"key": "date", "label": "تاریخ", "max_len": null})");
    EXPECT_EQ(PatternVariable::from_dict(v.to_dict()), v);
    EXPECT_THROW(PatternVariable::from_dict(Json::array()), std::invalid_argument);
}

TEST(SmsPatternTest, EmptyOrMissingVariablesGiveAnEmptyList) {
    auto p = SmsPattern::from_dict(Json::object());
    EXPECT_TRUE(p.pattern_code.is_null() && p.pattern_text.is_null() && p.description.is_null() &&
                p.tag.is_null());
    EXPECT_TRUE(p.variables.empty());
    // Each of these empty kinds is taken as "no variables" and not as an error.
    for (const Json& empty : {Json(nullptr), Json::array(), Json(""), Json(false), Json(0)})
        EXPECT_TRUE(SmsPattern::from_dict({{"variables", empty}}).variables.empty()) << empty;
}

TEST(SmsPatternTest, VariablesThatAreNotAListOfObjectsFail) {
    // Anything that is not empty must be a list made up of objects. One bad entry fails the whole
    // pattern: the 3 after a valid empty object is enough.
    for (const Json& bad :
         {Json({{"key", "a"}}), Json::array({"a"}), Json::array({Json::object(), 3}), Json("x")})
        EXPECT_THROW(SmsPattern::from_dict({{"variables", bad}}), std::invalid_argument) << bad;
    EXPECT_THROW(SmsPattern::from_dict("x"), std::invalid_argument);
}

TEST(SmsPatternTest, ObjectFormRoundTripsAndDropsExtraKeys) {
    Json reply = {{"id", 9},
                  {"pattern_code", "bd-1"},
                  {"pattern_text", "%name% عزیز، زادروزت مبارک\u200c! %school%"},
                  {"description", "تبریک تولد"},
                  {"tag", "تولد"},
                  {"variables",
                   {{{"key", "name"}, {"label", "نام"}, {"max_len", 30}, {"extra", 1}},
                    {{"key", "school"}, {"label", "مدرسه"}},
                    {{"key", "n"}, {"label", 5}, {"max_len", "12"}}}}};
    auto p = SmsPattern::from_dict(reply);
    ASSERT_EQ(p.variables.size(), 3u);
    EXPECT_EQ(p.variables[0].key, "name");
    EXPECT_EQ(p.variables[0].max_len, 30);
    EXPECT_TRUE(p.variables[1].max_len.is_null());
    EXPECT_EQ(p.variables[2].label, 5);
    // Values keep the kind they arrived in: the "12" stays text and the label 5 stays a number.
    EXPECT_EQ(p.variables[2].max_len, "12");

    auto dict = p.to_dict();
    // The pattern has no place for the reply's id, so it is lost on writing, as is the extra key
    // of a variable.
    EXPECT_FALSE(dict.contains("id"));
    EXPECT_FALSE(dict["variables"][0].contains("extra"));
    EXPECT_EQ(SmsPattern::from_dict(dict), p);
    EXPECT_EQ(SmsPattern::from_dict(Json::parse(json::dump(dict))), p);
    EXPECT_EQ(SmsPattern::from_dict(Json::parse(json::dump(reply))), p);
    EXPECT_EQ(json::dump(SmsPattern::from_dict(dict).to_dict()), json::dump(dict));
}

}  // namespace
}  // namespace tavirel
