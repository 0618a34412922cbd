#pragma once

#include <array>
#include <map>
#include <string>

namespace tavirel {

// The months of the school year in school order (مهر first). A month's
// school-month number is its position here counted from 1; attendance
// records keep that number as text. It is not the calendar's month number.
inline constexpr std::array<const char*, 12> MONTHS_ORDER = {
    "مهر", "آبان", "آذر", "دی", "بهمن", "اسفند", "فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
};

// "1" ... "12" (no leading zeros) to the month's name.
const std::map<std::string, std::string>& MONTH_NUMBER_TO_NAME();

}  // namespace tavirel
