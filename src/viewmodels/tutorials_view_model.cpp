#include "viewmodels/tutorials_view_model.h"

#include <stdexcept>

#include "repositories/cache_manger/cache_manager_interface.h"
#include "services/api/tutorials_api.h"
#include "viewmodels/support/reply_fields.h"

namespace tavirel {

using json::Json;

namespace {

const QString kNotADict = QStringLiteral("دریافت آموزش\u200cها ناموفق بود.");
const QString kBadData = QStringLiteral("داده\u200cهای آموزش\u200cها معتبر نیست.");

std::vector<Tutorial> to_tutorials(const Json& list) {
    std::vector<Tutorial> out;
    out.reserve(list.size());
    for (const Json& item : list) out.push_back(Tutorial::from_api_data(item));
    return out;
}

}  // namespace

TutorialsViewModel::TutorialsViewModel(std::shared_ptr<CacheManagerInterface> cache_)
    : cache(std::move(cache_)) {
    qRegisterMetaType<std::vector<Tutorial>>();
}

void TutorialsViewModel::get_tutorials() {
    auto cached = cache->load(cache_key, cache_expiry_minutes);
    if (cached && cached->is_array() && !cached->empty()) {
        try {
            emit on_list_loaded(to_tutorials(*cached));
            return;
        } catch (const std::invalid_argument&) {
            cache->clear(cache_key);
        }
    }
    _start_worker(load_tutorials_api, [this](const Json& r) { _handle_result(r); });
}

void TutorialsViewModel::_handle_result(const Json& result) {
    if (const auto failure = reply_fields::failure_of(result, kNotADict)) {
        emit on_error(*failure);
        return;
    }
    const Json data = result.contains("data") ? result["data"] : Json::array();
    if (!data.is_array()) {
        emit on_error(kBadData);
        return;
    }
    cache->save(cache_key, data);
    try {
        emit on_list_loaded(to_tutorials(data));
    } catch (const std::invalid_argument&) {
        // Stored as received, but a list that cannot be shown is not kept.
        cache->clear(cache_key);
        emit on_error(kBadData);
    }
}

}  // namespace tavirel
