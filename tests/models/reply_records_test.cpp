/*
 * Checks how objects from server replies become records, and how messages pass through their
 * dictionary form. Each reader takes a JSON object and either keeps a field in the kind it arrived
 * in or converts it, with its own rule for missing, null and wrongly typed entries. Several tests
 * send the same data through through_text, which dumps and parses it, and expect an equal record,
 * so that a reply read from the cache behaves like a fresh one. Input that a reader cannot take
 * raises std::invalid_argument.
 */
#include <gtest/gtest.h>

#include "models/app_version.h"
#include "models/operator_line.h"
#include "models/sms.h"
#include "models/support/reply_values.h"
#include "models/talk.h"
#include "models/transaction.h"
#include "models/tutorial.h"

namespace tavirel {
namespace {

using json::Json;

// A reply object as the stored cache gives it back.
Json through_text(const Json& j) { return Json::parse(json::dump(j)); }

TEST(ReplyValuesTest, StripRemovesUnicodeWhiteSpaceButNotTheJoiners) {
    const std::pair<std::string, std::string> cases[] = {
        {"  نسخه ۲ ", "نسخه ۲"},
        {"\t\u00a0\u2003x\u3000\n", "x"},
        {"\u200cمی\u200c", "\u200cمی\u200c"},
        {"\u200d ", "\u200d"},
        {"", ""},
        {" \u2009 ", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(reply::strip(in), out) << in;
}

TEST(AppVersionTest, MissingKeysTakeTheirDefaults) {
    auto v = AppVersion::from_api_data(Json::object());
    EXPECT_EQ(v.version_name, "");
    EXPECT_EQ(v.version_code, 0);
    EXPECT_EQ(v.changelog, "");
    EXPECT_EQ(v.download_link, "");
    EXPECT_TRUE(v.created_at.is_null() && v.updated_at.is_null() && v.id.is_null());
}

TEST(AppVersionTest, ReadsAReplyObject) {
    // Texts are trimmed at both ends, with the non-joiner inside a word kept, and the code "17"
    // becomes the number 17. The date stays exactly as received, the absent updated_at is null,
    // and the unknown key is ignored.
    Json data = {{"id", 5},
                 {"version_name", "  نسخه ۱.۷ "},
                 {"version_code", "17"},
                 {"changelog", "\nرفع اشکال\u200cها\n"},
                 {"download_link", " https://example.invalid/a.exe"},
                 {"created_at", "2024-03-09T07:05:03.000000Z"},
                 {"extra", true}};
    auto v = AppVersion::from_api_data(data);
    EXPECT_EQ(v.version_name, "نسخه ۱.۷");
    EXPECT_EQ(v.version_code, 17);
    EXPECT_EQ(v.changelog, "رفع اشکال\u200cها");
    EXPECT_EQ(v.download_link, "https://example.invalid/a.exe");
    EXPECT_EQ(v.created_at, "2024-03-09T07:05:03.000000Z");
    EXPECT_TRUE(v.updated_at.is_null());
    EXPECT_EQ(v.id, 5);
    EXPECT_EQ(AppVersion::from_api_data(through_text(data)), v);
}

TEST(AppVersionTest, VersionCodeIsAWholeNumberOrAnError) {
    // Fractions are cut towards zero, so 17.9 gives 17 and -2.5 gives -2. Text may have outer
    // blanks, one sign and Persian digits: " -3 " gives -3 and "۱۸" gives 18.
    const std::pair<Json, int> good[] = {{17, 17},     {16.0, 16}, {17.9, 17}, {-2.5, -2},
                                         {" -3 ", -3}, {"+4", 4},  {"۱۸", 18}};
    for (const auto& [in, out] : good) EXPECT_EQ(AppVersion::whole_number(in), out) << in;
    // Blank text, digits mixed with anything else and non-numeric kinds are refused. The last two
    // are numbers, but they do not fit an int and must fail rather than wrap round.
    const Json bad[] = {nullptr,        "",   "17a",        "1 7", "abc", Json::array({1}),
                        Json::object(), 1e30, "99999999999"};
    for (const auto& in : bad) EXPECT_THROW(AppVersion::whole_number(in), std::invalid_argument) << in;
    // The default of 0 applies only when the key is missing; a null that is present is an error.
    EXPECT_THROW(AppVersion::from_api_data({{"version_code", nullptr}}), std::invalid_argument);
}

TEST(AppVersionTest, TextKeysHoldingOtherKindsFail) {
    // These three keys default to empty text when missing, but a null or a number under them is
    // neither replaced nor turned into text.
    for (const char* key : {"version_name", "changelog", "download_link"}) {
        EXPECT_THROW(AppVersion::from_api_data({{key, nullptr}}), std::invalid_argument) << key;
        EXPECT_THROW(AppVersion::from_api_data({{key, 3}}), std::invalid_argument) << key;
    }
    EXPECT_THROW(AppVersion::from_api_data(Json::array()), std::invalid_argument);
}

TEST(OperatorLineTest, TheTariffSentenceFollowsTheTomanValue) {
    struct Case {
        Json data;
        Json price;
        std::string description;
    };
    // The price keeps the kind it came in, and the sentence is built from its text form, so 150
    // and "150" read the same while 150.0 keeps its ".0". With no toman value the price is null
    // and the sentence has two spaces where the number would stand.
    const Case cases[] = {
        {{{"tariffs", {{"toman", 150}}}}, 150, " تعرفه 150 تومان "},
        {{{"tariffs", {{"toman", "150"}}}}, "150", " تعرفه 150 تومان "},
        {{{"tariffs", {{"toman", 150.0}}}}, 150.0, " تعرفه 150.0 تومان "},
        {{{"tariffs", {{"toman", 97.5}}}}, 97.5, " تعرفه 97.5 تومان "},
        {Json::object(), nullptr, " تعرفه  تومان "},
        {{{"tariffs", Json::object()}}, nullptr, " تعرفه  تومان "},
    };
    for (const auto& c : cases) {
        auto l = OperatorLine::from_api_data(c.data);
        EXPECT_EQ(l.price, c.price) << c.data;
        // Comparing the dumps also tells 150 from 150.0, which a numeric comparison may treat as
        // equal.
        EXPECT_EQ(json::dump(l.price), json::dump(c.price));
        EXPECT_EQ(l.description, c.description) << c.data;
    }
    // A missing tariffs entry is accepted, but one that is present must be an object; null does
    // not count as missing.
    EXPECT_THROW(OperatorLine::from_api_data({{"tariffs", nullptr}}), std::invalid_argument);
    EXPECT_THROW(OperatorLine::from_api_data({{"tariffs", "150"}}), std::invalid_argument);
}

TEST(OperatorLineTest, KeepsTheLineFieldsAsReceived) {
    Json data = {
        {"name", "۳۰۰۰۱۲۳"}, {"type", nullptr}, {"line_id_by_provider", 42}, {"tariffs", {{"toman", 150}}}};
    // The reply's name entry becomes line and line_id_by_provider becomes server_id. Neither is
    // converted, and a null type stays null.
    auto l = OperatorLine::from_api_data(data);
    EXPECT_EQ(l.line, "۳۰۰۰۱۲۳");
    EXPECT_TRUE(l.type.is_null());
    EXPECT_EQ(l.server_id, 42);
    EXPECT_EQ(OperatorLine::from_api_data(through_text(data)), l);
}

TEST(SmsTest, ConstructorDefaultsAndEmptyRecipients) {
    Sms s;
    EXPECT_EQ(s.status, "draft");
    EXPECT_EQ(s.recipients, Json::array());
    // Each of these empty kinds is normalised to an empty array, so readers of recipients meet one
    // form of "nobody". A non-empty value is kept as given: "0912" stays a text and is not wrapped
    // in an array.
    for (const Json& empty : {Json(nullptr), Json(""), Json::array(), Json(false), Json(0), Json::object()})
        EXPECT_EQ(Sms(1, empty).recipients, Json::array()) << empty;
    EXPECT_EQ(Sms(1, "0912").recipients, "0912");
    EXPECT_EQ(Sms(1, Json::array({"0912"})).recipients, Json::array({"0912"}));
}

TEST(SmsTest, DictionaryFormRoundTrips) {
    Sms s(7, Json::array({"09120000000", "09350000000"}), "3000", "سلام\u200cعلیکم 😀", "sent",
          "1403/01/02 10:00", "2024-03-21T06:30:00Z", nullptr, 7, 2);
    auto dict = s.to_dict();
    std::vector<std::string> keys;
    for (auto it = dict.begin(); it != dict.end(); ++it) keys.push_back(it.key());
    // The order of the keys is part of the check, not just their presence.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"id", "recipients", "operator_line", "message", "status", "sent_at",
                                        "created_at", "updated_at", "server_id", "numbers_count"}));
    EXPECT_EQ(Sms::from_dict(dict), s);
    // The message holds a non-joiner and an emoji, so this also shows that both survive being
    // written and parsed.
    EXPECT_EQ(Sms::from_dict(through_text(dict)), s);
    // A missing entry takes the constructor's default; an unknown one fails.
    EXPECT_EQ(Sms::from_dict({{"id", 3}}).status, "draft");
    // An explicit null is taken as the value and does not fall back to "draft".
    EXPECT_TRUE(Sms::from_dict({{"status", nullptr}}).status.is_null());
    dict["extra"] = 1;
    EXPECT_THROW(Sms::from_dict(dict), std::invalid_argument);
}

TEST(TalkAndTransactionTest, FieldsAreAsReceivedAndMissingIsNull) {
    Json talk = {{"id", 10},
                 {"sender_id", 1},
                 {"receiver_id", "22"},
                 {"content", "پاسخ پشتیبانی"},
                 {"created_at", "2024-01-01 10:00:00"}};
    auto t = Talk::from_api_data(talk);
    EXPECT_EQ(t.sender_id, 1);
    EXPECT_EQ(t.receiver_id, "22");
    EXPECT_TRUE(t.status.is_null());
    EXPECT_EQ(Talk::from_api_data(through_text(talk)), t);

    // Amounts stay text when they arrive as text. The unknown key other is accepted here, unlike
    // in Sms::from_dict.
    Json tr = {{"id", 3},
               {"type", "deposit"},
               {"status", nullptr},
               {"amount", "150000"},
               {"explanation", "شارژ کیف پول"},
               {"created_at", "2024-01-01"},
               {"other", {1, 2}}};
    auto x = Transaction::from_api_data(tr);
    EXPECT_EQ(x.amount, "150000");
    EXPECT_EQ(x.explanation, "شارژ کیف پول");
    EXPECT_EQ(Transaction::from_api_data(through_text(tr)), x);
    EXPECT_TRUE(Transaction::from_api_data(Json::object()).id.is_null());
    EXPECT_THROW(Talk::from_api_data("text"), std::invalid_argument);
}

TEST(TutorialTest, FromReplyObjects) {
    // A null image_url reads as empty text, while a null title, content or link is an error; all
    // four may be missing.
    auto t = Tutorial::from_api_data({{"title", "  آموزش ثبت\u200cنام "}, {"image_url", nullptr}});
    EXPECT_EQ(t.title, "آموزش ثبت\u200cنام");
    EXPECT_EQ(t.content, "");
    EXPECT_EQ(t.image_url, "");
    EXPECT_EQ(t.link, "");
    for (const Json& empty : {Json(""), Json(0), Json(false), Json::array()})
        EXPECT_EQ(Tutorial::from_api_data({{"image_url", empty}}).image_url, "") << empty;
    EXPECT_EQ(Tutorial::from_api_data({{"image_url", " https://x.invalid/a.png "}}).image_url,
              "https://x.invalid/a.png");
    // Only empty values pass for a missing image: 0 gives empty text, but 5 is refused.
    EXPECT_THROW(Tutorial::from_api_data({{"image_url", 5}}), std::invalid_argument);
    for (const char* key : {"title", "content", "link"})
        EXPECT_THROW(Tutorial::from_api_data({{key, nullptr}}), std::invalid_argument) << key;

    Json data = {{"title", "t"}, {"content", "c"}, {"image_url", "i"}, {"link", "l"}};
    auto full = Tutorial::from_api_data(data);
    EXPECT_EQ(full.to_dict(), data);
    EXPECT_EQ(json::dump(full.to_dict()), R"({"title": "t", "content": "c", "image_url": "i", "link": "l"})");
    EXPECT_EQ(Tutorial::from_api_data(through_text(data)), full);
    EXPECT_EQ(Tutorial("t", "c").image_url, "");
    EXPECT_EQ(Tutorial("t", "c", "").image_url, "");
}

}  // namespace
}  // namespace tavirel
