#pragma once

#include <QMetaType>
#include <QString>
#include <memory>
#include <string>

#include "models/app_version.h"
#include "viewmodels/support/web_fetch_view_model.h"

Q_DECLARE_METATYPE(tavirel::AppVersion)

namespace tavirel {

class CacheManagerInterface;

// The latest published version, kept an hour in the reply cache, and
// whether it is newer than the one installed.
class AboutAppVersionViewModel : public WebFetchViewModel {
    Q_OBJECT

public:
    explicit AboutAppVersionViewModel(std::shared_ptr<CacheManagerInterface> cache);

    // From the cache within the call, else fetched in the background.
    void check_latest_version();

    const std::shared_ptr<CacheManagerInterface> cache;
    const std::string cache_key = "latest_app_version";
    const int cache_expiry_minutes = 60;

signals:
    void on_version_loaded(const tavirel::AppVersion& version);
    void on_error(const QString& message);
    // Right after on_version_loaded, for a version newer than the installed one.
    void on_update_required(const tavirel::AppVersion& version);

private:
    void _handle_result(const json::Json& result);
    void _emit_version_and_check_update(const AppVersion& app_version);
};

}  // namespace tavirel
