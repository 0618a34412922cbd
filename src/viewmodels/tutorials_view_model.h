#pragma once

#include <QMetaType>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "models/tutorial.h"
#include "viewmodels/support/web_fetch_view_model.h"

Q_DECLARE_METATYPE(std::vector<tavirel::Tutorial>)

namespace tavirel {

class CacheManagerInterface;

// The tutorials the web service publishes for this program, kept twelve
// hours in the reply cache.
class TutorialsViewModel : public WebFetchViewModel {
    Q_OBJECT

public:
    explicit TutorialsViewModel(std::shared_ptr<CacheManagerInterface> cache);

    // From the cache within the call, else fetched in the background.
    void get_tutorials();

    const std::shared_ptr<CacheManagerInterface> cache;
    const std::string cache_key = "tutorials";
    const int cache_expiry_minutes = 720;

signals:
    void on_list_loaded(const std::vector<tavirel::Tutorial>& tutorials);
    void on_error(const QString& message);

private:
    void _handle_result(const json::Json& result);
};

}  // namespace tavirel
