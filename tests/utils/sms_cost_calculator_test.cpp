/*
 * Checks how a text message is measured and priced. Characters are counted with emoji as two, the
 * count is turned into message units, and the units are multiplied by recipients, price and an
 * operator factor found from the normalised phone number. The total comes back either as JSON or
 * as a one-line Persian report. The tests pin exact thresholds, rounding and wording, so a change
 * in one of these steps shows up as a changed number or string.
 */
#include "utils/sms_cost_calculator.h"

#include <gtest/gtest.h>

namespace tavirel {
namespace {

// Repeats a string, not a char, because one Persian letter takes two bytes in UTF-8; zero repeats
// give an empty text.
std::string chars(int n, const char* c = "س") {
    std::string s;
    for (int i = 0; i < n; ++i) s += c;
    return s;
}

// The fixed end of the counter line; its blanks at both ends are part of the exact comparison.
const std::string kTail =
    " کارکتر تا پیام بعدی، «لغو11» بطور خودکار به انتهای پیام اضافه می\u200cشود و در شمارش لحاظ شده ";

TEST(SmsCostCalculator, UnitsAtTheThresholds) {
    SmsCostCalculator c;
    // Length, units, characters left. A single message holds 70, but once there are several each
    // holds 66: 71 characters need 2 units and leave 2 × 66 - 71 = 61. An empty text still counts
    // as one unit.
    const std::vector<std::tuple<int, int, int>> cases = {
        {0, 1, 70},  {70, 1, 0},   {71, 2, 61}, {132, 2, 0},  {133, 3, 65},
        {198, 3, 0}, {199, 4, 65}, {264, 4, 0}, {265, 5, 65},
    };
    for (auto [n, units, left] : cases) {
        EXPECT_EQ(c.collect_message_units(chars(n)), std::make_pair(units, left)) << n;
        // Latin text gets the same limits as Persian.
        EXPECT_EQ(c.collect_message_units(chars(n, "a")), std::make_pair(units, left)) << n << " latin";
    }
}

TEST(SmsCostCalculator, EmojiCountTwiceOtherCodePointsOnce) {
    // The count is by code point, not by visible sign: a flag is two emoji and gives 4, while the
    // variation selector after the heart adds just 1.
    const std::vector<std::pair<std::string, int>> cases = {
        {"\U0001F600", 2},            // emoticon
        {"\u2600", 2},                // sun
        {"\U0001F1EE\U0001F1F7", 4},  // a flag of two regional indicators
        {"\u2764\uFE0F", 3},          // emoji with variation selector
        {"\U0001F44D\U0001F3FD", 4},  // skin tone modifier counts too
        {"\u200D", 1},                // zero-width joiner
        {"ب", 1},
        {"a\nb", 3},
        {"\u200C", 1},
    };
    for (const auto& [text, n] : cases) EXPECT_EQ(SmsCostCalculator::character_count(text), n) << text;
    EXPECT_EQ(SmsCostCalculator::count_emoji("a\U0001F600\u2700b"), 2);
}

TEST(SmsCostCalculator, CounterLineCountsTheOptOutSuffix) {
    SmsCostCalculator c;
    // The suffix adds 6 characters, so 64 typed ones fill the first message exactly and the 65th
    // opens a second.
    EXPECT_EQ(c.calculate_units_only(""), " 6 کارکتر|1پیامک|64" + kTail);
    EXPECT_EQ(c.calculate_units_only(chars(64)), " 70 کارکتر|1پیامک|0" + kTail);
    EXPECT_EQ(c.calculate_units_only(chars(65)), " 71 کارکتر|2پیامک|61" + kTail);
    // This text already holds the opt-out word, so nothing is added: 18 characters, 52 left.
    EXPECT_EQ(c.calculate_units_only("سلام لغو11 خداحافظ"), " 18 کارکتر|1پیامک|52" + kTail);
    EXPECT_EQ(c.calculate_units_only("\U0001F600"), " 8 کارکتر|1پیامک|62" + kTail);
}

TEST(SmsCostCalculator, PhoneNumbersAndOperators) {
    // Blanks, hyphens and the plus sign go first, then one prefix: a single leading zero, or 98
    // before a mobile number. A second zero stays, and so does the 98 of the landline.
    const std::vector<std::pair<std::string, std::string>> normalized = {
        {"0912-123-4567", "9121234567"},
        {"+98 912 123 4567", "9121234567"},
        {"9121234567", "9121234567"},
        {"00 98 912 123 4567", "0989121234567"},
        {"98 21 1234 5678", "982112345678"},
        {"۰۹۱۲۱۲۳۴۵۶۷", "۰۹۱۲۱۲۳۴۵۶۷"},  // only an ASCII zero is dropped
        {"", ""},
    };
    for (const auto& [in, out] : normalized)
        EXPECT_EQ(SmsCostCalculator::normalize_phone_number(in), out) << in;
    SmsCostCalculator c;
    // The operator follows from the leading digits after one normalisation; length is not checked,
    // so "0941" is enough. Behind a zero the 98 survives that single pass and the number falls to
    // Others.
    const std::vector<std::pair<std::string, std::string>> operators = {
        {"0 935 123 4567", "Irancell"},  {"0 990 123 4567", "Hamrah Aval"},
        {"0 921 123 4567", "Others"},    {"0 21 1234 5678", "Others"},
        {"۰۹۱۲۱۲۳۴۵۶۷", "Others"},       {"", "Others"},
        {"0 98 912 123 4567", "Others"}, {"0941", "Irancell"},
    };
    for (const auto& [in, out] : operators) EXPECT_EQ(c.get_operator(in), out) << in;
}

TEST(SmsCostCalculator, CostPerOperatorInTheOrderOfTheirFirstNumber) {
    SmsCostCalculator c;
    // The last argument chooses the result: false gives JSON, while leaving it out gives the
    // report line. std::get throws if the other kind comes back.
    auto map = std::get<json::Json>(
        c.calculate_total_cost_by_text(chars(10), {"09121234567", "09351234567", "02112345678"}, 100, false));
    EXPECT_EQ(map["per_message_unit"], 1);
    // The price counts the text as given, without the opt-out suffix: 70 - 10 = 60.
    EXPECT_EQ(map["remaining_chars_to_next_unit"], 60);
    EXPECT_EQ(map["recipients_count"], 3);
    EXPECT_EQ(map["total_units"], 3);
    // One unit to each recipient at 100: 100 × 1 + 100 × 1.3 + 100 × 2 = 430.
    EXPECT_EQ(map["total_cost"], 430);
    std::vector<std::string> order;
    for (auto it = map["operator_details"].begin(); it != map["operator_details"].end(); ++it)
        order.push_back(it.key());
    EXPECT_EQ(order, (std::vector<std::string>{"Hamrah Aval", "Irancell", "Others"}));
    EXPECT_EQ(map["operator_details"]["Irancell"]["cost"], 130);
    EXPECT_EQ(map["operator_details"]["Others"]["multiplier"], 2);

    auto line = std::get<std::string>(
        c.calculate_total_cost_by_text(chars(10), {"09121234567", "09351234567", "02112345678"}, 100.0));
    EXPECT_EQ(line,
              "📨 گزارش پیامک: | هر پیام شامل 1 بخش است | تا پیام بعدی: 60 کاراکتر باقی مانده | "
              "تعداد گیرندگان: 3 | مجموع واحد پیامک: 3 | مجموع هزینه: 430 ریال | جزئیات اپراتور: | "
              "Hamrah Aval(1 گیرنده × ضریب 1 × 100.0 × 1 = 100 ریال) | "
              "Irancell(1 گیرنده × ضریب 1.3 × 100.0 × 1 = 130 ریال) | "
              "Others(1 گیرنده × ضریب 2 × 100.0 × 1 = 200 ریال)");
}

TEST(SmsCostCalculator, TheCostNormalisesEachNumberTwice) {
    SmsCostCalculator c;
    // The first pass drops the zero and the second the 98, so this number is priced as Hamrah Aval
    // although get_operator alone says Others.
    auto map = std::get<json::Json>(c.calculate_total_cost_by_text("x", {"0 98 912 123 4567"}, 1, false));
    EXPECT_TRUE(map["operator_details"].contains("Hamrah Aval"));
}

TEST(SmsCostCalculator, TotalIsRoundedOnceHalvesToEven) {
    SmsCostCalculator c;
    std::vector<std::string> five(5, "09351234567");
    auto a = std::get<json::Json>(c.calculate_total_cost_by_text("x", five, 1, false));
    EXPECT_EQ(a["operator_details"]["Irancell"]["cost"], 6);  // 6.5
    EXPECT_EQ(a["total_cost"], 6);
    five.push_back("09121234567");
    auto b = std::get<json::Json>(c.calculate_total_cost_by_text("x", five, 1, false));
    // The unrounded costs are added first: 6.5 + 1 = 7.5, which rounds to 8. Adding the rounded
    // parts, 6 and 1, would give 7.
    EXPECT_EQ(b["total_cost"], 8);  // 7.5
    EXPECT_EQ(b["operator_details"]["Irancell"]["cost"], 6);
    EXPECT_EQ(b["operator_details"]["Hamrah Aval"]["cost"], 1);
}

TEST(SmsCostCalculator, NoRecipients) {
    SmsCostCalculator c;
    auto line = std::get<std::string>(c.calculate_total_cost_by_text("x", {}, 100));
    // The report keeps its heading for the operator details, separator included, even with nothing
    // to list.
    EXPECT_TRUE(line.ends_with("مجموع هزینه: 0 ریال | جزئیات اپراتور: | ")) << line;
    auto map = std::get<json::Json>(c.calculate_total_cost_by_text("x", {}, 100, false));
    EXPECT_EQ(map["recipients_count"], 0);
    EXPECT_EQ(map["total_units"], 0);
    EXPECT_TRUE(map["operator_details"].empty());
}

}  // namespace
}  // namespace tavirel
