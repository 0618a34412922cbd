#include "viewmodels/talks_view_model.h"

#include <exception>

#include "repositories/cache_manger/cache_manager_interface.h"
#include "services/api/talks_api.h"
#include "viewmodels/support/reply_fields.h"

namespace tavirel {

using json::Json;

namespace {

const QString kLoadFailed = QStringLiteral("دریافت پیام\u200cها ناموفق بود.");
const QString kSendFailed = QStringLiteral("ارسال پیام با خطا مواجه شد.");
const QString kBadData = QStringLiteral("داده\u200cهای دریافتی نامعتبر است.");

// Throws when an element is not a talk object.
std::vector<Talk> to_talks(const Json& list) {
    std::vector<Talk> out;
    out.reserve(list.size());
    for (const Json& item : list) out.push_back(Talk::from_api_data(item));
    return out;
}

int int_or(const Json& result, const char* key, int fallback) {
    auto it = result.find(key);
    return it != result.end() && it->is_number() ? it->get<int>() : fallback;
}

}  // namespace

TalksViewModel::TalksViewModel(std::shared_ptr<CacheManagerInterface> cache_) : cache(std::move(cache_)) {
    qRegisterMetaType<std::vector<Talk>>();
}

void TalksViewModel::load_first_page() {
    current_page = 1;
    auto cached = cache->load(cache_key, cache_expiry_minutes);
    if (cached && cached->is_array() && !cached->empty()) {
        try {
            emit on_list_loaded(to_talks(*cached));
            return;
        } catch (const std::invalid_argument&) {
            // A list that cannot be shown is not served again.
            cache->clear(cache_key);
        }
    }
    _start_worker(
        talk_list, [this](const Json& r) { _handle_first_page_result(r); }, current_page);
}

void TalksViewModel::load_next_page() {
    if (current_page >= last_page) return;
    _start_worker(
        talk_list, [this](const Json& r) { _handle_next_page_result(r); }, current_page + 1);
}

bool TalksViewModel::send_talk(const std::string& content) {
    return _start_worker(
        talk_send, [this](const Json& r) { _handle_send_result(r); }, content);
}

std::optional<std::vector<Talk>> TalksViewModel::usable_talks(const Json& result, const QString& not_a_dict) {
    if (!result.is_object()) {
        emit on_error(not_a_dict);
        return std::nullopt;
    }
    auto data = result.find("data");
    if (data == result.end() || !data->is_array()) {
        emit on_error(result.contains("message") ? reply_fields::text_of(result["message"]) : kBadData);
        return std::nullopt;
    }
    try {
        return to_talks(*data);
    } catch (const std::invalid_argument&) {
        emit on_error(kBadData);
        return std::nullopt;
    }
}

void TalksViewModel::_handle_first_page_result(const Json& result) {
    auto talks = usable_talks(result, kLoadFailed);
    if (!talks) return;
    current_page = int_or(result, "current_page", 1);
    last_page = int_or(result, "last_page", 1);
    cache->save(cache_key, result["data"]);
    emit on_list_loaded(*talks);
}

void TalksViewModel::_handle_next_page_result(const Json& result) {
    auto talks = usable_talks(result, kLoadFailed);
    if (!talks) return;
    current_page = int_or(result, "current_page", current_page + 1);
    last_page = int_or(result, "last_page", last_page);
    emit on_more_pages_loaded(*talks);
}

void TalksViewModel::_handle_send_result(const Json& result) {
    auto talks = usable_talks(result, kSendFailed);
    if (!talks) return;
    cache->clear(cache_key);
    emit on_send_success(*talks);
    emit on_list_loaded(*talks);
}

}  // namespace tavirel
