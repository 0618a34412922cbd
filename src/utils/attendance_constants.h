#pragma once

#include <array>
#include <map>
#include <string>

#include "utils/jalali_date.h"

namespace tavirel {

// The months of the school year in school order (مهر first). A month's
// school-month number is its position here counted from 1; attendance
// records keep that number as text. It is not the calendar's month number.
inline constexpr std::array<const char*, 12> MONTHS_ORDER = {
    jalali_month_names[6],  jalali_month_names[7],  jalali_month_names[8], jalali_month_names[9],
    jalali_month_names[10], jalali_month_names[11], jalali_month_names[0], jalali_month_names[1],
    jalali_month_names[2],  jalali_month_names[3],  jalali_month_names[4], jalali_month_names[5],
};

// "1" ... "12" (no leading zeros) to the month's name.
const std::map<std::string, std::string>& MONTH_NUMBER_TO_NAME();

}  // namespace tavirel
