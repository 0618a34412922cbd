/*
 * Keeps JSON values in a table with the time of their saving and decides at reading whether they
 * are still young enough. save() writes the text and a UTC stamp from format_time; load() reads
 * both back, turns the stamp into a time with parse_time and compares its age with the caller's
 * limit. The two time functions must therefore agree on the format. Expired rows are not removed
 * by load(); they stay until a save of the same key or a clear.
 */
#include "repositories/cache_manger/cache_manager_repository.h"

#include <cstdio>

#include "config/clock.h"
#include "database/db.h"

namespace tavirel {

namespace {

using namespace std::chrono;

// Reads exactly `n` decimal digits at `pos`.
std::optional<int> digits(const std::string& s, std::size_t& pos, std::size_t n) {
    // Fails before any character past the end is read; the callers ask for two or four digits, so
    // the value cannot overflow an int.
    if (pos + n > s.size()) return std::nullopt;
    int v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    // The position moves only after all n digits were read, so a failed call leaves it where it
    // was.
    pos += n;
    return v;
}

bool take(const std::string& s, std::size_t& pos, char c) {
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

CacheManagerRepository::CacheManagerRepository(Clock clock) : clock_(std::move(clock)) {}

// A default-made std::function is empty and calling it would throw, hence the test before the
// program's clock is used instead.
system_clock::time_point CacheManagerRepository::now() const { return clock_ ? clock_() : clock::now(); }

std::string CacheManagerRepository::format_time(system_clock::time_point t) {
    auto us = time_point_cast<microseconds>(t);
    // floor rounds towards the past, so the rest of the day stays between 0 and 24 hours even for
    // times before 1970.
    auto day = floor<days>(us);
    year_month_day ymd(day);
    hh_mm_ss<microseconds> hms(us - day);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    std::string out = buf;
    // The six-digit padding carries the value: 40500 microseconds must be written ".040500",
    // because ".40500" would be read back as 405000.
    if (auto frac = hms.subseconds().count(); frac != 0) {
        std::snprintf(buf, sizeof buf, ".%06lld", static_cast<long long>(frac));
        out += buf;
    }
    return out;
}

// Walks the text once from left to right, pos marking the next unread character. A date alone
// means midnight UTC; seconds and fraction may be left out, but whatever is present must be
// complete.
std::optional<system_clock::time_point> CacheManagerRepository::parse_time(const std::string& s) {
    std::size_t pos = 0;
    auto y = digits(s, pos, 4);
    if (!y || !take(s, pos, '-')) return std::nullopt;
    auto mo = digits(s, pos, 2);
    if (!mo || !take(s, pos, '-')) return std::nullopt;
    auto d = digits(s, pos, 2);
    if (!d) return std::nullopt;
    year_month_day ymd{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
    // Refuses dates the calendar lacks, such as month 13 or 2023-02-29.
    if (!ymd.ok()) return std::nullopt;
    microseconds in_day{0};
    if (pos < s.size()) {
        if (!take(s, pos, 'T') && !take(s, pos, ' ')) return std::nullopt;
        auto h = digits(s, pos, 2);
        if (!h || !take(s, pos, ':')) return std::nullopt;
        auto mi = digits(s, pos, 2);
        if (!mi) return std::nullopt;
        int sec = 0;
        long long frac = 0;
        if (take(s, pos, ':')) {
            auto se = digits(s, pos, 2);
            if (!se) return std::nullopt;
            sec = *se;
            if (take(s, pos, '.')) {
                std::size_t n = 0;
                while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && n < 6) {
                    frac = frac * 10 + (s[pos++] - '0');
                    ++n;
                }
                if (n == 0) return std::nullopt;
                // Scales a short fraction to microseconds: ".0405" reads as 405 after four digits,
                // and two more steps make it 40500. A seventh digit is left unread and fails the
                // end check below.
                for (; n < 6; ++n) frac *= 10;
            }
        }
        if (*h > 23 || *mi > 59 || sec > 59) return std::nullopt;
        in_day = hours(*h) + minutes(*mi) + seconds(sec) + microseconds(frac);
        // A zone designator or offset moves the time to UTC.
        if (!take(s, pos, 'Z') && pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
            int sign = s[pos++] == '+' ? 1 : -1;
            auto oh = digits(s, pos, 2);
            if (!oh) return std::nullopt;
            // The colon is optional, so "+03:30" and "+0330" mean the same.
            take(s, pos, ':');
            auto om = digits(s, pos, 2);
            if (!om || *oh > 23 || *om > 59) return std::nullopt;
            // Local time is ahead of UTC for a plus sign, so the offset is subtracted: 07:05+03:30
            // gives 03:35. The result may be negative or exceed a day; adding it to the date then
            // moves to the neighbouring day.
            in_day -= sign * (hours(*oh) + minutes(*om));
        }
        // Any unread rest makes the whole text invalid.
        if (pos != s.size()) return std::nullopt;
    }
    return system_clock::time_point(sys_days(ymd).time_since_epoch() + in_day);
}

void CacheManagerRepository::save(const std::string& key, const json::Json& data) {
    // The library's own writer refuses text that is not UTF-8; it runs
    // first so that such a value never reaches the file.
    (void)data.dump();
    auto text = json::dump(data);
    auto stamp = format_time(now());
    auto conn = db::get_connection();
    db::Transaction tx(*conn);
    conn->execute(
        "INSERT OR REPLACE INTO CacheManager (key, value, updated_at) "
        "VALUES (?, ?, ?)",
        {key, text, stamp});
    tx.commit();
    conn->close();
}

std::optional<json::Json> CacheManagerRepository::load(const std::string& key, int max_age_minutes) {
    auto conn = db::get_connection();
    auto row = conn->query_one("SELECT value, updated_at FROM CacheManager WHERE key = ?", {key});
    conn->close();
    if (!row) return std::nullopt;
    // A null stamp becomes empty text, which does not parse, so such a row counts as absent.
    auto stored_at = parse_time(row->text_at(1).value_or(""));
    if (!stored_at) return std::nullopt;
    auto age = duration_cast<microseconds>(now() - *stored_at);
    // The comparison is strict: with a limit of 10 minutes an entry of exactly 10 minutes is still
    // served, one a microsecond older is not. It runs before the parsing, so an expired value that
    // is not JSON gives absent and no exception.
    if (age > duration_cast<microseconds>(minutes(max_age_minutes))) return std::nullopt;
    auto value = json::Json::parse(row->text_at(0).value_or(""));
    // A stored null looks like a miss, so a returned value is never null.
    if (value.is_null()) return std::nullopt;
    return value;
}

void CacheManagerRepository::clear(const std::string& key) {
    auto conn = db::get_connection();
    db::Transaction tx(*conn);
    // A key without a row deletes nothing.
    conn->execute("DELETE FROM CacheManager WHERE key = ?", {key});
    tx.commit();
    conn->close();
}

void CacheManagerRepository::clear_all() {
    auto conn = db::get_connection();
    db::Transaction tx(*conn);
    conn->execute("DELETE FROM CacheManager");
    tx.commit();
    conn->close();
}

}  // namespace tavirel
