#pragma once

#include <QMap>
#include <QObject>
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
// admin mobile, the profile with the SMS wallet, and the SMS panel's
// identity request. Each request runs on a thread of its own and answers by
// signal on the GUI thread; a request of a kind whose thread still runs is
// refused.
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
    // Whether the thread of that action is still there.
    bool is_running(const QString& key) const { return threads.contains(key); }

    // The account profile: from the reply cache when it is younger than
    // cache_expiry_minutes (unless force_refresh), else from the service in
    // the background. Answers on profile_loaded or error_occurred; nothing
    // while a profile request runs.
    void fetch_user_profile(bool force_refresh = false);
    void on_profile_fetched(const json::Json& result);
    // Makes the next fetch ask the service; the last profile stays current.
    void clean_cached_profile();
    const std::optional<QVariantMap>& current_profile() const { return _current_profile; }

    // From the last profile: the wallet's spendable balance (0 without one).
    double get_spendable_balance() const;
    // {"status", "message"}: the account's verification status ("-" when
    // unknown) and the profile's message_to_user.
    QVariantMap get_verification_status() const;
    // Reads the stored token at each call.
    bool is_user_logged_in() const;

    // Uploads the SMS panel's identity request; answers on
    // verification_status_ready.
    void verify_identity(const std::string& id_card_image_path, const std::string& name,
                         const std::string& address, const std::string& national_code);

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
    void _on_identity_verified(const json::Json& result);
    void _cleanup_thread(const QString& key, QThread* thread, NetworkWorker* worker);

    std::shared_ptr<CacheManagerInterface> cache;
    // The token store; same pass phrase and table as the client's.
    std::shared_ptr<AppMetaRepository> app_meta_repo;
    std::map<std::string, double> _last_send_time;
    std::optional<School> _current_school;
    std::optional<QVariantMap> _current_profile;
    QMap<QString, QThread*> threads;
    QMap<QString, NetworkWorker*> workers;
};

}  // namespace tavirel
