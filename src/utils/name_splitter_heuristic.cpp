/*
 * Splits a full name written family name first into given and family name, and finds where the
 * parts of a run-together name meet. The constructor folds the word tables into look-up sets,
 * which the other methods then only read. For a split, the text is normalised and cut at spaces,
 * run-together given names are parted, and tails of the token list are scored; the best one
 * becomes the given name. Seams come from a separate search over the letters alone, whose result
 * is mapped back to places in the typed text.
 */
#include "utils/name_splitter_heuristic.h"

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

#include "models/support/reference_names.h"
#include "utils/unicode_text.h"

namespace tavirel {

namespace {

// The last ones are given names a reader sees whole, whose letters the
// other tables would read as other parts («حسین» + «قلی»).
const char* const kCommonFirstTokens[] = {
    "ابوالفضل",  "ابوالقاسم", "احسان",   "اصغر",       "امیر",      "امیرحسین", "امیرعباس",  "امیرمحمد",
    "امین",      "اکبر",      "بنیامین", "جعفر",       "حامد",      "حسین",     "داریوش",    "سینا",
    "عرفان",     "علی",       "علیرضا",  "مبین",       "مت\u064Aن", "متین",     "محمد",      "محمدامین",
    "محمدجواد",  "محمدحسام",  "محمدرضا", "محمدطاها",   "مهد\u064A", "مهدی",     "پارسا",     "کمیل",
    "یاسر",      "غلامحسین",  "غلامرضا", "غلامعلی",    "عبدالرحیم", "عبدالرضا", "عبدالحسین", "عبدالمجید",
    "عبدالوهاب", "عبدالحمید", "حسینقلی", "فخرالسادات", "نصرالله",   "نصراله",   "شمسالدین",  "قوامالدین",
    "عمادالدین", "قاسم",      "صادق",
};
// The score looks a whole candidate up here, so «محمد رضا» earns its bonus only when the candidate
// is exactly these two tokens. The constructor also takes each word of an entry as a known part.
const char* const kCommonFirstCompounds[] = {
    "ابوالفضل",     "الهه فاطمه",  "امیر حسین",    "امیر علی",   "امیر محمد",  "امیرعلی",     "امیرمحمد",
    "امیرهوسین",    "حسین علی",    "حسین مهدی",    "حمید رضا",   "رضا علی",    "رضاعلی",      "ریحانه زهرا",
    "ریحانه فاطمه", "زهرا سادات",  "زهرا سارا",    "زهرا فاطمه", "زهرا مریم",  "زهرا معصومه", "زهرا یکتا",
    "سارا زهرا",    "سارا مریم",   "سید ابوالفضل", "سید حسین",   "سید رضا",    "سید محمد",    "سید محمد امین",
    "سید مهدی",     "سیده زهرا",   "سیده فاطمه",   "عبدالرحمن",  "عبدالله",    "عبدالکریم",   "علی اصغر",
    "علی اکبر",     "علی رضا",     "علی طاها",     "علی محمد",   "علی مهدی",   "فاطمه زهرا",  "فاطمه معصومه",
    "فاطمه یکتا",   "مبینا زهرا",  "محمد امین",    "محمد جواد",  "محمد حسن",   "محمد حسین",   "محمد رضا",
    "محمد صدرا",    "محمد طاها",   "محمد علی",     "محمد مهدی",  "محمد یاسین", "محمدامین",    "محمدجواد",
    "محمدحسن",      "محمدحسین",    "محمدعلی",      "مریم زهرا",  "مریم سادات", "ملیکا زهرا",  "مهدی رضا",
    "مهسا زهرا",    "نازنین زهرا", "نازنین فاطمه", "کوثر زهرا",
};
// Family-name endings, each as a reader reads it: set off as a part of its
// own («حسین‌زاده»), joined to the letters before it («حسینی»), or, too
// short to be read inside a run of letters («جعفر», «دنیا», «دریایی»), an
// ending only where typed apart after a non-joiner («احمدی‌فر»,
// «رضایی‌نیا», «خامنه‌ای»). The import scores only the first two.
enum class Read { part, joined, apart };
struct Ending {
    const char* text;
    Read read;
};
const Ending kLastNameSuffixes[] = {
    {"آباد", Read::part},        {"آبادی", Read::part},      {"آزاد", Read::part},
    {"آزاد مهجبین", Read::part}, {"ادیبی", Read::part},      {"امامه", Read::part},
    {"انی", Read::joined},       {"تجدد", Read::part},       {"تنها", Read::part},
    {"جز\u064Aمق", Read::part},  {"جوق", Read::joined},      {"دوست", Read::part},
    {"حاج سیران", Read::part},   {"حسین آبادی", Read::part}, {"خانی", Read::joined},
    {"خواه", Read::part},        {"راد", Read::part},        {"زاده", Read::part},
    {"سفداب", Read::part},       {"فرد", Read::part},        {"قواق\u064A", Read::part},
    {"قواقی", Read::part},       {"لا\u064Aق", Read::part},  {"لایقرادنیا", Read::part},
    {"لنبر", Read::part},        {"لو", Read::part},         {"لویی", Read::joined},
    {"محمد لو", Read::joined},   {"محمدلو", Read::part},     {"مزرعه", Read::part},
    {"مغانلوئی", Read::part},    {"نسب", Read::part},        {"تبار", Read::part},
    {"مقدم", Read::part},        {"موحد", Read::part},       {"نژاد", Read::part},
    {"وند", Read::part},         {"پور", Read::part},        {"پوران", Read::part},
    {"چی", Read::joined},        {"گر", Read::joined},       {"ی", Read::joined},
    {"یان", Read::joined},       {"فر", Read::apart},        {"نیا", Read::apart},
    {"ای", Read::apart},
};
// Family names; then names of places, as they also follow «زاده», «پور» or
// «نژاد»; last, names that hold an ending's letters («میرلوحی»,
// «نجفآبادی») or that an ending follows («امامجمعه» + «زاده», «میهن» +
// «دوست»), since an ending stands as a part only beside names.
const char* const kCommonLastNames[] = {
    "احمدی",     "اسدی",     "توکلی صالح",    "جعفری",    "حسینی",        "حیدری",       "حیدری متین",
    "خسروی",     "رحمانی",   "رضائی یکتا",    "رضایی",    "زارع",         "عباسی",       "فتحی",
    "قاسمی",     "محمدی",    "محمودی",        "مرادی",    "مرادی مهجبین", "موسوی",       "کاظمی",
    "کریمی",     "کشاورز",   "یوسفی",         "فراهانی",  "اراکی",        "تفرشی",       "گرمساری",
    "اصفهانی",   "کرمانی",   "قزوینی",        "تهرانی",   "شیرازی",       "تبریزی",      "کاشانی",
    "یزدی",      "خراسانی",  "مشهدی",         "همدانی",   "زنجانی",       "سمنانی",      "رشتی",
    "لنگرودی",   "میبدی",    "کرمانشاهی",     "خوانساری", "سبزواری",      "نیشابوری",    "بروجردی",
    "اردبیلی",   "دامغانی",  "طباطبایی",      "دماوندی",  "فیروزکوهی",    "دزفولی",      "شوشتری",
    "اهوازی",    "رفسنجانی", "سیرجانی",       "خداوندی",  "شاملو",        "صدرالاشرافی", "الهی",
    "قمشهای",    "شهرضایی",  "میرلوحی",       "نجفآبادی", "لرستانی",      "طهرانی",      "گلپایگانی",
    "نوری",      "امامجمعه", "اعتمادالسلطنه", "عدالت",    "میهن",         "بیران",       "شاهسون",
    "خواهرزاده", "لوشانی",
};
const char* const kGivenPrefixes[] = {
    "امیر", "ام\u064Aر", "سید", "س\u064Aد", "ابوال", "ابو", "عبد", "علی", "عل\u064A", "محمد",
};

std::u32string u(const char* s) { return text::to_u32(s); }

bool starts_with(std::u32string_view s, std::u32string_view p) { return s.substr(0, p.size()) == p; }
bool ends_with(std::u32string_view s, std::u32string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
bool contains(std::u32string_view s, std::u32string_view p) { return s.find(p) != std::u32string_view::npos; }

// Tests for the block U+0600 to U+06FF, so digits and marks of that block pass too, while one
// Latin letter or non-joiner (U+200C) makes the whole text fail.
bool persian_letters(std::u32string_view s) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](char32_t c) { return c >= 0x0600 && c <= 0x06FF; });
}

