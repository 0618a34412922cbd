#pragma once

#include <QDate>
#include <array>
#include <compare>
#include <optional>
#include <string>

namespace tavirel {

// Persian month names by calendar month: فروردین is month 1.
inline constexpr std::array<const char*, 12> jalali_month_names = {
    "فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور", "مهر", "آبان", "آذر", "دی", "بهمن", "اسفند"};

// Persian weekday names, Saturday first, with their zero-width non-joiners.
namespace weekday_names {
inline constexpr const char* saturday = "شنبه";
inline constexpr const char* sunday = "یک\u200cشنبه";
inline constexpr const char* monday = "دوشنبه";
inline constexpr const char* tuesday = "سه\u200cشنبه";
inline constexpr const char* wednesday = "چهارشنبه";
inline constexpr const char* thursday = "پنج\u200cشنبه";
inline constexpr const char* friday = "جمعه";
// By weekday index: Saturday = 0 ... Friday = 6.
inline constexpr std::array<const char*, 7> by_index = {saturday,  sunday,   monday, tuesday,
                                                        wednesday, thursday, friday};
}  // namespace weekday_names

// A date of the Jalali (Solar Hijri) calendar: month 1 is فروردین. The one
// place that converts between it and the Gregorian calendar.
struct JalaliDate {
    int year = 0;
    int month = 0;
    int day = 0;

    // The leap years of the official Iranian calendar over its published
    // range 1206-1498, extended by the same rule before and after it.
    static bool is_leap_year(int year);
    // 31, 30, or for Esfand 29 or 30; 0 for a month outside 1-12.
    static int days_in_month(int year, int month);
    static bool is_valid(int year, int month, int day);
    // The date when the three numbers form one.
    static std::optional<JalaliDate> make(int year, int month, int day);
    static std::optional<JalaliDate> from_gregorian(const QDate& date);
    QDate to_gregorian() const;

    // The month's Persian name; "" for a month outside 1-12.
    static const char* month_name(int month);
    // Saturday = 0 ... Friday = 6; -1 for a date that is none.
    int weekday() const;
    // The weekday's Persian name; "" for a date that is none.
    const char* weekday_name() const;

    // strftime-style: %Y %y %m %d %j, %A and %a (English weekday names, as
    // "Saturday"), %%; anything else is kept as written.
    std::string strftime(const std::string& pattern) const;
    // "YYYY-MM-DD".
    std::string isoformat() const;

    auto operator<=>(const JalaliDate&) const = default;
};

}  // namespace tavirel
