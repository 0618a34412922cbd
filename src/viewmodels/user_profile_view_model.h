#pragma once

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "models/school.h"
#include "models/support/json_writer.h"

class QThread;

namespace tavirel {

class AppMetaRepository;
class CacheManagerInterface;
class NetworkWorker;

// The web account of the school: login by a one-time code sent to the
// admin mobile. Each request runs on a thread of its own and answers by
// signal on the GUI thread. (The profile and identity operations join it
// with the pages that use them.)
class UserProfileViewModel : public QObject {
    Q_OBJECT
public:
    explicit UserProfileViewModel(std::shared_ptr<CacheManagerInterface> cache);
    // Waits for every request still running.
    ~UserProfileViewModel() override;

    // False within resend_delay seconds of a successful send to that mobile.
    bool can_resend(const std::string& username) const;
    // Asks the service to send a code; a second call while one runs is ignored.
    void send_code(const School& school);
    // Checks the typed code; a second call while one runs is ignored.
    void verify_code(const School& school, const std::string& input_code);
    bool is_running(const QString& key) const { return running.contains(key); }

    // The account profile: from the reply cache when it is younger than
    // cache_expiry_minutes (unless force_refresh), else from the service in
    // the background. Answers on profile_loaded or error_occurred; nothing
    // while a profile request runs.
    void fetch_user_profile(bool force_refresh = false);
    void on_profile_fetched(const json::Json& result);
    // Makes the next fetch ask the service; the last profile stays current.
    void clean_cached_profile();
    const std::optional<QVariantMap>& current_profile() const { return _current_profile; }

    const std::string cache_key = "user_profile";
    const int cache_expiry_minutes = 5;
    bool is_fetching = false;

    const int resend_delay = 120;
    std::optional<std::string> token;

signals:
    void profile_loaded(const QVariantMap& profile);
    void loading_started();
    void error_occurred(const QString& message);
    void verification_status_ready(const QVariantMap& result);
    void code_sent(const QVariantMap& result);
    void code_verified(const QVariantMap& result);

private:
    void start(const QString& key, std::function<json::Json()> call,
               void (UserProfileViewModel::*handler)(const json::Json&));
    void _on_code_sent(const json::Json& result);
    void _on_code_verified(const json::Json& result);
    void _cleanup_thread(const QString& key, QThread* thread, NetworkWorker* worker);

    std::shared_ptr<CacheManagerInterface> cache;
    // The token store; same pass phrase and table as the client's.
    std::shared_ptr<AppMetaRepository> app_meta_repo;
    std::map<std::string, double> _last_send_time;
    std::optional<School> _current_school;
    std::optional<QVariantMap> _current_profile;
    QMap<QString, QThread*> threads;
    QMap<QString, NetworkWorker*> workers;
    QSet<QString> running;
};

}  // namespace tavirel
