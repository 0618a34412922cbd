/*
 * Reports the latest app version from the cache when a usable entry is there, and otherwise from a
 * background request whose reply is checked, cached and parsed. Both ways end in
 * _emit_version_and_check_update(), which compares the version with the installed one.
 */
#include "viewmodels/about_app_view_model.h"

#include <stdexcept>

#include "config/config.h"
#include "repositories/cache_manger/cache_manager_interface.h"
#include "services/api/app_version.h"
#include "viewmodels/support/reply_fields.h"

namespace tavirel {

using json::Json;

namespace {

const QString kNotADict = QStringLiteral("دریافت نسخه برنامه ناموفق بود.");
const QString kBadData = QStringLiteral("داده\u200cهای نسخه برنامه معتبر نیست.");

}  // namespace

AboutAppVersionViewModel::AboutAppVersionViewModel(std::shared_ptr<CacheManagerInterface> cache_)
    : cache(std::move(cache_)) {
    // Registers the type with Qt at run time, which signals carrying it need for queued
    // connections.
    qRegisterMetaType<AppVersion>();
}

void AboutAppVersionViewModel::check_latest_version() {
    auto cached = cache->load(cache_key, cache_expiry_minutes);
    if (cached && cached->is_object() && !cached->empty()) {
        try {
            _emit_version_and_check_update(AppVersion::from_api_data(*cached));
            return;
        } catch (const std::invalid_argument&) {
            // An entry that can't be parsed is dropped, and control goes on to the download below
            // instead of reporting an error.
            cache->clear(cache_key);
        }
    }
    _start_worker(check_app_version, [this](const Json& r) { _handle_result(r); });
}

void AboutAppVersionViewModel::_handle_result(const Json& result) {
    if (const auto failure = reply_fields::failure_of(result, kNotADict)) {
        emit on_error(*failure);
        return;
    }
    auto data = result.find("data");
    if (data == result.end() || !data->is_object()) {
        emit on_error(kBadData);
        return;
    }
    cache->save(cache_key, *data);
    AppVersion version;
    try {
        version = AppVersion::from_api_data(*data);
    } catch (const std::invalid_argument&) {
        // The data was saved before it was parsed, so a rejected reply has to be taken out again
        // or the next check would load it.
        cache->clear(cache_key);
        emit on_error(kBadData);
        return;
    }
    _emit_version_and_check_update(version);
}

void AboutAppVersionViewModel::_emit_version_and_check_update(const AppVersion& app_version) {
    emit on_version_loaded(app_version);
    // Strictly greater: with 12 installed, a published 12 only loads, while 13 also asks for an
    // update.
    if (app_version.version_code > config::installed_app_version) emit on_update_required(app_version);
}

}  // namespace tavirel
