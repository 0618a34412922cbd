#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "models/school.h"
#include "repositories/app_lock/appLock_repository_interface.h"

class QThread;

namespace tavirel {

// The one object through which the start-up lock is read and changed, and
// through which the lock is recovered by a code sent to the admin mobile.
// Store operations answer by signal before they return; the two web calls
// run on a thread of their own and answer later, one of each kind at a time.
class AppLockViewModel : public QObject {
    Q_OBJECT
public:
    explicit AppLockViewModel(std::shared_ptr<AppLockRepositoryInterface> app_lock_repository);
    // Waits for a web call still in flight.
    ~AppLockViewModel() override;

    // Asked anew on every call; false when the flag cannot be read.
    bool is_lock_enabled();
    // The stored flag, or no value when it cannot be read; the start-up gate
    // treats an unreadable flag as locked.
    std::optional<bool> lock_state();
    // Reads the flag and announces it; a failure is announced instead.
    void load_lock_status();
    // An absent value leaves its stored one as it is.
    void set_lock(bool enabled, const std::optional<std::string>& password = std::nullopt,
                  const std::optional<std::string>& security_question = std::nullopt,
                  const std::optional<std::string>& security_answer = std::nullopt);
    void verify_password(const std::string& password);
    void load_security_question();
    void verify_security_answer(const std::string& answer);

    // Refused within resend_delay seconds of a successful send to the same
    // mobile; answers on sms_code_sent or error_occurred.
    void send_sms_code(const School& school);
    // Answers on sms_code_verified, whatever the outcome.
    void verify_sms_code(const School& school, const std::string& code);
    bool is_sending() const { return _sending; }
    bool is_verifying() const { return _verifying; }

    const int resend_delay = 120;

signals:
    void lock_status_changed(bool enabled);
    void error_occurred(const QString& message);
    void password_verified(bool matches);
    void security_question_loaded(const QString& question);
    void security_answer_verified(bool matches);
    void sms_code_sent(const QString& message);
    void sms_code_verified(const QVariantMap& result);

private:
    bool _can_resend_code(const std::string& phone) const;

    std::shared_ptr<AppLockRepositoryInterface> _repo;
    bool _lock_enabled = false;
    std::map<std::string, double> _last_send_time;
    bool _sending = false;
    bool _verifying = false;
    QPointer<QThread> _send_thread;
    QPointer<QThread> _verify_thread;
};

}  // namespace tavirel