std::u32string join(const std::vector<std::u32string>& tokens, std::size_t from, std::size_t to) {
    std::u32string out;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) out += U' ';
        out += tokens[i];
    }
    return out;
}

// Replaced text is not searched again, since the search goes on behind each match in the source.
// An empty pattern would match at the same place for ever, hence the early return.
void replace_all(std::u32string& s, const std::u32string& from, const std::u32string& to) {
    if (from.empty()) return;
    std::u32string out;
    std::size_t i = 0;
    while (true) {
        std::size_t j = s.find(from, i);
        if (j == std::u32string::npos) break;
        out.append(s, i, j - i);
        out += to;
        i = j + from.size();
    }
    out.append(s, i, std::u32string::npos);
    s = std::move(out);
}

}  // namespace

NameSplitterHeuristic::NameSplitterHeuristic() {
    // This has to be filled first, because normalize_u32 and table_letters read it further down.
    // The pair U+064A U+0670 has to be replaced before U+064A alone, or its mark would be left
    // behind. An empty replacement drops the letter, as for U+0621.
    arabic_to_persian = {
        {U"\u064A\u0670", U"\u06CC"}, {U"\u064A", U"\u06CC"}, {U"\u0649", U"\u06CC"}, {U"\u0643", U"\u06A9"},
        {U"\u0629", U"\u0647"},       {U"\u0624", U"\u0648"}, {U"\u0625", U"\u0627"}, {U"\u0623", U"\u0627"},
        {U"\u0671", U"\u0627"},       {U"\u0621", U""},
    };
    for (const char* s : kCommonFirstTokens) common_first_tokens.insert(u(s));
    for (const char* s : kCommonFirstCompounds) common_first_compounds.insert(u(s));
    for (const Ending& e : kLastNameSuffixes) {
        if (e.read == Read::apart) continue;
        last_name_suffixes.insert(u(e.text));
        if (e.read == Read::part) last_name_parts.insert(u(e.text));
    }
    for (const char* s : kCommonLastNames) common_last_names.insert(u(s));
    for (const char* s : kGivenPrefixes) given_prefixes.push_back(u(s));
    // What a run-together name is read as: each word of a given name, a
    // compound, a given-name beginning, a family name or an ending that
    // stands as a part; the other endings only join a part before them.
    const auto add_parts = [this](std::u32string_view entry) {
        // An entry is cut at its spaces: «حاج سیران» adds «حاج» and «سیران». Single letters are
        // left out, so the search in part_seams can start at length two.
        for (std::size_t start = 0; start <= entry.size();) {
            const std::size_t space = std::min(entry.find(U' ', start), entry.size());
            const std::u32string word = normalize_u32(entry.substr(start, space - start));
            if (word.size() >= 2) {
                known_parts_.insert(word);
                longest_part_ = std::max(longest_part_, word.size());
            }
            start = space + 1;
        }
    };
    for (const auto* table :
         {&common_first_tokens, &common_first_compounds, &common_last_names, &last_name_parts})
        for (const auto& entry : *table) add_parts(entry);
    for (const auto& ending : last_name_parts) ending_parts_.insert(normalize_u32(ending));
    // Endings that stand as parts are joined here by those read only when typed apart; the ones
    // that join a part, such as «ی», are in neither group.
    endings_typed_apart_ = {ending_parts_.begin(), ending_parts_.end()};
    for (const Ending& e : kLastNameSuffixes)
        if (e.read == Read::apart) endings_typed_apart_.insert(normalize_u32(u(e.text)));
    // The empty beginning lets part_seams treat a part without any beginning in the same loop as
    // the others.
    beginnings_.push_back({});
    for (const auto& prefix : given_prefixes) {
        add_parts(prefix);
        const std::u32string beginning = normalize_u32(prefix);
        if (std::find(beginnings_.begin(), beginnings_.end(), beginning) == beginnings_.end())
            beginnings_.push_back(beginning);
    }
    for (const auto& suffix : last_name_suffixes)
        if (!last_name_parts.contains(suffix) && suffix.find(U' ') == std::u32string::npos) {
            const std::u32string ending = normalize_u32(suffix);
            joined_endings_.insert(ending);
            longest_ending_ = std::max(longest_ending_, ending.size());
        }
    // Folded with table_letters because the methods that consult these lists fold the part in the
    // same way; otherwise a different letter form or a joiner could hide a match.
    for (const char* title : names::name_titles) titles_.insert(table_letters(u(title)));
    for (const char* part : names::name_article_parts) article_parts_.push_back(table_letters(u(part)));
    for (const char* name : names::names_begun_as_the_article)
        begun_as_the_article_.push_back(table_letters(u(name)));
}

