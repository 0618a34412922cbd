#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "utils/jalali_date.h"

namespace tavirel {

inline constexpr const char* INVALID_TEXT = "نامعتبر";
inline constexpr const char* UNKNOWN_TEXT = "نامشخص";

// The English weekday name of "%A" to its Persian name.
const std::map<std::string, std::string>& WEEKDAYS_FA();

// Weekday index 0-6 (Saturday = 0) to its name, else "نامعتبر".
std::string get_day_name_by_index(int index);
// A fraction is no weekday index or id.
std::string get_day_name_by_index(double index);
// Weekday id 1-7 (Saturday = 1), given as a number or as text in any
// script's digits, or a weekday name written exactly; else "نامعتبر".
std::string get_day_name_by_id(int day);
std::string get_day_name_by_id(double day);
std::string get_day_name_by_id(const std::string& day);
std::string get_day_name_by_id(const char* day);
std::string get_day_name_by_id(const std::optional<std::string>& day);
// The weekday index of a name, with or without its zero-width non-joiners;
// -1 when it is none.
int get_day_index(const std::string& name);

// "<weekday> - YYYY/MM/DD".
std::string get_persian_date_string(const JalaliDate& jdate);

// A Gregorian date-time text (ISO 8601 with "T", or "%Y-%m-%d %H:%M:%S" in
// UTC) as Jalali "%Y/%m/%d %H:%M" in Tehran time; on failure
// "خطا در تبدیل: " and the reason.
std::string convert_to_jalali(const std::string& date_str);
std::string convert_to_jalali(const std::optional<std::string>& date_str);
std::string convert_to_jalali(const char* date_str);

}  // namespace tavirel
