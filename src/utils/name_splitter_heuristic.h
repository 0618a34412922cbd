#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavirel {

// Splits one imported Persian full name into its given-name part (always
// taken from the end, one to four tokens) and its family-name part, by
// scoring every candidate against fixed tables of common given names,
// compounds, given-name beginnings, family names and family-name endings.
// Lengths and positions are counted in code points.
class NameSplitterHeuristic {
public:
    NameSplitterHeuristic();

    // Arabic letter forms to Persian ones, white space folded to single
    // blanks and trimmed, zero-width spaces and byte-order marks removed (the
    // zero-width non-joiner stays).
    std::string normalize(const std::optional<std::string>& text) const;
    // A run-together given name such as امیرعلی as its two parts.
    std::vector<std::string> split_compound_token(const std::string& token) const;
    bool looks_like_given_token(const std::string& token) const;
    double score_candidate(const std::vector<std::string>& candidate_tokens) const;
    // (given-name part, family-name part).
    std::pair<std::string, std::string> split_name(const std::optional<std::string>& name_field) const;
    // Where a run of a name typed without its non-joiners goes from one
    // part to the next as its reader sees them («محمدعلی|زاده|فراهانی»):
    // the places in `run` before which a part begins. The run is read as
    // known parts: the words of the given names, compounds, given-name
    // beginnings and family names, and the family-name endings that stand
    // as parts, these only after a name or another ending: after letters
    // no part holds, an ending's letters are a name's («میرلوحی»,
    // «پهلوانزاده»). A name may come after a given-name beginning, and a
    // name or an ending before an ending that joins it («سید» + «حسین» +
    // «ی»). The reading leaves the fewest letters unknown, then has the
    // fewest parts, then takes the fewest beginnings and endings; letters
    // no known part holds stand as one part of three or more. Marks go with
    // their letter. A `looser` reading takes an ending as a part after any
    // letters too («پهلوان|زاده»): the seams a planned table shares its
    // widths on, as if a reader took every one. A run that begins with a
    // part of the article (article_part) ends a name there, and the rest
    // is read on its own: «السلطان|امامقلی».
    std::vector<std::size_t> part_seams(std::u32string_view run, bool looser = false) const;
    // Where in `part` the part of the article it begins with ends
    // («الدین», «السلطان» in «السلطانامامقلی»), or 0 where it begins with
    // none: typed after a non-joiner, it ends the name before it.
    std::size_t article_part(std::u32string_view part) const;
    // Whether a part typed after a non-joiner reads as a part of the
    // article, with the part before it: one that begins with one
    // (article_part), or with «ال» and a word of two letters or more,
    // whatever the word («العابدین», «الاشرافی»); not a name of its own
    // that begins with those letters («الهام», «الناز»).
    bool reads_with_article(std::u32string_view part) const;
    // Whether a part, typed before a non-joiner, is a title («حاج», «سید»):
    // the beginning of the name after it.
    bool is_title(std::u32string_view part) const;
    // Whether a part, typed after a non-joiner or read off by part_seams,
    // is a family-name ending («زاده», «پور», «فر», «ای»): the end of the
    // name before it to its reader, never a name of its own.
    bool is_ending(std::u32string_view part) const;

    std::vector<std::pair<std::u32string, std::u32string>> arabic_to_persian;
    std::set<std::u32string> common_first_tokens;
    std::set<std::u32string> common_first_compounds;
    std::set<std::u32string> last_name_suffixes;
    // The endings a reader sets off as parts of their own («زاده», «پور»).
    std::set<std::u32string> last_name_parts;
    std::set<std::u32string> common_last_names;
    std::vector<std::u32string> given_prefixes;
    int max_given_tokens = 4;

private:
    std::u32string normalize_u32(std::u32string_view text) const;
    std::vector<std::u32string> split_compound(std::u32string_view token) const;
    double score(const std::vector<std::u32string>& tokens) const;
    bool has_given_prefix(std::u32string_view token) const;
    // The letter as the tables hold it (arabic_to_persian); 0 for what is no
    // letter of its own.
    char32_t table_letter(char32_t c) const;
    // The letters of `run` as the tables hold them, and where each stands in
    // it.
    std::u32string table_letters(std::u32string_view run, std::vector<std::size_t>* at = nullptr) const;

    std::set<std::u32string, std::less<>> known_parts_, ending_parts_, joined_endings_;
    std::set<std::u32string, std::less<>> endings_typed_apart_;  // ending_parts_ and those read apart
    std::set<std::u32string, std::less<>> titles_;
    std::vector<std::u32string> article_parts_, begun_as_the_article_;
    std::vector<std::u32string> beginnings_;  // the given-name beginnings, and none
    std::size_t longest_part_ = 0, longest_ending_ = 0;
};

}  // namespace tavirel
