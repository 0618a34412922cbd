/*
 * Checks the name splitter from tables of inputs and expected results: a typed full name cut into
 * given and family name, a single token cut into its halves or normalised, a run-together name cut
 * into parts, and the scores given to candidate tokens. Names and tokens go in as UTF-8 strings,
 * while the part, article and title checks pass UTF-32, so that a position counts code points and
 * not bytes. Each test makes its own splitter, so the tests need no order between them.
 */
#include "utils/name_splitter_heuristic.h"

#include <gtest/gtest.h>

#include "utils/unicode_text.h"

namespace tavirel {
namespace {

// The character is invisible in most editors, so it stands here as an escape and is added to the
// literals by name. Two names that look alike with and without it are different strings to
// EXPECT_EQ.
const std::string ZWNJ = "\u200c";

TEST(NameSplitterHeuristic, SplitsTheExamples) {
    struct Case {
        std::optional<std::string> in;
        std::string given;
        std::string family;
    };
    // Names come family first. The given name is taken from the end, and a lone token is the given
    // name even when it looks like a family name. Tokens are cut before the choice: in «کریمی
    // محمدعلی رضا» the middle token becomes «محمد» and «علی», and the given name takes «علی رضا»,
    // leaving «محمد» to the family. Results come out in Persian letter forms. Typed double spaces
    // collapse, but the blank after a dropped U+200B stays, which is why one expected given name
    // begins with a space.
    const std::vector<Case> cases = {
        {"رضایی امیرعلی", "امیر علی", "رضایی"},
        {"محمدی علی", "علی", "محمدی"},
        {"علی محمدی", "محمدی", "علی"},
        {"كريمي فاطمه زهرا", "فاطمه زهرا", "کریمی"},
        {"رضایی سید محمد امین", "سید محمد امین", "رضایی"},
        {"احمدی محمد حسین رضا علی اکبر", "علی اکبر", "احمدی محمد حسین رضا"},
        {"کریمی محمدعلی رضا", "علی رضا", "کریمی محمد"},
        {"حسینی ابوعلی", "ابو علی", "حسینی"},
        {"کریمی علی" + ZWNJ + "رضا", "علی" + ZWNJ + "رضا", "کریمی"},
        {"رضایی علي\u0670", "علی", "رضایی"},
        {"علی", "علی", ""},
        {"احمدی", "احمدی", ""},
        {"محمدی  مهدی", "مهدی", "محمدی"},
        {"محمدی \u200b مهدی", " مهدی", "محمدی"},
        {"  \t محمدی\u00a0\u00a0رضا ", "رضا", "محمدی"},
        {"", "", ""},
        {std::nullopt, "", ""},
        {" \t\n", "", ""},
        {"\u0621", "", ""},
        {"\u200b\ufeff\u0621", "", ""},
    };
    NameSplitterHeuristic h;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.value_or("<none>"));
        // The pair is bound by position, given name first, although the input has the family name
        // first.
        auto [given, family] = h.split_name(c.in);
        EXPECT_EQ(given, c.given);
        EXPECT_EQ(family, c.family);
    }
}

TEST(NameSplitterHeuristic, CompoundSplitAndNormalisation) {
    NameSplitterHeuristic h;
    using V = std::vector<std::string>;
    // Beginnings such as «امیر», «سید» and «ابو» come off the name they are typed onto, but
    // «محمدرضا», «علیرضا» and «ابوالفضل» stay whole, the last although it begins with «ابو». The
    // token is trimmed first, and an empty token gives a list of one empty string, not an empty
    // list.
    EXPECT_EQ(h.split_compound_token("امیرعلی"), (V{"امیر", "علی"}));
    EXPECT_EQ(h.split_compound_token("سیدمحمد"), (V{"سید", "محمد"}));
    EXPECT_EQ(h.split_compound_token("ابوعلی"), (V{"ابو", "علی"}));
    EXPECT_EQ(h.split_compound_token("محمدرضا"), (V{"محمدرضا"}));
    EXPECT_EQ(h.split_compound_token("علیرضا"), (V{"علیرضا"}));
    EXPECT_EQ(h.split_compound_token("ابوالفضل"), (V{"ابوالفضل"}));
    EXPECT_EQ(h.split_compound_token(" ab "), (V{"ab"}));
    EXPECT_EQ(h.split_compound_token(""), (V{""}));

    // From the left: a yeh whose mark is dropped, two more yeh forms that become the Persian
    // letter, then kaf, teh marbuta and waw with hamza in their plain forms, and three alefs that
    // lose their sign. In the last group the lone hamza disappears while «ئ» is kept.
    EXPECT_EQ(h.normalize("يٰ ي ى ك ة ؤ إ أ ٱ ءئ"), "ی ی ی ک ه و ا ا ا ئ");
    // Blanks are trimmed and collapsed while U+200B still stands between them, and it is dropped
    // afterwards. That leaves two blanks here and a trailing one in the next line, so a result may
    // still hold spaces that plain trimming would have removed.
    EXPECT_EQ(h.normalize(" a \u200b b "), "a  b");
    EXPECT_EQ(h.normalize("a \u200b"), "a ");
    // Unlike U+200B the non-joiner is part of the spelling, so it survives normalising.
    EXPECT_EQ(h.normalize("a" + ZWNJ + "b"), "a" + ZWNJ + "b");
    EXPECT_EQ(h.normalize(std::nullopt), "");
}

