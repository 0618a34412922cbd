#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavirel {

// Persian alphabetical order by a fixed rank table of the 33 letters.
//
// This is the program's one implementation. It sits with the models, the
// lowest layer, because the repositories sort what they read with it and
// may not reach up into utils; utils/persian_sorter re-exports it for the
// layers above.
class PersianSorter {
public:
    PersianSorter() = delete;

    // Letter (one code point) to rank 1..33. Plain alef ranks before alef
    // with madda; only the Persian kaf and yeh are listed.
    static const std::map<char32_t, int> PERSIAN_ALPHABET;
    // The rank of every character the table lacks (space, ZWNJ, digits,
    // Latin letters, Arabic kaf and yeh, hamza forms, ...).
    static constexpr int other_rank = 100;

    // One rank per code point of the text, unchanged (nothing is trimmed or
    // folded). Absent and empty text give an empty key.
    static std::vector<int> sort_key(std::string_view text);
    static std::vector<int> sort_key(const std::string& text) { return sort_key(std::string_view(text)); }
    static std::vector<int> sort_key(const char* text) {
        return sort_key(std::string_view(text ? text : ""));
    }
    static std::vector<int> sort_key(const std::optional<std::string>& text);

    // A new list ordered by the key of each item's field. Keys compare rank
    // by rank and a key that begins another comes first, so an empty field
    // leads. Stable in both directions: equal keys keep their input order,
    // also when reverse orders the keys from high to low.
    template <typename T, typename Field>
    static std::vector<T> sort(const std::vector<T>& items, Field T::*key_field, bool reverse = false) {
        std::vector<std::pair<std::vector<int>, std::size_t>> keyed;
        keyed.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) keyed.emplace_back(sort_key(items[i].*key_field), i);
        std::stable_sort(keyed.begin(), keyed.end(), [reverse](const auto& a, const auto& b) {
            return reverse ? b.first < a.first : a.first < b.first;
        });
        std::vector<T> out;
        out.reserve(items.size());
        for (const auto& k : keyed) out.push_back(items[k.second]);
        return out;
    }
};

}  // namespace tavirel
