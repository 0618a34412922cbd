/*
 * Connects the app lock's screens to the lock repository and to the SMS code service. Repository
 * calls run within the caller's call, and reporting() turns their exceptions into error_occurred.
 * The two SMS calls run in the background through guarded(), which keeps an exception as text for
 * the reply callback to check first. One flag for each SMS call stops a second from starting while
 * the first is under way.
 */
#include "viewmodels/app_lock_view_model.h"

#include <QThread>
#include <exception>

#include "config/clock.h"
#include "services/api/app_look_reset_api.h"
#include "utils/error_text.h"
#include "viewmodels/support/background_call.h"
#include "viewmodels/support/reply_fields.h"

namespace tavirel {

using json::Json;

namespace {

// Rethrows the stored exception to get at its type. One that is not a std::exception gives an
// empty text, so the user sees only the prefix of the message.
QString failure_text(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return error_text(e);
    } catch (...) {
        return QString();
    }
}

// Runs `op`; a failure becomes error_occurred with `prefix` and its text.
template <class Op>
void reporting(AppLockViewModel* vm, const QString& prefix, Op op) {
    try {
        op();
    } catch (...) {
        emit vm->error_occurred(prefix + failure_text(std::current_exception()));
    }
}

// The call's reply, or its failure's text in `failure` (written on the
// call's thread before the reply is delivered).
NetworkWorker::Function guarded(std::function<Json()> call, std::shared_ptr<std::optional<QString>> failure) {
    // An exception must not leave the function that runs in the background, so it is swapped for a
    // null reply. A null reply alone does not tell a failure from an odd answer; the callback has
    // to look at `failure` before the reply.
    return [call = std::move(call), failure]() -> Json {
        try {
            return call();
        } catch (...) {
            *failure = failure_text(std::current_exception());
            return Json();
        }
    };
}

// A missing key, a null and "" all count as empty; other values, such as 0 or false, do not.
bool non_empty(const Json& reply, const char* key) {
    auto it = reply.find(key);
    return it != reply.end() && !it->is_null() && !(it->is_string() && it->get<std::string>().empty());
}

}  // namespace

AppLockViewModel::AppLockViewModel(std::shared_ptr<AppLockRepositoryInterface> app_lock_repository)
    : _repo(std::move(app_lock_repository)) {
    // The signal sent from here comes before any outside receiver can connect, so a screen that
    // needs the first state must ask for it.
    load_lock_status();
}

AppLockViewModel::~AppLockViewModel() {
    // Both callbacks capture `this`, so the two calls are dealt with here, while the members they
    // use still exist.
    finish_background_call(_send_thread);
    finish_background_call(_verify_thread);
}

// Keeps "could not be read" (no value) apart from "off" (false), and sends no signal.
std::optional<bool> AppLockViewModel::lock_state() {
    try {
        return _repo->is_lock_enabled();
    } catch (...) {
        return std::nullopt;
    }
}

bool AppLockViewModel::is_lock_enabled() { return lock_state().value_or(false); }

void AppLockViewModel::load_lock_status() {
    reporting(this, QStringLiteral("خطا در بارگذاری وضعیت قفل: "), [&] {
        // When the repository throws, the assignment does not happen and the last known state
        // stays.
        _lock_enabled = _repo->is_lock_enabled();
        emit lock_status_changed(_lock_enabled);
    });
}

void AppLockViewModel::set_lock(bool enabled, const std::optional<std::string>& password,
                                const std::optional<std::string>& security_question,
                                const std::optional<std::string>& security_answer) {
    reporting(this, QStringLiteral("خطا در تنظیم قفل: "), [&] {
        // The repository goes first: if it throws, neither the flag nor lock_status_changed claims
        // a change that was not stored.
        _repo->set_lock(enabled, password, security_question, security_answer);
        _lock_enabled = enabled;
        emit lock_status_changed(enabled);
    });
}

void AppLockViewModel::verify_password(const std::string& password) {
    // The repository's answer goes out as password_verified, true or false, and only an exception
    // becomes error_occurred.
    reporting(this, QStringLiteral("خطا در اعتبارسنجی رمز: "),
              [&] { emit password_verified(_repo->verify_password(password)); });
}

void AppLockViewModel::load_security_question() {
    reporting(this, QStringLiteral("خطا در دریافت پرسش امنیتی: "),
              [&] { emit security_question_loaded(QString::fromStdString(_repo->get_security_question())); });
}