// A name typed without its non-joiners, read as the parts its reader
// sees; «|» before each part after the first.
TEST(NameSplitterHeuristic, PartSeamsOfARunTogetherName) {
    struct Case {
        const char *what, *parts;
    };
    const Case cases[] = {
        {"names and endings that stand as parts", "محمدعلی|زاده|فراهانی|اراکی|تفرشی"},
        {"a compound the tables hold stays one part", "غلامحسین|عبدالرضا|محمدعلی|اصغری"},
        {"a beginning and an ending join their name", "سیدحسینی|میر|عبدالوهاب|نژاد"},
        {"a beginning joins no ending", "حسین|علی|زاده"},
        {"an ending that joins is no part of its own («رضای» / «یان»)", "رضا|ییان"},
        {"nor fewer than three letters no part holds («م» / «حسن»)", "محسن"},
        {"unknown letters between known parts", "عبدالرحیم|پور|گرمساری|ایوانکیان"},
        {"endings a reader sets off: «خواه», «دوست», «وند», «لو»",
         "عدالت|خواه|میهن|دوست|بیران|وند|شاهسون|لو"},
        {"such an ending takes one that joins it", "حسین|دوستی"},
        {"a common family name between unknown letters", "میر|محمدحسین|طباطبایی|زوارهای|اصفهانی"},
        {"names of places and «پور»", "حاج|علیاکبری|فیروزکوهی|دماوندی|پور"},
        {"a beginning apart from its name", "سید|ابراهیم|موسوی|خلخالی|اردبیلی"},
        {"places and «نژاد»", "شریعتمداری|خراسانی|مشهدی|نژاد"},
        {"places and «انی», which joins", "صدرالاشرافی|سمنانی|شاهرودی|دامغانی"},
        {"a name of three letters between places", "عمادالدین|کرمانی|رفسنجانی|بمی|سیرجانی"},
        {"«تبار» after a place", "امامجمعه|زاده|بروجردی|لرستانی|تبار"},
        {"«نسب» after places", "ابوالقاسمی|دزفولی|شوشتری|اهوازی|نسب"},
        {"a family name the tables hold stays whole, though an ending stands in it («خدا» / «وندی»)",
         "خداوندی"},
        {"and is a part of its own after another name", "حسینی|شاملو"},
        {"known names before an ending", "حکیم|الهی|قمشهای|شهرضایی|نژاد|فرد"},
        {"nor does one stand after fewer than three letters («ال» / «وند»)", "الوند"},
        // An ending stands as a part only after names: after letters no part
        // holds, its letters are a name's («میر» / «لو» / «حینجف» read
        // «میرلوحی نجفآبادی» as other words).
        {"a name that holds an ending's letters", "فخرالسادات|میرلوحی|نجفآبادی|اصل"},
        {"names that hold them read whole", "الوندی"},
        {"«وند» at the end", "اروند"},
        {"«خواه» before letters", "خواهرزاده"},
        {"«لو» inside", "پهلوان"},
        {"«لو» between letters", "علوی"},
        {"«لو» before letters", "بلوچ"},
        {"«لو» first", "لوشانی"},
        {"«نسب» after letters no part holds", "مهدوینسب"},
        {"«تبار» before a letter", "تباری"},
        {"a family name that holds «لو», after a name", "حسین|لوشانی"},
        {"one that holds «خواه» and «زاده»", "رضا|خواهرزاده|تهرانی"},
        {"an ending after a name, before letters no part holds", "حسین|زاده|کلانتری"},
        {"after a given name", "حسین|پهلوان"},
        {"«لو» inside, after a beginning", "سیدعلی|علوی"},
        {"«وند» inside after a name", "حسین|الوندی|محمد|اروندی"},
        {"an ending after letters no part holds", "علی|بلوچزاده|تهرانی"},
        {"an ending after an ending", "موسوی|نسب|زاده|کرمانی"},
        {"«دوست» and «وند» between names", "علی|دوست|تهرانی|رضا|وندی"},
        {"given names before endings", "قاسم|پور|طالقانی|صادق|زاده"},
        {"a given name after a beginning is one name", "محمدقاسم|جعفری"},
        {"Arabic letter forms and marks", "غُلامحسين|مُحَمَّدعلي|زاده"},
        // What follows a part of the article that begins a run is a name of
        // its own, read as such; too few letters to be one are its own.
        {"a run that begins with a part of the article", "السلطان|امامقلی"},
        {"and names after it", "الدین|محمدعلی|زاده"},
        {"a joined ending after it", "الدینی"},
        {"two letters after it", "اللهپر"},
        {"the article inside a run is no part of its own", "نجمالدین"},
        {"nothing known", "شریعتمداریلنگرودکلا"},
        {"a Latin name", "MohammadaliZadeh"},
        {"nothing", ""},
    };
    NameSplitterHeuristic h;
    for (const auto& c : cases) {
        // One string holds both the input and the answer: without its bars it is the run to cut,
        // and the bars mark the expected seams. «حسین|علی|زاده» gives a run of eleven letters and
        // the seams 4 and 7. A row without a bar expects an empty list.
        std::u32string run, expected = text::to_u32(c.parts);
        std::vector<std::size_t> seams;
        // A seam is the length of the run so far, taken before the next letter is added, so
        // earlier bars do not shift it. Vowel marks are code points of the run too and count,
        // which means the seams must be positions in the text as passed, not in a normalised copy.
        for (const char32_t ch : expected)
            if (ch == U'|')
                seams.push_back(run.size());
            else
                run += ch;
        EXPECT_EQ(h.part_seams(run), seams) << c.what;
    }
}

