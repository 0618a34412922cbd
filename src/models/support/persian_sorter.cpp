#include "models/support/persian_sorter.h"

#include <QList>
#include <QString>

namespace tavirel {

const std::map<char32_t, int> PersianSorter::PERSIAN_ALPHABET = {
    {U'\u0627', 1},  {U'\u0622', 2},  {U'\u0628', 3},  {U'\u067E', 4},  {U'\u062A', 5},  {U'\u062B', 6},
    {U'\u062C', 7},  {U'\u0686', 8},  {U'\u062D', 9},  {U'\u062E', 10}, {U'\u062F', 11}, {U'\u0630', 12},
    {U'\u0631', 13}, {U'\u0632', 14}, {U'\u0698', 15}, {U'\u0633', 16}, {U'\u0634', 17}, {U'\u0635', 18},
    {U'\u0636', 19}, {U'\u0637', 20}, {U'\u0638', 21}, {U'\u0639', 22}, {U'\u063A', 23}, {U'\u0641', 24},
    {U'\u0642', 25}, {U'\u06A9', 26}, {U'\u06AF', 27}, {U'\u0644', 28}, {U'\u0645', 29}, {U'\u0646', 30},
    {U'\u0648', 31}, {U'\u0647', 32}, {U'\u06CC', 33},
};

std::vector<int> PersianSorter::sort_key(std::string_view text) {
    std::vector<int> key;
    if (text.empty()) return key;
    const auto code_points = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
    key.reserve(static_cast<std::size_t>(code_points.size()));
    for (char32_t c : code_points) {
        auto it = PERSIAN_ALPHABET.find(c);
        key.push_back(it == PERSIAN_ALPHABET.end() ? other_rank : it->second);
    }
    return key;
}

std::vector<int> PersianSorter::sort_key(const std::optional<std::string>& text) {
    return text ? sort_key(std::string_view(*text)) : std::vector<int>{};
}

}  // namespace tavirel
