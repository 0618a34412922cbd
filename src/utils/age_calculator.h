#pragma once

#include <optional>
#include <string>

#include "utils/jalali_date.h"

namespace tavirel {

// Ages in whole years against one Jalali date ("today").
class AgeCalculator {
public:
    // `today_str`: a Jalali date text whose digits are YYYYMMDD, as
    // "1403/09/25"; anything else leaves the calculator without a date.
    explicit AgeCalculator(const std::string& today_str);

    // The age for a Jalali birth date text; no value when either date is
    // missing or invalid. Negative for a birth date after today.
    std::optional<int> calculate(const std::string& birth_date_str) const;
    std::optional<int> calculate(const std::optional<std::string>& birth_date_str) const;
    std::optional<int> calculate(const char* birth_date_str) const;

    // The date whose eight digits (any script; separators dropped) the text
    // holds, when they form a valid Jalali date.
    static std::optional<JalaliDate> _normalize_date(const std::string& date_str);

    std::optional<JalaliDate> today;
};

}  // namespace tavirel