void AppLockViewModel::verify_security_answer(const std::string& answer) {
    reporting(this, QStringLiteral("خطا در اعتبارسنجی پاسخ امنیتی: "),
              [&] { emit security_answer_verified(_repo->verify_security_answer(answer)); });
}

bool AppLockViewModel::_can_resend_code(const std::string& phone) const {
    auto it = _last_send_time.find(phone);
    // A number without an entry may be sent to at once; otherwise exactly resend_delay seconds
    // after the last send is already enough.
    return it == _last_send_time.end() || clock::now_seconds() - it->second >= resend_delay;
}

void AppLockViewModel::send_sms_code(const School& school) {
    const std::string mobile = school.admin_mobile.value_or("");
    if (!_can_resend_code(mobile)) {
        emit error_occurred(QStringLiteral("لطفاً چند لحظه صبر کنید سپس دوباره امتحان کنید."));
        return;
    }
    // The send time is noted only when the reply arrives, so the delay test above can't stop a
    // second call during the first. This flag does, without a message.
    if (_sending) return;
    _sending = true;
    auto failure = std::make_shared<std::optional<QString>>();
    // The school is captured by value, because the call may still be running after the caller's
    // object is gone.
    _send_thread = start_background_call(
        this, guarded([school] { return look_reset_api(school); }, failure),
        [this, mobile, failure](const Json& reply) {
            // Cleared before any signal goes out, so a receiver may start a new send from within
            // its handler.
            _sending = false;
            if (*failure) {
                emit error_occurred(QStringLiteral("خطا در ارسال کد: ") + **failure);
            } else if (reply.is_object() && (reply.contains("error") || reply.contains("detail"))) {
                // The mere presence of either key makes the reply an error; their contents only
                // choose the text. With an empty "error" and "detail" set to "x", the message is
                // "x"; with both empty it is the general one.
                emit error_occurred(non_empty(reply, "error")    ? reply_fields::text_of(reply["error"])
                                    : non_empty(reply, "detail") ? reply_fields::text_of(reply["detail"])
                                                                 : QStringLiteral("خطایی رخ داده است."));
            } else if (reply.is_object() && reply.contains("message")) {
                // Timed for the mobile the code went to.
                _last_send_time[mobile] = clock::now_seconds();
                emit sms_code_sent(reply_fields::text_of(reply["message"]));
            } else {
                emit error_occurred(QStringLiteral("پاسخ نامعتبر یا غیرمنتظره\u200cای از سرور دریافت شد."));
            }
        });
}

void AppLockViewModel::verify_sms_code(const School& school, const std::string& code) {
    // A second call during a running check is dropped without a signal; the one sms_code_verified
    // still to come belongs to the first code.
    if (_verifying) return;
    _verifying = true;
    auto failure = std::make_shared<std::optional<QString>>();
    _verify_thread = start_background_call(
        this, guarded([school, code] { return verify_look_reset_otp_api(school, code); }, failure),
        [this, failure](const Json& reply) {
            _verifying = false;
            // Starts as a failure, and only the success branch changes that. Unlike in
            // send_sms_code(), connection errors also arrive through the result signal, so its
            // receiver gets a "success" and a "message" for each finished check.
            QVariantMap out{{"success", false}};
            if (*failure) {
                out["message"] = QStringLiteral("خطا در ارتباط با سرور: ") + **failure;
            } else if (!reply.is_object()) {
                out["message"] = QStringLiteral("پاسخ نامعتبر از سرور دریافت شد.");
            } else if (reply_fields::status_is_success(reply)) {
                out["success"] = true;
                out["message"] = reply.contains("message") ? reply_fields::text_of(reply["message"])
                                                           : QStringLiteral("کد با موفقیت تأیید شد.");
            } else {
                // The first non-empty text wins, "error" before "message"; when neither has one,
                // the code is described as invalid or expired.
                out["message"] = non_empty(reply, "error") ? reply_fields::text_of(reply["error"])
                                 : non_empty(reply, "message")
                                     ? reply_fields::text_of(reply["message"])
                                     : QStringLiteral("کد نامعتبر است یا منقضی شده.");
            }
            emit sms_code_verified(out);
        });
}

}  // namespace tavirel
