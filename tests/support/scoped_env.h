#pragma once

#include <QByteArray>
#include <string>

namespace tavirel::testing {

// Sets an environment variable for the life of the object; the earlier
// value (or its absence) comes back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    QByteArray old_;
    bool had_;
};

}  // namespace tavirel::testing
