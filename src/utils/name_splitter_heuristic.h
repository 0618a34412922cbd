#pragma once

#include <optional>
#include <set>
#include <string>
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

    std::vector<std::pair<std::u32string, std::u32string>> arabic_to_persian;
    std::set<std::u32string> common_first_tokens;
    std::set<std::u32string> common_first_compounds;
    std::set<std::u32string> last_name_suffixes;
    std::set<std::u32string> common_last_names;
    std::vector<std::u32string> given_prefixes;
    int max_given_tokens = 4;

private:
    std::u32string normalize_u32(std::u32string_view text) const;
    std::vector<std::u32string> split_compound(std::u32string_view token) const;
    double score(const std::vector<std::u32string>& tokens) const;
    bool has_given_prefix(std::u32string_view token) const;
};

}  // namespace tavirel
