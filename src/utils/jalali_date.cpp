#include "utils/jalali_date.h"

#include <QCalendar>
#include <cstdio>

namespace tavirel {

namespace {

const QCalendar& jalali() {
    static const QCalendar cal(QCalendar::System::Jalali);
    return cal;
}

const char* const kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};
const char* const kWeekdaysShort[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

bool JalaliDate::is_valid(int year, int month, int day) {
    return year >= 1 && year <= 9999 && jalali().isDateValid(year, month, day);
}

std::optional<JalaliDate> JalaliDate::make(int year, int month, int day) {
    if (!is_valid(year, month, day)) return std::nullopt;
    return JalaliDate{year, month, day};
}

std::optional<JalaliDate> JalaliDate::from_gregorian(const QDate& date) {
    if (!date.isValid()) return std::nullopt;
    QCalendar::YearMonthDay p = jalali().partsFromDate(date);
    if (!p.isValid()) return std::nullopt;
    return JalaliDate{p.year, p.month, p.day};
}

QDate JalaliDate::to_gregorian() const { return jalali().dateFromParts(year, month, day); }

std::string JalaliDate::strftime(const std::string& pattern) const {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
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