// Gives the folded letter, or 0 for a character to be left out, such as U+0621 or a space. Only
// one-letter entries apply, since the method sees a single character.
char32_t NameSplitterHeuristic::table_letter(char32_t c) const {
    for (const auto& [from, to] : arabic_to_persian)
        if (from.size() == 1 && from[0] == c) return to.empty() ? 0 : to[0];
    // Marks and joiners go with their letter; a tatweel only draws it out.
    return text::is_word(c) && c != U'\u0640' ? c : 0;
}

// When at is given, at[k] is the place in run of letter k, so callers can turn letter counts back
// into places in the typed text. For «عـلی» the letters are «علی» and at holds 0, 2, 3. Places are
// appended, so at should start empty.
std::u32string NameSplitterHeuristic::table_letters(std::u32string_view run,
                                                    std::vector<std::size_t>* at) const {
    std::u32string letters;
    for (std::size_t i = 0; i < run.size(); ++i)
        if (const char32_t c = table_letter(run[i])) {
            letters += c;
            if (at) at->push_back(i);
        }
    return letters;
}

// Returns how many characters of the part the longest listed article part takes, or 0 if none
// begins it. With four letters matched and a non-joiner before the fifth, at[4] is 5, so the
// joiner stays with the article part.
std::size_t NameSplitterHeuristic::article_part(std::u32string_view part) const {
    std::vector<std::size_t> at;
    const std::u32string letters = table_letters(part, &at);
    std::size_t longest = 0;
    for (const std::u32string& article : article_parts_)
        if (starts_with(letters, article)) longest = std::max(longest, article.size());
    // Marks after its last letter are that letter's.
    return longest == 0 ? 0 : longest < at.size() ? at[longest] : part.size();
}

