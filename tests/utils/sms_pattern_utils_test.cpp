/*
 * Checks the Persian wording shown for SMS patterns, their delivery states and money transactions.
 * A pattern's percent-marked names are either turned into readable braces or filled from JSON
 * values, and status codes are mapped to labels and colours. The tables also fix what happens to
 * names and codes that have no translation.
 */
#include "utils/sms_pattern_utils.h"

#include <gtest/gtest.h>

#include "utils/transaction_labels.h"

namespace tavirel {
namespace {

TEST(SmsPatterns, HumanizedPlaceholders) {
    // An unknown name keeps its own spelling in braces, and an empty pair of percent signs is left
    // alone. A closing sign is used up by its match, so in "%name%name%" the second name has no
    // opening sign left.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"%teacher%", "{معلم}"},  {"سلام %name% از %school%", "سلام {نام} از {مدرسه}"},
        {"%code%", "{code}"},     {"%%", "%%"},
        {"100% و %", "100% و %"}, {"%name%name%", "{نام}name%"},
        {"%نام_۱%", "{نام_۱}"},   {"%a\u200cb%", "%a\u200cb%"},  // the non-joiner is no word character
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(humanize_pattern_placeholders(in), out) << in;
}

TEST(SmsPatterns, RenderedPreview) {
    struct Case {
        std::string pattern;
        json::Json vars;
        std::string out;
    };
    // Without a value the readable placeholder stays, while an empty value removes it along with
    // the doubled blank. Runs of white space shrink to one blank and the ends are trimmed, but a
    // single line break survives. Two adjoining placeholders come out with a blank between them.
    const std::vector<Case> cases = {
        {"سلام %name% عزیز", {{"name", "علی"}}, "سلام علی عزیز"},
        {"سلام %name% عزیز", nullptr, "سلام {نام} عزیز"},
        {"سلام %name% عزیز", json::Json::object(), "سلام {نام} عزیز"},
        {"سلام %name% عزیز", {{"name", ""}}, "سلام عزیز"},
        {"%name% رسید", {{"name", "x"}}, "x رسید"},
        {"%name%%school%", {{"name", "a"}, {"school", "b"}}, "a b"},
        {"نمره %score%", {{"score", 18}}, "نمره 18"},
        {"نمره %score%", {{"score", 18.5}}, "نمره 18.5"},
        {"سلام\n%name%\nخدا", {{"name", "x"}}, "سلام x خدا"},
        {"یک\nدو", nullptr, "یک\nدو"},
        {"یک\n\nدو", nullptr, "یک دو"},
        {"  %code%\t", nullptr, "{code}"},
    };
    for (const auto& c : cases) EXPECT_EQ(render_pattern(c.pattern, c.vars), c.out) << c.pattern;
}

TEST(SmsPatterns, StatusLabelsAndColours) {
    EXPECT_EQ(_get_status_label("finished"), "موفق");
    EXPECT_EQ(_get_status_label("pending_approval"), "ارسال به اپراتور");
    EXPECT_EQ(_get_status_label("draft"), "draft");
    EXPECT_EQ(_get_status_color("draft"), QColor("#000000"));
    EXPECT_EQ(_get_status_color("finished"), QColor("#388E3C"));
    // Colours are found by the Persian label as well as by the code; an unknown status is black.
    EXPECT_EQ(_get_status_color("ارسال به اپراتور"), QColor("#0288D1"));
    EXPECT_EQ(_get_status_color("بلک لیست"), QColor("#D32F2F"));
    EXPECT_EQ(_get_status_color("sending"), QColor("#1976D2"));
}

TEST(TransactionLabels, TypesAndStatuses) {
    EXPECT_EQ(get_type_label("deposit"), "واریز");
    EXPECT_EQ(get_type_label("withdraw"), "برداشت به حساب");
    EXPECT_EQ(get_type_label("gift"), "هدیه");
    EXPECT_EQ(get_type_label(""), "نامشخص");
    // Unlike the SMS labels, an unknown type is not echoed but shown as نامشخص.
    EXPECT_EQ(get_type_label("refund"), "نامشخص");
    EXPECT_EQ(get_status_label("completed"), "تکمیل\u200cشده");
    EXPECT_EQ(get_status_label("pending"), "در انتظار");
    EXPECT_EQ(get_status_label(""), "نامشخص");
}

}  // namespace
}  // namespace tavirel
