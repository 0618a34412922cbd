/*
 * Converts dates between the Jalali and Gregorian calendars by counting days, and prints them.
 * Both directions go through the Julian day number: kEpoch plus the days before the year, before
 * the month and within the month. days_before_year and is_leap_year must follow the same 33-year
 * rule, or the first days of some years would shift. Weekdays are taken from the Gregorian date,
 * so a date that is not valid has none.
 */
#include "utils/jalali_date.h"

#include <cstdio>

namespace tavirel {

namespace {

// Days from the start of year 1 to the start of year y (y >= 1): the leap
// years before it are counted by the same rule as is_leap_year.
qint64 days_before_year(qint64 y) { return 365 * (y - 1) + (8 * (y - 1) + 29) / 33; }

// Months 1-6 have 31 days, 186 together, and months 7-11 have 30. Month 12 therefore starts after
// 186 + 5 * 30 = 336 days.
int days_before_month(int month) { return month <= 7 ? (month - 1) * 31 : 186 + (month - 7) * 30; }

// Julian day of 1 Farvardin of year 1, set so that 1 Farvardin 1403 falls on
// 20 March 2024.
const qint64 kEpoch = QDate(2024, 3, 20).toJulianDay() - days_before_year(1403);

const char* const kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};
const char* const kWeekdaysShort[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

// 8 leap years in 33: for 1403, 8 * 1403 + 29 = 11253 leaves remainder 0, a leap year; 1404 leaves
// 8 and is none.
bool JalaliDate::is_leap_year(int year) { return year >= 1 && (8 * year + 29) % 33 < 8; }

int JalaliDate::days_in_month(int year, int month) {
    if (month < 1 || month > 12) return 0;
    if (month <= 6) return 31;
    if (month <= 11) return 30;
    return is_leap_year(year) ? 30 : 29;
}

// A month outside 1-12 has 0 days, so no day passes. The upper year keeps %Y at four digits.
bool JalaliDate::is_valid(int year, int month, int day) {
    return year >= 1 && year <= 9999 && day >= 1 && day <= days_in_month(year, month);
}

std::optional<JalaliDate> JalaliDate::make(int year, int month, int day) {
    if (!is_valid(year, month, day)) return std::nullopt;
    return JalaliDate{year, month, day};
}

std::optional<JalaliDate> JalaliDate::from_gregorian(const QDate& date) {
    if (!date.isValid()) return std::nullopt;
    const qint64 days = date.toJulianDay() - kEpoch;  // from 1 Farvardin 1
    if (days < 0) return std::nullopt;
    // An estimate from the mean year, then the exact year around it.
    qint64 y = days * 33 / 12053 + 1;
    while (y > 1 && days_before_year(y) > days) --y;
    while (days_before_year(y + 1) <= days) ++y;
    if (y > 9999) return std::nullopt;
    int in_year = static_cast<int>(days - days_before_year(y));
    // 20 March 2025 is day 365 of 1403, counted from 0: (365 - 186) / 30 + 7 = 12, and 365 - 336 +
    // 1 gives 30 Esfand.
    int month = in_year < 186 ? in_year / 31 + 1 : (in_year - 186) / 30 + 7;
    if (month > 12) month = 12;
    const int day = in_year - days_before_month(month) + 1;
    return JalaliDate{static_cast<int>(y), month, day};
}

QDate JalaliDate::to_gregorian() const {
    if (!is_valid(year, month, day)) return QDate();
    // Day 1 adds nothing, hence the - 1.
    return QDate::fromJulianDay(kEpoch + days_before_year(year) + days_before_month(month) + day - 1);
}

const char* JalaliDate::month_name(int month) {
    return month >= 1 && month <= 12 ? jalali_month_names[static_cast<std::size_t>(month - 1)] : "";
}

int JalaliDate::weekday() const {
    const QDate g = to_gregorian();
    // Qt counts Monday = 1 ... Sunday = 7.
    return g.isValid() ? (g.dayOfWeek() + 1) % 7 : -1;
}

const char* JalaliDate::weekday_name() const {
    const int w = weekday();
    return w < 0 ? "" : weekday_names::by_index[static_cast<std::size_t>(w)];
}

std::string JalaliDate::strftime(const std::string& pattern) const {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // A "%" at the very end has no letter after it and is copied.
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        char d = pattern[++i];
        switch (d) {
            case 'Y': {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%04d", year);
                out += buf;
                break;
            }
            case 'y':
                out += two(year % 100);
                break;
            case 'm':
                out += two(month);
                break;
            case 'd':
                out += two(day);
                break;
            // Counted from 1: the first day of month 7 is 187.
            case 'j': {
                int doy = (month <= 6 ? (month - 1) * 31 : 186 + (month - 7) * 30) + day;
                char buf[16];
                std::snprintf(buf, sizeof buf, "%03d", doy);
                out += buf;
                break;
            }
            case 'A':
            case 'a': {
                QDate g = to_gregorian();
                // These tables start on Monday, unlike weekday(). An invalid date adds nothing
                // here, while the numeric fields are printed as they are.
                if (g.isValid()) out += (d == 'A' ? kWeekdays : kWeekdaysShort)[g.dayOfWeek() - 1];
                break;
            }
            case '%':
                out += '%';
                break;
            default:
                out += '%';
                out += d;
        }
    }
    return out;
}

std::string JalaliDate::isoformat() const { return strftime("%Y-%m-%d"); }

}  // namespace tavirel
