#pragma once

#include <QMetaType>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "models/talk.h"
#include "viewmodels/support/web_fetch_view_model.h"

Q_DECLARE_METATYPE(std::vector<tavirel::Talk>)

namespace tavirel {

class CacheManagerInterface;

// The support conversation: page 1 (the latest messages) kept for a minute
// in the reply cache, earlier pages on demand, and sending a message.
class TalksViewModel : public WebFetchViewModel {
    Q_OBJECT

public:
    explicit TalksViewModel(std::shared_ptr<CacheManagerInterface> cache);

    void load_first_page();
    // Only while current_page < last_page.
    void load_next_page();
    // False, with no signal, when the send was dropped because another
    // request of this view-model is still running.
    bool send_talk(const std::string& content);

    const std::shared_ptr<CacheManagerInterface> cache;
    const std::string cache_key = "talks";
    const int cache_expiry_minutes = 1;
    int current_page = 1;
    int last_page = 1;

signals:
    void on_list_loaded(const std::vector<tavirel::Talk>& talks);
    void on_more_pages_loaded(const std::vector<tavirel::Talk>& talks);
    void on_send_success(const std::vector<tavirel::Talk>& talks);
    void on_error(const QString& message);

private:
    void _handle_first_page_result(const json::Json& result);
    void _handle_next_page_result(const json::Json& result);
    void _handle_send_result(const json::Json& result);
    // The talks of the reply's "data", or none after on_error was emitted.
    std::optional<std::vector<Talk>> usable_talks(const json::Json& result, const QString& not_a_dict);
};

}  // namespace tavirel