// The parts a reader reads with a neighbour across a non-joiner: where a
// part that begins with the article ends, whether a part typed after a
// non-joiner reads with the article (any «ال» and a word, but a name of
// its own), and whether a part is a title, in Persian and Arabic letter
// forms.
TEST(NameSplitterHeuristic, PartsOfTheArticleAndTitles) {
    NameSplitterHeuristic h;
    struct Article {
        const char* part;
        // Code points from the start of the part to the end of its article part; 0 when it does
        // not begin with one.
        std::size_t end;
    };
    // «السلطانامامقلی» ends its article part after the seven letters of «السلطان», and «الملکی»
    // after five, leaving the joined «ی» outside. The doubling mark in «اللّه» counts as one of
    // its five. «الوند» and «الهی» give 0 as names of their own, and «نجمالدین» because its
    // article is not at the start.
    const Article articles[] = {
        {"الدین", 5},   {"السلطانامامقلی", 7}, {"الممالک", 7}, {"الملکی", 5},   {"اللّه", 5},
        {"العلماء", 7}, {"الوند", 0},          {"الهی", 0},    {"نجمالدین", 0}, {"", 0},
    };
    for (const Article& a : articles) EXPECT_EQ(h.article_part(text::to_u32(a.part)), a.end) << a.part;
    for (const char* part :
         {"الدین", "العابدین", "الاشرافی", "الاسلام", "الواعظین", "الکتاب", "الحق", "العلماء", "الزمان"})
        EXPECT_TRUE(h.reads_with_article(text::to_u32(part))) << part;
    // Most of these begin with the letters of the article and are still names of their own. «ال»
    // alone has no word after it, and «آل» and «امیر» begin differently.
    for (const char* part : {"الهام", "الناز", "الیاس", "الهی", "الهه", "الهامی", "الیاسی", "الوند", "البرز",
                             "الف", "ال", "آل", "امیر", ""})
        EXPECT_FALSE(h.reads_with_article(text::to_u32(part))) << part;
    for (const char* title : {"سید", "سيد", "سیده", "حاج", "حاجی", "حاجي", "میر", "شیخ", "ملا", "آقا"})
        EXPECT_TRUE(h.is_title(text::to_u32(title))) << title;
    // A title has to be the whole part: a name that merely begins with one does not count, nor
    // does a piece of one such as «حا».
    for (const char* other : {"سیدحسن", "حاجیان", "میرزا", "آقایی", "حا", ""})
        EXPECT_FALSE(h.is_title(text::to_u32(other))) << other;
}

TEST(NameSplitterHeuristic, ScoresAndGivenLook) {
    // The weights below are whole numbers and halves, which a double holds exactly, so the sums
    // can be compared without a tolerance. A weight such as 0.1 would need EXPECT_NEAR.
    NameSplitterHeuristic h;
    // in first tokens +10, ends with ی -20, short Persian +2, one token +1.5
    EXPECT_EQ(h.score_candidate({"مهدی"}), -6.5);
    // a family name: -25 as phrase and as token, ends with ی -20, +1.5
    EXPECT_EQ(h.score_candidate({"احمدی"}), -68.5);
    // compound +50; tokens: علی +10 +6 +2 -20, اکبر +10 +2; +3
    EXPECT_EQ(h.score_candidate({"علی", "اکبر"}), 63);
    EXPECT_TRUE(h.looks_like_given_token("امیرحسام"));
    EXPECT_TRUE(h.looks_like_given_token("رضا"));
    EXPECT_TRUE(h.looks_like_given_token("آقاسید"));
    EXPECT_FALSE(h.looks_like_given_token("کشاورز"));
    // Empty and Latin tokens must be answered too, with false and not with an error.
    EXPECT_FALSE(h.looks_like_given_token(""));
    EXPECT_FALSE(h.looks_like_given_token("ab"));
}

}  // namespace
}  // namespace tavirel
