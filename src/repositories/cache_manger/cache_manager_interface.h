#pragma once

#include <optional>
#include <string>

#include "models/support/json_writer.h"

namespace tavirel {

// Web replies and a few typed texts kept per key in the current school file
// and served while young enough.
class CacheManagerInterface {
public:
    virtual ~CacheManagerInterface() = default;
    // ذخیره مقدار در کش با کلید مشخص
    virtual void save(const std::string& key, const json::Json& data) = 0;
    // دریافت مقدار از کش در صورتی که معتبر باشد
    virtual std::optional<json::Json> load(const std::string& key, int max_age_minutes) = 0;
    // حذف کش با کلید مشخص
    virtual void clear(const std::string& key) = 0;
    // حذف کل کشها
    virtual void clear_all() = 0;
};

}  // namespace tavirel
