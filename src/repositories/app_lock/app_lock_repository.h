#pragma once

#include <memory>
#include <optional>
#include <string>

#include "repositories/app_lock/appLock_repository_interface.h"
#include "repositories/app_meta/text_cipher.h"

namespace tavirel {

// Keeps the app lock in four AppMeta rows. The switch and the question are
// plain text; the password and the answer are stored as a token of a
// salted PBKDF2 hash, so that nobody holding the file can read them. A
// token that holds the plain value (as older files have it) still verifies.
// The lock guards the whole program, so it lives in the main school file
// whichever school is current; the start-up reads it there.
class AppLockRepository : public AppLockRepositoryInterface {
public:
    static constexpr const char* LOCK_ENABLED_KEY = "app_lock_enabled";
    static constexpr const char* LOCK_PASSWORD_KEY = "app_lock_password";
    static constexpr const char* SECURITY_QUESTION_KEY = "app_lock_security_question";
    static constexpr const char* SECURITY_ANSWER_KEY = "app_lock_security_answer";

    explicit AppLockRepository(std::shared_ptr<const TextCipher> encryption_helper);

    void set_lock(bool enabled, const std::optional<std::string>& password = std::nullopt,
                  const std::optional<std::string>& security_question = std::nullopt,
                  const std::optional<std::string>& security_answer = std::nullopt) override;
    bool is_lock_enabled() override;
    // True only for the password exactly as it was set.
    bool verify_password(const std::string& password) override;
    // The question without outer white space, or "" when none was set.
    std::string get_security_question() override;
    // Outer white space and letter case do not count.
    bool verify_security_answer(const std::string& answer) override;

    const std::shared_ptr<const TextCipher>& encryption_helper() const { return encryption_helper_; }

private:
    std::optional<std::string> read(const std::string& key);

    std::shared_ptr<const TextCipher> encryption_helper_;
};

}  // namespace tavirel