// A listed article part decides at once, even if the word also begins like an excepted name.
// Otherwise «ال» needs at least two more letters, and no excepted name may begin the word.
bool NameSplitterHeuristic::reads_with_article(std::u32string_view part) const {
    const std::u32string letters = table_letters(part);
    static const std::u32string article = U"\u0627\u0644";
    if (!starts_with(letters, article)) return false;
    if (std::any_of(article_parts_.begin(), article_parts_.end(),
                    [&](const std::u32string& listed) { return starts_with(letters, listed); }))
        return true;
    return letters.size() >= article.size() + 2 &&
           std::none_of(begun_as_the_article_.begin(), begun_as_the_article_.end(),
                        [&](const std::u32string& name) { return starts_with(letters, name); });
}

bool NameSplitterHeuristic::is_title(std::u32string_view part) const {
    return titles_.contains(table_letters(part));
}

// Returns the places in run where a new part begins, ascending and without 0, so an empty result
// means one part. This is dynamic programming: best[i] holds the best readings of the first i
// letters, and each step extends them by one part. In «علیزاده», «علی» reaches letter 3 and the
// ending «زاده» letter 7 with nothing unknown, which beats seven unknown letters and gives the
// seam 3.
std::vector<std::size_t> NameSplitterHeuristic::part_seams(std::u32string_view run, bool looser) const {
    std::vector<std::size_t> at;  // each letter's place in the run
    const std::u32string letters = table_letters(run, &at);
    const std::size_t n = letters.size();
    // What follows a part of the article is a name of its own, if it is
    // letters enough to be one: «السلطان|امامقلی», not «الدین|ی».
    if (const std::size_t article = article_part(run); article > 0) {
        const std::size_t rest =
            static_cast<std::size_t>(std::lower_bound(at.begin(), at.end(), article) - at.begin());
        if (n - rest >= 3 && !joined_endings_.contains(std::u32string_view(letters).substr(rest))) {
            std::vector<std::size_t> seams = {article};
            // The rest is searched as a run of its own, and its seams are shifted by article
            // because they count from its own start. The recursion ends since article is above 0
            // and each rest is shorter.
            for (const std::size_t seam : part_seams(run.substr(article), looser))
                seams.push_back(article + seam);
            return seams;
        }
    }
    const std::u32string_view all(letters);
    // Whether a reading's last part is letters no known part holds (or
    // there is none yet), or a name or an ending. An ending stands as a part
    // only after names («علی|زاده», «نژاد|فرد»): after letters no part holds
    // it is only letters of a name («میر» + «لو» + «حینجف» in
    // «میرلوحینجفآبادی»).
    enum Last { unknown_letters, names, kinds };
    // The best reading of the letters up to each place, by what its last
    // part is: the letters it leaves unknown, its parts, the beginnings and
    // endings its parts took, and where and as what its last part begins.
    struct Reading {
        std::size_t unknown = std::numeric_limits<std::size_t>::max(), parts = 0, taken = 0, from = 0;
        Last before = unknown_letters;
    };
    // Both kinds are kept for each place because the kind decides whether an ending may follow, so
    // a reading that is worse so far can still win later.
    std::vector<std::array<Reading, kinds>> best(n + 1);
    best[0][unknown_letters] = {0, 0, 0, 0, unknown_letters};
    const auto offer = [&](std::size_t from, Last before, std::size_t to, Last last, std::size_t unknown,
                           std::size_t taken) {
        const Reading& b = best[from][before];
        const Reading r{b.unknown + unknown, b.parts + 1, b.taken + taken, from, before};
        Reading& kept = best[to][last];
        // Fewer unknown letters come first, then fewer parts, then fewer beginnings and endings
        // taken. «حسینی» as a family name and as «حسین» + «ی» both leave nothing unknown in one
        // part, and the first wins with 0 taken against 1. On a full tie the earlier offer stays.
        if (std::tie(r.unknown, r.parts, r.taken) < std::tie(kept.unknown, kept.parts, kept.taken)) kept = r;
    };
    // Only reached readings may be extended: adding to the maximum that marks an unreached one
    // could wrap round to a small number and win.
    const auto reached = [&](std::size_t i, Last last) {
        return best[i][last].unknown != std::numeric_limits<std::size_t>::max();
    };
    // The whole run as unknown letters is offered first, so the end is reached even if nothing is
    // known or the run has fewer than three letters. The walk back below needs that.
    offer(0, unknown_letters, n, unknown_letters, n, 0);
    // Offers made in this loop lead to later places, so the readings of place i are final when the
    // loop gets there.
    for (std::size_t i = 0; i < n; ++i)
        for (const Last before : {unknown_letters, names}) {
            if (!reached(i, before)) continue;
            // A known part, perhaps after a given-name beginning («سید» +
            // «حسینی») and before an ending that joins it («حسین» + «ی»).
            for (const std::u32string_view beginning : beginnings_) {
                if (all.substr(i, beginning.size()) != beginning) continue;
                const std::size_t word = i + beginning.size(), begun = beginning.empty() ? 0 : 1;
                for (std::size_t length = 2; length <= longest_part_ && word + length <= n; ++length) {
                    const std::u32string_view part = all.substr(word, length);
                    if (!known_parts_.contains(part)) continue;
                    const bool an_ending = ending_parts_.contains(part);
                    // A beginning joins no ending, nor, but in the looser
                    // reading, does an ending follow letters no part holds.
                    if (an_ending && (begun || (before == unknown_letters && !looser))) continue;
                    offer(i, before, word + length, names, 0, begun);
                    // Read loosely, a beginning joins no name that an ending
                    // then joins: «میر|محمد|صادقی», not «میر|محمدصادقی».
                    if (begun && looser) continue;
                    for (std::size_t e = 1; e <= longest_ending_ && word + length + e <= n; ++e)
                        if (joined_endings_.contains(all.substr(word + length, e)))
                            offer(i, before, word + length + e, names, 0, begun + 1);
                }
            }
            // Letters no known part holds stand together, never fewer than
            // three, nor an ending that joins the part before it.
            for (std::size_t j = i + 3; j <= n; ++j)
                if (!joined_endings_.contains(all.substr(i, j - i)))
                    offer(i, before, j, unknown_letters, j - i, 0);
        }
    Last last = unknown_letters;
    if (std::tie(best[n][names].unknown, best[n][names].parts, best[n][names].taken) <
        std::tie(best[n][last].unknown, best[n][last].parts, best[n][last].taken))
        last = names;
    std::vector<std::size_t> seams;
    // Follows from and before back to the start, so the seams come out last first and are reversed
    // afterwards. Going through at leaves the marks and joiners dropped from the letters with the
    // part before them.
    for (std::size_t j = n; j > 0;) {
        const Reading& r = best[j][last];
        if (r.from > 0) seams.push_back(at[r.from]);
        j = r.from;
        last = r.before;
    }
    std::reverse(seams.begin(), seams.end());
    return seams;
}

