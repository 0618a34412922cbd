#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "repositories/cache_manger/cache_manager_interface.h"

namespace tavirel {

// The reply cache in table CacheManager. Holds nothing in memory: every
// call opens its own connection to the file that is current then.
class CacheManagerRepository : public CacheManagerInterface {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The clock is the program's unless a test gives one.
    explicit CacheManagerRepository(Clock clock = {});

    // Stores `data` as one-line JSON with the current UTC time; a later save
    // of the key replaces the row and restarts its age.
    void save(const std::string& key, const json::Json& data) override;
    // The stored value while it is at most `max_age_minutes` old (a time in
    // the future counts as young); absent for a missing, expired or
    // undated entry and for a stored null. A value that is not JSON throws
    // the parse error.
    std::optional<json::Json> load(const std::string& key, int max_age_minutes) override;
    void clear(const std::string& key) override;
    void clear_all() override;

    // "2024-03-09T07:05:03.040500", without the fraction on a whole second.
    static std::string format_time(std::chrono::system_clock::time_point t);
    // Reads an ISO-8601 date and time (a zone or offset is applied; without
    // one the time is UTC); absent when the text is not one.
    static std::optional<std::chrono::system_clock::time_point> parse_time(const std::string& text);

private:
    std::chrono::system_clock::time_point now() const;

    Clock clock_;
};

}  // namespace tavirel
