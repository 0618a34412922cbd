#pragma once

#include <QThread>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <string>

#include "models/support/json_writer.h"
#include "utils/advanced_file_cache_manager.h"

namespace tavirel {

class AccurateDateTimeService;

// Picks the day's quote and picture of one motivation panel, once, on a
// thread of its own: the same pick all day (kept in the file cache), a new
// one when the date of the date-time service changes, drawn from the quote
// and picture lists of the web site, which are downloaded again when the
// computer's month changes. Failures are printed, never raised; the last
// stored pick stands in when there is no new one.
class QuoteFetcherThread : public QThread {
    Q_OBJECT
public:
    QuoteFetcherThread(std::string quote_url, std::string image_url, std::string type,
                       const std::optional<std::string>& position = std::nullopt,
                       AccurateDateTimeService* datetime_service = nullptr);
    // Asks a running fetch to end and waits for it.
    ~QuoteFetcherThread() override;

    // Ends every fetch still running (the program is quitting).
    static void stop_all();

    const std::string quote_url;
    const std::string image_url;
    const std::string type;
    const std::string position;
    AccurateDateTimeService* const dt_service;
    AdvancedFileCacheManager cache;
    const std::string cache_key;
    const std::string quote_cache_key;
    const std::string image_cache_key = "motivation_images";

    static constexpr long long DAILY_TTL_SECONDS = 259200;  // 3 days
    static constexpr long long LIST_TTL_SECONDS = 2592000;  // 30 days

    // Today's Jalali date of the date-time service as "1404-01-07".
    std::optional<std::string> _get_today_date();
    // Emits the stored pick whatever its date, when there is one.
    void _use_last_cached_value();
    // The list stored this month, else the downloaded one; empty on failure.
    json::Json _get_or_fetch_list(const std::string& url, const std::string& cache_key,
                                  const std::string& list_key);

signals:
    // The chosen quote's members with the chosen picture's over them.
    void quote_fetched(const QVariantMap& data);

protected:
    void run() override;

private:
    void emit_pick(const json::Json& entry);
};

}  // namespace tavirel
