#include "viewmodels/user_profile_view_model.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QtGlobal>

#include "config/clock.h"
#include "repositories/app_meta/app_meta_repository.h"
#include "repositories/cache_manger/cache_manager_interface.h"
#include "services/api/login_api.h"
#include "services/api/network_worker.h"
#include "services/api/user_profile_api.h"
#include "services/api/verify_identity_api.h"
#include "utils/encryption_helper.h"
#include "utils/error_text.h"

namespace tavirel {

using json::Json;

namespace {

QString text_of(const Json& v) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_null()) return QString();
    return QString::fromStdString(v.dump());
}

// The reply's error (its "error" when not empty, else its "detail") with
// the reply's status code, 400 when it has none.
QVariantMap error_dict(const Json& reply) {
    const Json& e = reply.contains("error") ? reply["error"] : Json();
    const bool has_error = !e.is_null() && !(e.is_string() && e.get<std::string>().empty());
    const Json& detail = reply.contains("detail") ? reply["detail"] : Json();
    QVariantMap out;
    out["error"] = has_error ? text_of(e) : text_of(detail);
    out["status_code"] = reply.contains("status_code") && reply["status_code"].is_number_integer()
                             ? reply["status_code"].get<int>()
                             : 400;
    return out;
}

int status_or(const Json& reply, int fallback) {
    return reply.contains("status_code") && reply["status_code"].is_number_integer()
               ? reply["status_code"].get<int>()
               : fallback;
}

double now_seconds() { return clock::to_seconds(clock::now()); }

QVariantMap to_variant_map(const Json& value) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(value.dump())).object().toVariantMap();
}

bool is_profile(const Json& value) {
    return value.is_object() && value.contains("user") && value.contains("account") &&
           value.contains("wallet");
}

}  // namespace

UserProfileViewModel::UserProfileViewModel(std::shared_ptr<CacheManagerInterface> cache_)
    : cache(std::move(cache_)),
      app_meta_repo(std::make_shared<AppMetaRepository>(std::make_shared<EncryptionHelper>())) {}

UserProfileViewModel::~UserProfileViewModel() {
    for (const QString& key : threads.keys()) {
        QThread* thread = threads.value(key);
        thread->quit();
        thread->wait();
        delete workers.value(key);
        delete thread;
    }
}

bool UserProfileViewModel::can_resend(const std::string& username) const {
    auto it = _last_send_time.find(username);
    if (it == _last_send_time.end() || it->second == 0) return true;
    return now_seconds() - it->second >= resend_delay;
}

void UserProfileViewModel::start(const QString& key, std::function<Json()> call,
                                 void (UserProfileViewModel::*handler)(const Json&)) {
    auto* thread = new QThread();
    auto* worker = new NetworkWorker(std::move(call));
    threads.insert(key, thread);
    workers.insert(key, worker);
    worker->moveToThread(thread);
    connect(worker, &NetworkWorker::started, this, &UserProfileViewModel::loading_started);
    // One slot, so the clean-up follows the handler at once: a request made
    // from the handler's listeners meets the running thread and is refused,
    // one made after them finds the way free.
    connect(worker, &NetworkWorker::finished, this, [this, handler, key, thread, worker](const Json& result) {
        // A store that fails ends the handler without its signal; nothing
        // leaves the slot and the clean-up still runs.
        try {
            (this->*handler)(result);
        } catch (const std::exception& e) {
            qWarning("account reply not handled: %s", e.what());
        }
        _cleanup_thread(key, thread, worker);
    });
    connect(thread, &QThread::started, worker, &NetworkWorker::run);
    thread->start();
}

void UserProfileViewModel::send_code(const School& school) {
    if (!can_resend(school.admin_mobile.value_or(""))) {
        emit code_sent(
            {{"error", QStringLiteral("لطفاً چند لحظه بعد دوباره امتحان کنید.")}, {"status_code", 429}});
        return;
    }
    if (is_running(QStringLiteral("send_code"))) return;
    _current_school = school;
    start(
        QStringLiteral("send_code"), [school] { return login_api(school); },
        &UserProfileViewModel::_on_code_sent);
}

void UserProfileViewModel::_on_code_sent(const Json& result) {
    if (result.is_object() && (result.contains("error") || result.contains("detail"))) {
        emit code_sent(error_dict(result));
        return;
    }
    if (result.is_object() && result.contains("message")) {
        if (_current_school) _last_send_time[_current_school->admin_mobile.value_or("")] = now_seconds();
        _current_school.reset();
        emit code_sent({{"success", true},
                        {"message", text_of(result["message"])},
                        {"status_code", status_or(result, 200)}});
        return;
    }
    emit code_sent({{"error", QStringLiteral("پاسخ غیرمنتظره از سرور دریافت شد.")}, {"status_code", 500}});
}

void UserProfileViewModel::verify_code(const School& school, const std::string& input_code) {
    if (is_running(QStringLiteral("verify_code"))) return;
    _current_school = school;
    start(
        QStringLiteral("verify_code"), [school, input_code] { return verify_otp_api(school, input_code); },
        &UserProfileViewModel::_on_code_verified);
}

