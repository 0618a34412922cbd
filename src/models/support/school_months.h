#pragma once

// The months of the school year, from Mehr (1) to Shahrivar (12). Scores
// store the name, attendance rows the number as text.
namespace tavirel::names {

inline constexpr const char* school_month_names[] = {
    "مهر", "آبان", "آذر", "دی", "بهمن", "اسفند", "فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور"};
inline constexpr int school_month_count = 12;

}  // namespace tavirel::names
