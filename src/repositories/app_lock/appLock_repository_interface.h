#pragma once

#include <optional>
#include <string>

namespace tavirel {

// The app-lock settings of the current school file: a switch, the
// password, and a security question with its answer.
class AppLockRepositoryInterface {
public:
    virtual ~AppLockRepositoryInterface() = default;
    // An absent argument leaves its stored value as it is.
    virtual void set_lock(bool enabled, const std::optional<std::string>& password = std::nullopt,
                          const std::optional<std::string>& security_question = std::nullopt,
                          const std::optional<std::string>& security_answer = std::nullopt) = 0;
    virtual bool is_lock_enabled() = 0;
    virtual bool verify_password(const std::string& password) = 0;
    virtual std::string get_security_question() = 0;
    virtual bool verify_security_answer(const std::string& answer) = 0;
};

}  // namespace tavirel
