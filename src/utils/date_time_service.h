#pragma once

#include <QDateTime>
#include <memory>
#include <optional>
#include <string>

#include "utils/advanced_file_cache_manager.h"
#include "utils/jalali_date.h"

namespace tavirel {

// The program's one current date and time. The first construction in a run
// learns how far the computer's clock is from the network's time (a value
// an earlier run stored at most two hours before, when the caller allows it;
// else one SNTP query to the configured server; else none), and every query
// answers with the program's clock plus that offset, so the date follows
// midnight and never lags by the age of the stored value. Dates and
// weekdays are those of the computer's zone.
class AccurateDateTimeService {
public:
    // The one shared instance; only the first call's `can_use_cached` counts.
    // If the file cache cannot be set up, that first call throws and the
    // instance stays without a time: its queries then give no value or
    // "نامشخص".
    static AccurateDateTimeService& instance(bool can_use_cached = false);

    std::optional<QDateTime> get_gregorian_datetime() const;
    std::optional<JalaliDate> get_persian_date() const;
    std::optional<int> get_persian_year() const;
    // "YYYY/MM/DD" in Latin digits, or "نامشخص".
    std::string get_persian_date_str() const;
    // 1 (Saturday) ... 7 (Friday).
    std::optional<int> get_weekday_number() const;
    std::string get_weekday_name_fa() const;

    static constexpr const char* _CACHE_KEY = "ntp_datetime";
    static constexpr int _DEFAULT_TTL_SECONDS = 7200;
    // When true the service prints its progress lines.
    static inline bool _show_log = false;

    struct NetworkTime {
        double instant = 0;  // the server's transmit time, POSIX seconds
        double offset = 0;   // network time minus the computer's clock
        bool from_network = false;
    };
    // One SNTP (version 3, client mode) query with a 5 s limit; the
    // computer's clock with no offset when it fails. Port and host default to
    // the settings "ntp_host" and "ntp_port".
    static NetworkTime _fetch_ntp_time(const std::string& server = {}, int port = 0);

    // Forgets the shared instance, so that the next call of instance() is a
    // first construction again (tests).
    static void reset_for_tests();

    AccurateDateTimeService(const AccurateDateTimeService&) = delete;
    AccurateDateTimeService& operator=(const AccurateDateTimeService&) = delete;

private:
    AccurateDateTimeService() = default;
    void _init_cache(bool can_use_cached);

    std::optional<double> offset_;  // seconds to add to the program's clock
    std::unique_ptr<AdvancedFileCacheManager> cache;
};

// The weekday names of this service: Sunday without a zero-width non-joiner.
inline constexpr const char* DATE_SERVICE_WEEKDAYS[] = {
    "شنبه", "یکشنبه", "دوشنبه", "سه\u200cشنبه", "چهارشنبه", "پنج\u200cشنبه", "جمعه",
};

}  // namespace tavirel
