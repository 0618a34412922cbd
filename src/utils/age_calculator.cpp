/*
 * Reduces Jalali date texts to eight digits, validates them as a date and counts whole years from
 * a birth date to the stored today. The overloads for an optional and a C string end in the
 * std::string one and turn a missing text into no value.
 */
#include "utils/age_calculator.h"

#include "utils/unicode_text.h"

namespace tavirel {

AgeCalculator::AgeCalculator(const std::string& today_str) : today(_normalize_date(today_str)) {}

std::optional<JalaliDate> AgeCalculator::_normalize_date(const std::string& date_str) {
    std::u32string digits;
    for (char32_t c : text::to_u32(date_str))
        if (text::is_decimal(c)) digits.push_back(c);
    // Exactly eight digits are needed: "1403/09/25" passes, while "1403/9/25" has seven and is
    // refused, since the fixed positions below would misread it.
    if (digits.size() != 8) return std::nullopt;
    std::u32string_view d(digits);
    int year = static_cast<int>(text::decimal_number(d.substr(0, 4)));
    int month = static_cast<int>(text::decimal_number(d.substr(4, 2)));
    int day = static_cast<int>(text::decimal_number(d.substr(6, 2)));
    return JalaliDate::make(year, month, day);
}

std::optional<int> AgeCalculator::calculate(const std::string& birth_date_str) const {
    auto birth = _normalize_date(birth_date_str);
    if (!birth || !today) return std::nullopt;
    int age = today->year - birth->year;
    // Pairs compare by month, then by day. With today 1403/09/25, a birth date of 1390/10/01 gives
    // 13 and then 12, as this year's birthday is still ahead.
    if (std::pair(today->month, today->day) < std::pair(birth->month, birth->day)) --age;
    return age;
}

std::optional<int> AgeCalculator::calculate(const std::optional<std::string>& birth_date_str) const {
    return birth_date_str ? calculate(*birth_date_str) : std::nullopt;
}

std::optional<int> AgeCalculator::calculate(const char* birth_date_str) const {
    return birth_date_str ? calculate(std::string(birth_date_str)) : std::nullopt;
}

}  // namespace tavirel
