#pragma once

#include <QDate>
#include <compare>
#include <optional>
#include <string>

namespace tavirel {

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

    // strftime-style: %Y %y %m %d %j, %A and %a (English weekday names, as
    // "Saturday"), %%; anything else is kept as written.
    std::string strftime(const std::string& pattern) const;
    // "YYYY-MM-DD".
    std::string isoformat() const;

    auto operator<=>(const JalaliDate&) const = default;
};

}  // namespace tavirel
