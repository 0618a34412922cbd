/*
 * Turns weekday numbers and names into Persian weekday names, and Gregorian date-time text into
 * Jalali text in Tehran time. Weekday lookups share the table weekday_names::by_index, reached
 * from a 0-based index or a 1-based id, and answer bad input with INVALID_TEXT or -1. The
 * convert_to_jalali overloads lead to one body, where parse_gregorian throws on text it can't read
 * and the caller gets the reason as an ordinary returned string.
 */
#include "utils/persian_date_utils.h"

#include <QDateTime>
#include <QTimeZone>
#include <cstdio>
#include <regex>
#include <stdexcept>

#include "utils/unicode_text.h"

namespace tavirel {

namespace {

std::u32string without_zwnj(std::u32string s) {
    std::erase(s, text::ZWNJ);
    return s;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The moment a Gregorian date-time text names.
QDateTime parse_gregorian(const std::string& s) {
    if (s.find('T') != std::string::npos) {
        std::string iso;
        // A trailing Z becomes "+00:00" so that the pattern needs only one way to read an offset;
        // a failure therefore quotes the rewritten text.
        for (char c : s) {
            if (c == 'Z')
                iso += "+00:00";
            else
                iso += c;
        }
        static const std::regex re(
            R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?(?:([+-])(\d{2}):?(\d{2})(?::?(\d{2}))?)?$)");
        std::smatch m;
        if (!std::regex_match(iso, m, re))
            throw std::runtime_error("Invalid isoformat string: " + quoted(iso));
        QDate date(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]));
        int ms = 0;
        if (m[7].matched) {
            std::string frac = m[7].str();
            // Pads or cuts the fraction to milliseconds: ".5" becomes "500", and ".1239" becomes
            // "123" without rounding.
            frac.resize(3, '0');
            ms = std::stoi(frac);
        }
        QTime time(std::stoi(m[4]), std::stoi(m[5]), m[6].matched ? std::stoi(m[6]) : 0, ms);
        if (!date.isValid() || !time.isValid()) throw std::runtime_error("day is out of range for month");
        if (!m[8].matched) return QDateTime(date, time);  // the computer's local time
        // The sign is applied to the finished sum, so "-03:30" gives 12600 and then -12600
        // seconds, minutes included.
        int offset = std::stoi(m[9]) * 3600 + std::stoi(m[10]) * 60 + (m[11].matched ? std::stoi(m[11]) : 0);
        if (offset >= 24 * 3600) throw std::runtime_error("offset must be less than 24 hours");
        return QDateTime(date, time, QTimeZone(m[8] == "-" ? -offset : offset));
    }
    static const std::regex re(R"(^(\d{4})-(\d{1,2})-(\d{1,2}) (\d{1,2}):(\d{1,2}):(\d{1,2})$)");
    std::smatch m;
    if (!std::regex_match(s, m, re))
        throw std::runtime_error("time data " + quoted(s) + " does not match format '%Y-%m-%d %H:%M:%S'");
    QDate date(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]));
    QTime time(std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6]));
    // The pattern checks only the shape: "2023-02-30 10:00:00" matches it and is refused here.
    if (!date.isValid() || !time.isValid())
        throw std::runtime_error("time data " + quoted(s) + " does not match format '%Y-%m-%d %H:%M:%S'");
    return QDateTime(date, time, QTimeZone::utc());
}

}  // namespace

const std::map<std::string, std::string>& WEEKDAYS_FA() {
    static const std::map<std::string, std::string> m = {
        {"Saturday", weekday_names::saturday},   {"Sunday", weekday_names::sunday},
        {"Monday", weekday_names::monday},       {"Tuesday", weekday_names::tuesday},
        {"Wednesday", weekday_names::wednesday}, {"Thursday", weekday_names::thursday},
        {"Friday", weekday_names::friday},
    };
    return m;
}

std::string get_day_name_by_index(int index) {
    if (index < 0 || index > 6) return INVALID_TEXT;
    return weekday_names::by_index[static_cast<std::size_t>(index)];
}

// Taking double keeps a fractional argument from being silently cut to an int; even 3.0 gets
// INVALID_TEXT.
std::string get_day_name_by_index(double) { return INVALID_TEXT; }

std::string get_day_name_by_id(double) { return INVALID_TEXT; }

std::string get_day_name_by_id(int day) {
    if (day < 1 || day > 7) return INVALID_TEXT;
    return weekday_names::by_index[static_cast<std::size_t>(day - 1)];
}

std::string get_day_name_by_id(const std::string& day) {
    std::u32string t = text::strip(text::to_u32(day));
    if (text::is_all_decimal(t)) {
        // Nine digits at most keep the value within a 32-bit int. Leading zeros count too, so
        // "007" is read as 7 but ten digits ending in 1 are refused.
        if (t.size() > 9) return INVALID_TEXT;
        return get_day_name_by_id(static_cast<int>(text::decimal_number(t)));
    }
    std::string trimmed = text::to_utf8(t);
    for (const char* name : weekday_names::by_index)
        if (trimmed == name) return name;
    return INVALID_TEXT;
}

std::string get_day_name_by_id(const char* day) {
    // The explicit std::string picks the text overload; passing the pointer on would call this
    // function again.
    return day ? get_day_name_by_id(std::string(day)) : INVALID_TEXT;
}

std::string get_day_name_by_id(const std::optional<std::string>& day) {
    return day ? get_day_name_by_id(*day) : INVALID_TEXT;
}

int get_day_index(const std::string& name) {
    // Non-joiners are dropped here and from each table name below, so both spellings compare
    // equal; get_day_name_by_id compares them as typed.
    std::u32string t = without_zwnj(text::strip(text::to_u32(name)));
    for (std::size_t i = 0; i < weekday_names::by_index.size(); ++i)
        if (t == without_zwnj(text::to_u32(weekday_names::by_index[i]))) return static_cast<int>(i);
    return -1;
}

std::string get_persian_date_string(const JalaliDate& jdate) {
    return std::string(jdate.weekday_name()) + " - " + jdate.strftime("%Y/%m/%d");
}

std::string convert_to_jalali(const std::string& date_str) {
    try {
        QTimeZone tehran("Asia/Tehran");
        if (!tehran.isValid()) throw std::runtime_error("unknown time zone 'Asia/Tehran'");
        QDateTime moment = parse_gregorian(date_str);
        if (!moment.isValid()) throw std::runtime_error("invalid date and time");
        // The zone changes before the date is read, since the day may move: "2024-01-01 21:00:00"
        // is 00:30 on 2 January in Tehran, giving "1402/10/12 00:30".
        QDateTime local = moment.toTimeZone(tehran);
        auto j = JalaliDate::from_gregorian(local.date());
        if (!j) throw std::runtime_error("date out of range");
        char hm[16];
        std::snprintf(hm, sizeof hm, " %02d:%02d", local.time().hour(), local.time().minute());
        return j->strftime("%Y/%m/%d") + hm;
    } catch (const std::exception& e) {
        return std::string("خطا در تبدیل: ") + e.what();
    }
}

std::string convert_to_jalali(const std::optional<std::string>& date_str) {
    if (!date_str) return "خطا در تبدیل: strptime() argument 1 must be str, not None";
    return convert_to_jalali(*date_str);
}

std::string convert_to_jalali(const char* date_str) {
    // Null becomes nullopt, so both report the same failure text.
    return convert_to_jalali(date_str ? std::optional<std::string>(date_str) : std::nullopt);
}

}  // namespace tavirel
