/*
 * Turns grade numbers, alone or in a comma-separated list, into their Persian names. The list is
 * split as UTF-32 text, each number goes through grade_number_to_name(), and the results are
 * joined with the Persian comma.
 */
#include "utils/grade_utils.h"

#include <QChar>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "utils/unicode_text.h"

namespace tavirel {

namespace {

// Grade 1 stands at index 0, hence the minus one at the lookup.
const char* const kGradeNames[] = {"اول",  "دوم",  "سوم", "چهارم", "پنجم",   "ششم",
                                   "هفتم", "هشتم", "نهم", "دهم",   "یازدهم", "دوازدهم"};

}  // namespace

std::string grade_number_to_name(long long grade_number) {
    // Numbers outside 1 to 12 come back as digits: 13 gives "13".
    if (grade_number >= 1 && grade_number <= 12) return kGradeNames[grade_number - 1];
    return std::to_string(grade_number);
}

std::string translate_applicable_grades(const std::optional<std::string>& grade_str) {
    if (!grade_str || grade_str->empty()) return "—";
    try {
        std::u32string all = text::to_u32(*grade_str);
        std::vector<std::u32string> parts;
        std::size_t start = 0;
        // The text after the last comma is a part too, so "7," yields "7" and an empty part.
        while (true) {
            std::size_t comma = all.find(U',', start);
            parts.push_back(
                all.substr(start, comma == std::u32string::npos ? std::u32string::npos : comma - start));
            if (comma == std::u32string::npos) break;
            start = comma + 1;
        }
        std::string out;
        for (const auto& raw : parts) {
            std::u32string part = text::strip(raw);
            // The emptiness test matters because all_of is true for an empty range, and a blank
            // part as in "1,,2" must not count as odd digits.
            if (!part.empty() && !text::is_all_decimal(part) &&
                std::all_of(part.begin(), part.end(), [](char32_t c) { return QChar::digitValue(c) >= 0; }))
                throw std::invalid_argument("digits that are not decimal");  // superscripts and the like
            // Parts that are not numbers are left out, so "1, x, 3" names grades 1 and 3.
            if (!text::is_all_decimal(part)) continue;
            // Eighteen digits always fit a long long. A longer number throws, and the handler
            // below returns the whole input unchanged.
            if (part.size() > 18) throw std::out_of_range("grade number too long");
            if (!out.empty()) out += "، ";
            out += grade_number_to_name(text::decimal_number(part));
        }
        return out;
    } catch (const std::exception&) {
        return *grade_str;
    }
}

std::string translate_applicable_grades(const char* grade_str) {
    // Null becomes the absent value and so the dash, since a std::string must not be built from a
    // null pointer.
    return translate_applicable_grades(grade_str ? std::optional<std::string>(grade_str) : std::nullopt);
}

}  // namespace tavirel