// The whole part has to be an ending: «زاده» and «فر» are, «حسینزاده» is not.
bool NameSplitterHeuristic::is_ending(std::u32string_view part) const {
    return endings_typed_apart_.contains(table_letters(part));
}

std::u32string NameSplitterHeuristic::normalize_u32(std::u32string_view input) const {
    std::u32string t = text::strip(input);
    for (const auto& [from, to] : arabic_to_persian) replace_all(t, from, to);
    std::u32string folded;
    bool in_space = false;
    for (char32_t c : t) {
        if (text::is_space(c)) {
            if (!in_space) folded += U' ';
            in_space = true;
        } else {
            folded += c;
            in_space = false;
        }
    }
    // Dropping U+0621 in the replacements can leave a space at either end that the first strip
    // could not see.
    folded = text::strip(folded);
    // The non-joiner U+200C is not erased here, so a token typed with it does not equal a table
    // entry spelled without it.
    std::erase_if(folded, [](char32_t c) { return c == 0x200B || c == 0xFEFF; });
    return folded;
}

std::string NameSplitterHeuristic::normalize(const std::optional<std::string>& text) const {
    if (!text || text->empty()) return "";
    return text::to_utf8(normalize_u32(text::to_u32(*text)));
}

bool NameSplitterHeuristic::has_given_prefix(std::u32string_view token) const {
    return std::any_of(given_prefixes.begin(), given_prefixes.end(),
                       [&](const std::u32string& p) { return starts_with(token, p); });
}