void UserProfileViewModel::_on_code_verified(const Json& result) {
    if (!result.is_object()) {
        emit code_verified({{"error", QStringLiteral("پاسخ نامعتبر از سرور.")}, {"status_code", 500}});
        return;
    }
    if (result.contains("error") || result.contains("detail")) {
        emit code_verified(error_dict(result));
        return;
    }
    const Json& t = result.contains("token") ? result["token"] : Json();
    if (!t.is_string() || t.get<std::string>().empty()) {
        emit code_verified({{"error", QStringLiteral("توکن دریافتی معتبر نیست.")}, {"status_code", 500}});
        return;
    }
    // Stored before the news goes out, so a listener reading the store
    // finds the new token.
    try {
        app_meta_repo->save(AppMetaRepository::TOKEN_KEY, t.get<std::string>());
    } catch (const std::exception& e) {
        emit code_verified({{"error", QStringLiteral("ذخیره اطلاعات ورود ناموفق بود: ") + error_text(e)},
                            {"status_code", 500}});
        return;
    }
    token = t.get<std::string>();
    _current_school.reset();
    emit code_verified({{"success", true},
                        {"token", QString::fromStdString(*token)},
                        {"status_code", status_or(result, 200)}});
}

void UserProfileViewModel::fetch_user_profile(bool force_refresh) {
    if (is_fetching || is_running(QStringLiteral("fetch_profile"))) return;
    token = app_meta_repo->load(AppMetaRepository::TOKEN_KEY);
    if ((!token || token->empty()) && !force_refresh) {
        emit error_occurred(QStringLiteral("لطفاً ابتدا وارد شوید."));
        return;
    }
    if (!force_refresh) {
        const auto cached = cache->load(cache_key, cache_expiry_minutes);
        if (cached && is_profile(*cached)) {
            _current_profile = to_variant_map(*cached);
            emit profile_loaded(*_current_profile);
            return;
        }
    }
    is_fetching = true;
    start(
        QStringLiteral("fetch_profile"), [] { return user_profile_api(); },
        &UserProfileViewModel::on_profile_fetched);
}

void UserProfileViewModel::on_profile_fetched(const Json& result) {
    if (is_profile(result)) {
        // A reply cache that cannot be written ends the handler without its
        // signal; nothing leaves the slot.
        try {
            cache->save(cache_key, result);
        } catch (const std::exception& e) {
            qWarning("user profile not cached: %s", e.what());
            return;
        }
        _current_profile = to_variant_map(result);
        emit profile_loaded(*_current_profile);
        return;
    }
    if (result.is_object() && result.contains("error")) {
        emit error_occurred(text_of(result["error"]));
        return;
    }
    emit error_occurred(QStringLiteral("پاسخ نامعتبر از سرور"));
}

void UserProfileViewModel::clean_cached_profile() { cache->save(cache_key, Json::array()); }

void UserProfileViewModel::_cleanup_thread(const QString& key, QThread* thread, NetworkWorker* worker) {
    thread->quit();
    thread->wait();
    // The worker lives in a thread that has ended: a deferred delete would
    // never run there, so it goes now.
    delete worker;
    thread->deleteLater();
    if (threads.value(key) == thread) threads.remove(key);
    if (workers.value(key) == worker) workers.remove(key);
    // Only the profile request's own end frees the next one.
    if (key == QLatin1String("fetch_profile")) is_fetching = false;
}

void UserProfileViewModel::verify_identity(const std::string& id_card_image_path, const std::string& name,
                                           const std::string& address, const std::string& national_code) {
    if (is_running(QStringLiteral("verify_identity"))) return;
    start(
        QStringLiteral("verify_identity"),
        [=] { return verify_identity_api(id_card_image_path, name, address, national_code); },
        &UserProfileViewModel::_on_identity_verified);
}

void UserProfileViewModel::_on_identity_verified(const Json& result) {
    if (!result.is_object()) {
        emit verification_status_ready(
            {{"error", QStringLiteral("پاسخ نامعتبر از سرور.")}, {"status_code", 500}});
        return;
    }
    if (result.contains("error") || result.contains("detail")) {
        emit verification_status_ready(error_dict(result));
        return;
    }
    auto status = result.find("status");
    auto message = result.find("message");
    emit verification_status_ready(
        {{"success", true},
         {"status", status != result.end() && !status->is_null() ? text_of(*status) : QStringLiteral("-")},
         {"message", message != result.end() ? text_of(*message) : QString()},
         {"status_code", status_or(result, 200)}});
}

double UserProfileViewModel::get_spendable_balance() const {
    if (!_current_profile || _current_profile->isEmpty() || !_current_profile->contains("wallet")) return 0;
    const QVariantMap wallet = _current_profile->value("wallet").toMap();
    return wallet.contains("spendable_balance") ? wallet.value("spendable_balance").toDouble() : 0;
}

QVariantMap UserProfileViewModel::get_verification_status() const {
    if (!_current_profile || _current_profile->isEmpty())
        return {{"status", "-"}, {"message", QStringLiteral("پروفایل در دسترس نیست.")}};
    const QVariant account = _current_profile->value("account");
    if (account.typeId() != QMetaType::QVariantMap)
        return {{"status", "-"}, {"message", QStringLiteral("اطلاعات حساب نامعتبر است.")}};
    const QVariantMap a = account.toMap();
    return {{"status", a.contains("verification_status") ? a.value("verification_status").toString() : "-"},
            {"message", _current_profile->value("message_to_user").toString()}};
}

bool UserProfileViewModel::is_user_logged_in() const {
    const auto stored = app_meta_repo->load(AppMetaRepository::TOKEN_KEY);
    return stored && !stored->empty();
}

}  // namespace tavirel