// Parts a token into at most two, at the first cut that fits. «علیحسین» is no entry itself, but
// the cut after three letters leaves «علی» and «حسین», both known. «محمدی» stays whole, because
// «ی» is neither a known given name nor begins with a prefix.
std::vector<std::u32string> NameSplitterHeuristic::split_compound(std::u32string_view raw) const {
    std::u32string token = text::strip(raw);
    if (common_first_tokens.contains(token)) return {token};
    std::size_t len = token.size();
    // The left side gets 2 to 12 letters and the right at least one. For an empty token the limit
    // is 0, which avoids unsigned underflow and skips the loop.
    std::size_t last = std::min<std::size_t>(len >= 1 ? len - 1 : 0, 12);
    for (std::size_t p = 2; p <= last; ++p) {
        std::u32string left = token.substr(0, p);
        std::u32string right = token.substr(p);
        bool left_first = common_first_tokens.contains(left);
        bool right_first = common_first_tokens.contains(right);
        if ((left_first && right_first) || (has_given_prefix(left) && right_first) ||
            (left_first && has_given_prefix(right)))
            return {left, right};
    }
    return {token};
}

std::vector<std::string> NameSplitterHeuristic::split_compound_token(const std::string& token) const {
    std::vector<std::string> out;
    for (const auto& part : split_compound(text::to_u32(token))) out.push_back(text::to_utf8(part));
    return out;
}

bool NameSplitterHeuristic::looks_like_given_token(const std::string& token_text) const {
    std::u32string token = text::to_u32(token_text);
    if (token.empty()) return false;
    return common_first_tokens.contains(token) || has_given_prefix(token) || contains(token, U"محمد") ||
           contains(token, U"امیر") || contains(token, U"سید") ||
           (token.size() <= 4 && persian_letters(token));
}

// The higher the sum, the more the tokens look like a given name. A lone family name is charged
// twice, as phrase and as token: «احمدی» gets -25 - 25 - 20 for its «ی» + 1.5 = -68.5.
double NameSplitterHeuristic::score(const std::vector<std::u32string>& tokens) const {
    double s = 0;
    std::u32string phrase = join(tokens, 0, tokens.size());
    if (common_last_names.contains(phrase)) s -= 25;
    if (common_first_compounds.contains(phrase)) s += 50;
    for (const auto& t : tokens) {
        if (common_first_tokens.contains(t)) s += 10;
        if (has_given_prefix(t)) s += 6;
        if (contains(t, U"محمد") || contains(t, U"امیر") || contains(t, U"سید") || starts_with(t, U"ابو"))
            s += 5;
        if (common_last_names.contains(t)) s -= 25;
        // Charged once per token, however many endings fit. Since «ی» is among them, even «علی»
        // pays: 10 + 6 - 20 + 2 + 1.5 = -0.5.
        if (std::any_of(last_name_suffixes.begin(), last_name_suffixes.end(),
                        [&](const std::u32string& suf) { return ends_with(t, suf); }))
            s -= 20;
        if (t.size() <= 4 && persian_letters(t)) s += 2;
    }
    s += 1.5 * static_cast<double>(tokens.size());
    return s;
}

// The tokens are scored as given; text that may hold Arabic letter forms should go through
// normalize first, as split_name does with its input.
double NameSplitterHeuristic::score_candidate(const std::vector<std::string>& candidate_tokens) const {
    std::vector<std::u32string> tokens;
    for (const auto& t : candidate_tokens) tokens.push_back(text::to_u32(t));
    return score(tokens);
}

// Returns the given name first, although the family name leads in the text. Both are joined from
// normalised tokens, so spacing and spelling may differ from what was typed.
std::pair<std::string, std::string> NameSplitterHeuristic::split_name(
    const std::optional<std::string>& name_field) const {
    if (!name_field || name_field->empty()) return {"", ""};
    std::u32string normalized = normalize_u32(text::to_u32(*name_field));
    if (normalized.empty()) return {"", ""};
    std::vector<std::u32string> tokens;
    std::size_t start = 0;
    while (true) {
        std::size_t space = normalized.find(U' ', start);
        std::u32string raw =
            normalized.substr(start, space == std::u32string::npos ? std::u32string::npos : space - start);
        for (auto& part : split_compound(raw)) tokens.push_back(std::move(part));
        if (space == std::u32string::npos) break;
        start = space + 1;
    }
    std::size_t n = tokens.size();
    // A single token counts as a given name without a family name.
    if (n == 1) return {text::to_utf8(tokens[0]), ""};
    std::size_t best_k = 1;
    double best = -1e9;
    // The bound n - 1 leaves at least one token for the family name, whatever max_given_tokens
    // allows.
    std::size_t last_k = std::min<std::size_t>(static_cast<std::size_t>(max_given_tokens), n - 1);
    // For «احمدی محمد رضا», k = 1 scores «رضا» 2 + 1.5 = 3.5. If max_given_tokens permits k = 2,
    // that scores 50 for the compound, 23 for «محمد», 2 for «رضا» and 3 for two tokens, 78 in all,
    // and wins.
    for (std::size_t k = 1; k <= last_k; ++k) {
        std::vector<std::u32string> candidate(tokens.end() - static_cast<std::ptrdiff_t>(k), tokens.end());
        // Comes on top of the 25 points that score already takes off for such a phrase.
        double penalty = common_last_names.contains(join(candidate, 0, candidate.size())) ? 20 : 0;
        double value = score(candidate) - penalty;
        // On equal scores the longer given name wins.
        if (value > best || (value == best && k > best_k)) {
            best = value;
            best_k = k;
        }
    }
    return {text::to_utf8(join(tokens, n - best_k, n)), text::to_utf8(join(tokens, 0, n - best_k))};
}

}  // namespace tavirel
